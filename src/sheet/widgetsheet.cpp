/*
 * Lets the sheet's values be read and written by field name while the widgets hold them. The
 * constructor looks the widgets up once and keeps plain pointers, so they must exist before it
 * runs and outlive this object. Names are stored and looked up in lower case, which makes access
 * independent of case. For a widget that was not found, reads give an empty or default value and
 * writes do nothing.
 */
#include "sheet/widgetsheet.h"

#include "sheet/sheetfields.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace tarvik {

QColor shortColour()
{
    return QColor(Qt::red);
}

// Gives the disabled group the active colours too, so that a result edit the user cannot enter
// still shows its text in full ink on the window's ground.
QPalette resultPalette()
{
    QPalette palette;
    const QColor ink = palette.color(QPalette::Active, QPalette::WindowText);
    const QColor ground = palette.color(QPalette::Active, QPalette::Window);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Text, ink);
        palette.setColor(group, QPalette::Base, ground);
    }
    return palette;
}

WidgetSheet::WidgetSheet(QWidget &window)
{
    for (QLineEdit *e : window.findChildren<QLineEdit *>()) {
        // The prefix must stand at the start, so edits such as LwEdit1 or WindEdit are not part of
        // the sheet's fields.
        if (e->objectName().startsWith(QLatin1String("Edit")))
            edits_.insert(e->objectName().toLower(), e);
    }
    for (const QString &name : {fields::kCoefficientUpper, fields::kCoefficientGround}) {
        if (auto *label = window.findChild<QLabel *>(name))
            valueBoxes_.insert(name.toLower(), label);
    }
    grid_ = window.findChild<QTableWidget *>(QStringLiteral("StrGrid1"));
    combo_ = window.findChild<QComboBox *>(QStringLiteral("ComboBox2"));
    light_ = window.findChild<QRadioButton *>(QStringLiteral("RadioButton1"));
    heavy_ = window.findChild<QRadioButton *>(QStringLiteral("RadioButton2"));
}

QLineEdit *WidgetSheet::edit(const QString &name) const
{
    return edits_.value(name.toLower());
}

QLabel *WidgetSheet::valueBox(const QString &name) const
{
    return valueBoxes_.value(name.toLower());
}

bool WidgetSheet::hasField(const QString &name) const
{
    return edit(name) || valueBox(name);
}

QString WidgetSheet::text(const QString &name) const
{
    if (QLineEdit *e = edit(name))
        return e->text();
    if (QLabel *box = valueBox(name))
        return box->text();
    return {};
}

void WidgetSheet::setText(const QString &name, const QString &text)
{
    if (QLineEdit *e = edit(name)) {
        e->setText(text);
        // Moves the view back to the start of a text longer than the edit.
        e->setCursorPosition(0);
    } else if (QLabel *box = valueBox(name)) {
        box->setText(text);
    }
}

// Takes the column first, while the table widget takes the row first; the two are swapped here and
// in setCell().
QString WidgetSheet::cell(int column, int row) const
{
    if (!grid_)
        return {};
    const QTableWidgetItem *item = grid_->item(row, column);
    return item ? item->text() : QString();
}

void WidgetSheet::setCell(int column, int row, const QString &text)
{
    if (!grid_ || column < 0 || column >= grid_->columnCount() || row < 0 ||
        row >= grid_->rowCount())
        return;
    QTableWidgetItem *item = grid_->item(row, column);
    // A cell never filled has no item, so one is made; the grid then owns it.
    if (!item) {
        item = new QTableWidgetItem;
        grid_->setItem(row, column, item);
    }
    item->setText(text);
}

int WidgetSheet::comboIndex() const
{
    return combo_ ? combo_->currentIndex() : -1;
}

void WidgetSheet::setComboIndex(int index)
{
    if (!combo_)
        return;
    const QSignalBlocker block(combo_);
    // An index outside the list clears the choice: with three items, 3 becomes -1. Signals are
    // blocked so that filling the sheet does not pass for a choice by the user.
    combo_->setCurrentIndex(index >= 0 && index < combo_->count() ? index : -1);
}

QString WidgetSheet::comboText() const
{
    return combo_ ? combo_->currentText() : QString();
}

void WidgetSheet::setComboText(const QString &text)
{
    if (!combo_)
        return;
    const QSignalBlocker block(combo_);
    // findText() gives -1 for a text not in the list, which likewise leaves nothing chosen.
    combo_->setCurrentIndex(combo_->findText(text, Qt::MatchExactly));
}

// Light is the answer unless the heavy button exists and is checked.
RoofChoice WidgetSheet::roofChoice() const
{
    return (heavy_ && heavy_->isChecked()) ? RoofChoice::Heavy : RoofChoice::Light;
}

void WidgetSheet::setRoofChoice(RoofChoice choice)
{
    if (light_ && heavy_) {
        // Checking one button can uncheck the other, so both are silenced to keep their toggled
        // handlers from running.
        const QSignalBlocker blockLight(light_);
        const QSignalBlocker blockHeavy(heavy_);
        (choice == RoofChoice::Heavy ? heavy_ : light_)->setChecked(true);
    }
}

// Reads back the mark that setShort() left on the edit, so the verdict is not judged from a
// colour.
bool WidgetSheet::isShort(int column) const
{
    const QLineEdit *e = edit(fields::totalField(column));
    return e && e->property("short").toBool();
}

void WidgetSheet::setShort(int column, bool isShort)
{
    QLineEdit *e = edit(fields::totalField(column));
    if (!e)
        return;
    e->setProperty("short", isShort);
    // Starts from the plain result colours each time, so a total that is no longer short loses its
    // red.
    QPalette palette = resultPalette();
    if (isShort) {
        // A disabled edit paints its background from the disabled group.
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, QPalette::Base, shortColour());
    }
    e->setPalette(palette);
}

} // namespace tarvik
