#pragma once
// The version dialog (TAboutBox), created for each use.

#include <QDialog>

namespace tarvik {

class AboutBox : public QDialog {
    Q_OBJECT

public:
    explicit AboutBox(QWidget *parent = nullptr);
};

} // namespace tarvik
