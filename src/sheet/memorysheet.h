#pragma once
// An input sheet held in memory, with exactly the document window's defaults.
// The command-line tool and the tests run the calculations, the record codec
// and the reports on it.

#include "sheet/fieldstore.h"

#include <QHash>
#include <QString>
#include <array>

namespace tarvik {

class MemorySheet : public FieldStore {
public:
    MemorySheet();
    // A copy of any sheet as it stands: every edit's and value box's text,
    // the grid, the list's choice, the building kind and the totals'
    // colours. The copy keeps nothing of the original.
    static MemorySheet copyOf(const FieldStore &sheet);

    bool hasField(const QString &name) const override;
    QString text(const QString &name) const override;
    void setText(const QString &name, const QString &text) override;

    QString cell(int column, int row) const override;
    void setCell(int column, int row, const QString &text) override;

    int comboIndex() const override { return comboIndex_; }
    void setComboIndex(int index) override;
    QString comboText() const override;
    void setComboText(const QString &text) override;

    RoofChoice roofChoice() const override { return roof_; }
    void setRoofChoice(RoofChoice choice) override { roof_ = choice; }

    bool isShort(int column) const override;
    void setShort(int column, bool isShort) override;

private:
    QHash<QString, QString> texts_; // keyed by the lower-case name
    std::array<std::array<QString, 7>, 4> grid_;
    int comboIndex_ = -1;
    RoofChoice roof_ = RoofChoice::Light;
    std::array<bool, 4> short_{};
};

} // namespace tarvik
