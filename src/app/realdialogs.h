#pragma once
// The platform's dialogs behind the Dialogs seam.

#include "app/dialogs.h"

#include <QFileDialog>
#include <memory>

class QPrintDialog;

namespace tarvik {

// The file dialog and the printer set-up dialog as RealDialogs shows them.
std::unique_ptr<QFileDialog> makeFileDialog(QWidget *parent, const FileDialogRequest &request,
                                            QFileDialog::AcceptMode mode);
std::unique_ptr<QPrintDialog> makePrinterSetupDialog(QWidget *parent, QPrinter &printer);

class RealDialogs : public Dialogs {
public:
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

} // namespace tarvik
