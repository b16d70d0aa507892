#pragma once
// The program's font dialog: the toolkit's font chooser (face, style, size,
// underline and strike-out, any size) with a colour row of the sixteen
// standard colours below it, and OK and Cancel.

#include <QColor>
#include <QDialog>
#include <QFont>

class QComboBox;
class QFontDialog;

namespace tarvik {

class FontDialog : public QDialog {
    Q_OBJECT

public:
    explicit FontDialog(QWidget *parent = nullptr);

    QFont currentFont() const;
    void setCurrentFont(const QFont &font);
    QColor currentColour() const;
    // A colour outside the standard ones is offered as one more entry.
    void setCurrentColour(const QColor &colour);

private:
    QFontDialog *chooser_;
    QComboBox *colours_;
};

} // namespace tarvik
