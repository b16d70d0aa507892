#pragma once
// Answers the program's modal windows from a script, so no test waits on one.
// Construct it in a test to install it; it records every call. A dialog with
// no scripted answer is cancelled (and counted in unanswered).

#include "app/dialogs.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <functional>
#include <optional>

namespace tarvik::test {

class ScriptedDialogs : public Dialogs {
public:
    struct Call {
        QString kind; // "error", "notice", "confirm", "open", "save", "print",
                      // "printerSetup", "font", "exec"
        QString text; // the message, or the dialog's objectName for "exec"
        FileDialogRequest request;
        QFont font = {}; // "font": what the dialog was preset with
        QColor colour = {};
        QPointer<QWidget> parent = {}; // "error", "notice": the window it opens over
    };

    // The user's choice in the font dialog. Without a colour, the colour the
    // dialog was preset with stays.
    struct FontAnswer {
        FontAnswer(const QFont &font, const QColor &colour = {}) : font(font), colour(colour) {}
        QFont font;
        QColor colour = {};
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // What was shown, in order.
    QList<Call> calls;
    QStringList texts(const QString &kind) const;
    QStringList errors() const { return texts(QStringLiteral("error")); }
    QStringList notices() const { return texts(QStringLiteral("notice")); }
    int unanswered = 0;

    // Scripted answers, taken in order.
    QQueue<Answer> confirmAnswers;
    QQueue<QString> openAnswers;
    QQueue<QString> saveAnswers;
    QQueue<bool> printAnswers;
    QQueue<bool> printerSetupAnswers;
    QQueue<std::optional<FontAnswer>> fontAnswers; // none: cancelled
    // Each one drives a dialog shown with exec() and returns its result.
    QQueue<std::function<int(QDialog &)>> execHandlers;

    // Called at each error or notice, while it would be on screen.
    std::function<void(const QString &)> onMessage;

    void error(QWidget *parent, const QString &text) override;
    void notice(QWidget *parent, const QString &text) override;
    Answer confirm(QWidget *parent, const QString &text) override;
    QString openFileName(QWidget *parent, const FileDialogRequest &request) override;
    QString saveFileName(QWidget *parent, const FileDialogRequest &request) override;
    bool print(QWidget *parent, QPrinter &printer) override;
    bool printerSetup(QWidget *parent, QPrinter &printer) override;
    bool font(QWidget *parent, QFont &font, QColor &colour) override;
    int exec(QDialog &dialog) override;
};

} // namespace tarvik::test
