/*
 * Keeps the sheet's texts in a hash and its table in a fixed grid, both filled with defaults on
 * construction. The constructor alone decides which names exist: lookups go through the
 * lower-cased name, and writing to an unknown one changes nothing. copyOf builds on this by
 * starting from a default sheet and overwriting each part through the other store's interface.
 */
#include "sheet/memorysheet.h"

#include "sheet/sheetfields.h"

namespace tarvik {

MemorySheet::MemorySheet()
{
    QStringList names = fields::numberFields();
    names << fields::kCoefficientUpper << fields::kCoefficientGround;
    for (const QString &name : names)
        texts_.insert(name.toLower(), fields::defaultText(name));
    // kGridColumns and kGridRows must stay within the 4 by 7 of grid_, as these loops index
    // without a check.
    for (int c = 0; c < fields::kGridColumns; ++c) {
        grid_[c][0] = fields::gridCaption(c);
        for (int r = 1; r < fields::kGridRows; ++r)
            grid_[c][r] = fields::kZero;
    }
}

MemorySheet MemorySheet::copyOf(const FieldStore &sheet)
{
    MemorySheet copy;
    for (auto it = copy.texts_.begin(); it != copy.texts_.end(); ++it)
        *it = sheet.text(it.key());
    for (int c = 0; c < fields::kGridColumns; ++c) {
        for (int r = 0; r < fields::kGridRows; ++r)
            copy.grid_[c][r] = sheet.cell(c, r);
        copy.short_[c] = sheet.isShort(c);
    }
    copy.comboIndex_ = sheet.comboIndex();
    copy.roof_ = sheet.roofChoice();
    return copy;
}

bool MemorySheet::hasField(const QString &name) const
{
    return texts_.contains(name.toLower());
}

QString MemorySheet::text(const QString &name) const
{
    return texts_.value(name.toLower());
}

void MemorySheet::setText(const QString &name, const QString &text)
{
    // find() rather than operator[], which would add a field for an unknown name.
    auto it = texts_.find(name.toLower());
    if (it != texts_.end())
        *it = text;
}

QString MemorySheet::cell(int column, int row) const
{
    if (column < 0 || column >= fields::kGridColumns || row < 0 || row >= fields::kGridRows)
        return {};
    return grid_[column][row];
}

void MemorySheet::setCell(int column, int row, const QString &text)
{
    if (column < 0 || column >= fields::kGridColumns || row < 0 || row >= fields::kGridRows)
        return;
    grid_[column][row] = text;
}

void MemorySheet::setComboIndex(int index)
{
    // An index outside the list becomes -1, which comboText shows as an empty text.
    comboIndex_ = (index >= 0 && index < fields::comboItems().size()) ? index : -1;
}

QString MemorySheet::comboText() const
{
    return comboIndex_ < 0 ? QString() : fields::comboItems().at(comboIndex_);
}

void MemorySheet::setComboText(const QString &text)
{
    // indexOf gives -1 for a text that is not in the list, the same value as no choice.
    comboIndex_ = int(fields::comboItems().indexOf(text));
}

bool MemorySheet::isShort(int column) const
{
    return column >= 0 && column < 4 && short_[column];
}

void MemorySheet::setShort(int column, bool isShort)
{
    if (column >= 0 && column < 4)
        short_[column] = isShort;
}

} // namespace tarvik
