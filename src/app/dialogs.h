#pragma once
// Every modal window the program shows goes through Dialogs: the error box,
// notices, the confirmation question, the file, print, printer-setup and font
// dialogs, and the program's own modal dialogs. The program installs the
// real implementation; tests install one that answers from a script, so no
// test ever waits on a modal window.

#include <QString>
#include <functional>

class QColor;
class QDialog;
class QFont;
class QPrinter;
class QWidget;

namespace tarvik {

// A file dialog as the program describes it. The filter is written in the
// "label|pattern|label|pattern" form; filterIndex is 1-based.
struct FileDialogRequest {
    QString title;
    QString filter;
    int filterIndex = 1;
    QString defaultExtension; // added when the user types a name without one
    QString fileName;         // proposed name
};

class Dialogs {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~Dialogs() = default;

    // The one instance in use; the real one unless a test installed another.
    static Dialogs &instance();
    // Installs a replacement (nullptr restores the real dialogs). The caller
    // keeps ownership.
    static void setInstance(Dialogs *dialogs);

    // The application's error box: title "Tarvik", error icon, one OK button.
    virtual void error(QWidget *parent, const QString &text) = 0;
    // A notice: title "Tarvik", no icon, one OK button.
    virtual void notice(QWidget *parent, const QString &text) = 0;
    // The confirmation: title "確認", question icon, "はい(&Y)", "いいえ(&N)",
    // "ｷｬﾝｾﾙ"; Yes is the default and Esc answers Cancel.
    virtual Answer confirm(QWidget *parent, const QString &text) = 0;

    // File dialogs: the chosen path, or an empty string when cancelled.
    virtual QString openFileName(QWidget *parent, const FileDialogRequest &request) = 0;
    virtual QString saveFileName(QWidget *parent, const FileDialogRequest &request) = 0;

    // The print dialog and the printer set-up dialog on the given printer:
    // true when accepted.
    virtual bool print(QWidget *parent, QPrinter &printer) = 0;
    virtual bool printerSetup(QWidget *parent, QPrinter &printer) = 0;
    // The font dialog, preset to and returning through font and colour:
    // true when accepted.
    virtual bool font(QWidget *parent, QFont &font, QColor &colour) = 0;

    // Shows one of the program's own dialogs modally; returns its result.
    virtual int exec(QDialog &dialog) = 0;
};

// Converts a "label|pattern|..." filter to a Qt name filter list.
QStringList qtNameFilters(const QString &filter);
// Adds the default extension to a name typed without one.
QString withDefaultExtension(const QString &path, const QString &extension);

} // namespace tarvik
