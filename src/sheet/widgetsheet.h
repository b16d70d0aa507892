#pragma once
// The input sheet on the document window's widgets, found by objectName:
// QLineEdit for the edits, QLabel for the value boxes ZkeisuPl1/ZkeisuPl2,
// QTableWidget StrGrid1, QComboBox ComboBox2, QRadioButton RadioButton1/2.

#include "sheet/fieldstore.h"

#include <QHash>
#include <QPalette>
#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;
class QWidget;

namespace tarvik {

class WidgetSheet : public FieldStore {
public:
    explicit WidgetSheet(QWidget &window);

    bool hasField(const QString &name) const override;
    QString text(const QString &name) const override;
    void setText(const QString &name, const QString &text) override;

    QString cell(int column, int row) const override;
    void setCell(int column, int row, const QString &text) override;

    int comboIndex() const override;
    void setComboIndex(int index) override;
    QString comboText() const override;
    void setComboText(const QString &text) override;

    RoofChoice roofChoice() const override;
    void setRoofChoice(RoofChoice choice) override;

    bool isShort(int column) const override;
    void setShort(int column, bool isShort) override;

private:
    QLineEdit *edit(const QString &name) const;
    QLabel *valueBox(const QString &name) const;

    QHash<QString, QLineEdit *> edits_;   // keyed by the lower-case name
    QHash<QString, QLabel *> valueBoxes_; // keyed by the lower-case name
    QTableWidget *grid_ = nullptr;
    QComboBox *combo_ = nullptr;
    QRadioButton *light_ = nullptr;
    QRadioButton *heavy_ = nullptr;
};

// The colour a total field shows when its column is short.
QColor shortColour();

// The colours of a result field, which the user can neither focus nor change
// (it is disabled): not greyed out, but the window text on the window
// background, the read-only ground, in every state.
QPalette resultPalette();

} // namespace tarvik
