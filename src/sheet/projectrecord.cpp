/*
 * Moves the sheet's fields into and out of the 486-byte record by walking one table of slots. The
 * table is built once, and the order in which its entries are appended is the file format itself,
 * since each offset is the sum of the sizes before it. Texts pass through code page 932, so
 * capacities count bytes and not characters. A text too long for its slot is cut in the record;
 * LongTexts collects such texts from the sheet, and ShowLongTexts puts them back. It has to run
 * after ShowProjectRecord, which would otherwise overwrite them with the cuts.
 */
#include "sheet/projectrecord.h"

#include "core/cp932.h"
#include "sheet/fieldstore.h"
#include "sheet/sheetfields.h"

#include <QList>
#include <QMap>

namespace tarvik {

namespace {

// One field of the record, in file order.
struct Slot {
    // The kind decides which sheet accessor serves the slot and how many bytes it takes.
    enum class Kind { Text, Cell, ComboIndex, ComboText };
    Kind kind;
    QString name; // Text: the edit or value box
    int column = 0;
    int row = 0;
    int capacity = 0; // counted texts: the number of text bytes
    // Where the length byte, or the lowest byte of the index, lies; filled in by the last loop of
    // buildLayout.
    int offset = 0;
};

// These count text bytes without the length byte, so a number field takes 6 bytes in the record
// and the combo text 36.
constexpr int kNumberCapacity = 5;
constexpr int kCoefficientCapacity = 4;
constexpr int kMultiplierCapacity = 3;
constexpr int kComboTextCapacity = 35;
constexpr int kIndexSize = 4;

// Appends the slots in file order, then numbers them. Inserting, moving or resizing one shifts
// each slot after it, and existing files would be read wrongly.
QList<Slot> buildLayout()
{
    QList<Slot> list;
    auto text = [&](const QString &name, int capacity) {
        list.append({Slot::Kind::Text, name, 0, 0, capacity, 0});
    };
    auto edit = [&](int n) { text(QStringLiteral("Edit%1").arg(n), kNumberCapacity); };

    edit(2);
    edit(3);
    text(fields::kCoefficientUpper, kCoefficientCapacity);
    text(fields::kCoefficientGround, kCoefficientCapacity);
    for (int n = 5; n <= 10; ++n)
        edit(n);
    for (int n = 13; n <= 20; ++n)
        edit(n);
    text(QStringLiteral("Edit54"), kMultiplierCapacity);
    list.append({Slot::Kind::ComboIndex, {}, 0, 0, 0, 0});
    // The column is the outer loop: the six wall types of one column lie together before the next
    // column starts.
    for (int column = 0; column < fields::kGridColumns; ++column) {
        for (int type = 1; type <= 6; ++type)
            text(fields::lengthField(type, column), kNumberCapacity);
    }
    for (int column = 0; column < fields::kGridColumns; ++column) {
        // Row 0 is the caption row and is not stored.
        for (int row = 1; row < fields::kGridRows; ++row)
            list.append({Slot::Kind::Cell, {}, column, row, kNumberCapacity, 0});
    }
    for (int column = 0; column < 4; ++column)
        text(fields::requiredField(column), kNumberCapacity);
    for (int column = 0; column < 4; ++column)
        text(fields::totalField(column), kNumberCapacity);
    list.append({Slot::Kind::ComboText, {}, 0, 0, kComboTextCapacity, 0});

    int offset = 0;
    for (Slot &slot : list) {
        slot.offset = offset;
        // The index has no length byte. Edit2 at 0 with capacity 5 puts Edit3 at 6; the index at
        // 110 puts the first length at 114.
        offset += slot.kind == Slot::Kind::ComboIndex ? kIndexSize : slot.capacity + 1;
    }
    // Checked in debug builds only; a sum above the record size would let the last slots reach
    // past the array.
    Q_ASSERT(offset == kProjectRecordSize);
    return list;
}

const QList<Slot> &layout()
{
    static const QList<Slot> list = buildLayout();
    return list;
}

// With capacity 5, "123.45" stores length 5 and "123.4", while "12" stores length 2 and leaves the
// last three bytes untouched.
void putText(ProjectRecord &record, const Slot &slot, const QString &text)
{
    const QByteArray bytes = cp932::encode(text);
    const int length = int(qMin<qsizetype>(bytes.size(), slot.capacity));
    record.bytes[slot.offset] = std::uint8_t(length);
    for (int i = 0; i < length; ++i)
        record.bytes[slot.offset + 1 + i] = std::uint8_t(bytes[i]);
}

QString takeText(const ProjectRecord &record, const Slot &slot)
{
    // The length byte comes from the file and may be anything up to 255; the limit keeps the read
    // inside this slot.
    const int length = qMin<int>(record.bytes[slot.offset], slot.capacity);
    const auto *start = reinterpret_cast<const char *>(record.bytes.data() + slot.offset + 1);
    return cp932::decode(QByteArray(start, length));
}

// Lowest byte first on every platform. Going through unsigned makes -1 four bytes of 0xFF.
void putIndex(ProjectRecord &record, int offset, std::int32_t value)
{
    const auto bits = std::uint32_t(value);
    for (int i = 0; i < kIndexSize; ++i)
        record.bytes[offset + i] = std::uint8_t(bits >> (8 * i));
}

// The name a field goes by outside the record (ProjectRecordFields).
QString fieldName(const Slot &slot)
{
    // These names are also the keys of the long texts, so renaming one would cut the link to texts
    // already saved under it.
    switch (slot.kind) {
    case Slot::Kind::Text: return slot.name;
    case Slot::Kind::Cell: return QStringLiteral("StrGrid1[%1,%2]").arg(slot.column).arg(slot.row);
    case Slot::Kind::ComboIndex: return QStringLiteral("ComboBox2.index");
    case Slot::Kind::ComboText: return QStringLiteral("ComboBox2.text");
    }
    return {};
}

// The index has no text and gives an empty one; callers handle or skip that slot themselves.
QString sheetText(const FieldStore &sheet, const Slot &slot)
{
    switch (slot.kind) {
    case Slot::Kind::Text: return sheet.text(slot.name);
    case Slot::Kind::Cell: return sheet.cell(slot.column, slot.row);
    case Slot::Kind::ComboText: return sheet.comboText();
    case Slot::Kind::ComboIndex: break;
    }
    return {};
}

void showText(FieldStore &sheet, const Slot &slot, const QString &text)
{
    switch (slot.kind) {
    case Slot::Kind::Text: sheet.setText(slot.name, text); break;
    case Slot::Kind::Cell: sheet.setCell(slot.column, slot.row, text); break;
    case Slot::Kind::ComboText: sheet.setComboText(text); break;
    case Slot::Kind::ComboIndex: break;
    }
}

// Assembles the bits unsigned and converts at the end, so four bytes of 0xFF come back as -1.
std::int32_t takeIndex(const ProjectRecord &record, int offset)
{
    std::uint32_t bits = 0;
    for (int i = 0; i < kIndexSize; ++i)
        bits |= std::uint32_t(record.bytes[offset + i]) << (8 * i);
    return std::int32_t(bits);
}

} // namespace

void StoreProjectRecord(const FieldStore &sheet, ProjectRecord &record)
{
    for (const Slot &slot : layout()) {
        switch (slot.kind) {
        case Slot::Kind::Text: putText(record, slot, sheet.text(slot.name)); break;
        case Slot::Kind::Cell: putText(record, slot, sheet.cell(slot.column, slot.row)); break;
        case Slot::Kind::ComboIndex: putIndex(record, slot.offset, sheet.comboIndex()); break;
        case Slot::Kind::ComboText: putText(record, slot, sheet.comboText()); break;
        }
    }
}

void ShowProjectRecord(const ProjectRecord &record, FieldStore &sheet)
{
    // The combo text is the last slot, so it is set after the index and is not replaced by what
    // choosing an item may show.
    for (const Slot &slot : layout()) {
        switch (slot.kind) {
        case Slot::Kind::Text: sheet.setText(slot.name, takeText(record, slot)); break;
        case Slot::Kind::Cell: sheet.setCell(slot.column, slot.row, takeText(record, slot)); break;
        case Slot::Kind::ComboIndex: sheet.setComboIndex(takeIndex(record, slot.offset)); break;
        case Slot::Kind::ComboText: sheet.setComboText(takeText(record, slot)); break;
        }
    }
}

// Reads the sheet and not the record, so long texts appear here whole.
QList<std::pair<QString, QString>> ProjectRecordFields(const FieldStore &sheet)
{
    QList<std::pair<QString, QString>> list;
    for (const Slot &slot : layout()) {
        if (slot.kind == Slot::Kind::ComboIndex)
            list.append({fieldName(slot), QString::number(sheet.comboIndex())});
        else
            list.append({fieldName(slot), sheetText(sheet, slot)});
    }
    return list;
}

namespace {

// Whether cutting the text to capacity bytes drops only zeros of its
// decimals (" 24.00" stored as " 24.0", "10000.00" as "10000"): the value
// stays, and the record alone says it.
bool cutKeepsTheValue(const QByteArray &whole, int capacity)
{
    const QByteArray kept = whole.left(capacity);
    QByteArray dropped = whole.mid(capacity);
    // With no point in the kept part, the cut must fall right before the point. "10000.00" at
    // capacity 5 drops ".00" and passes; "123456" drops "6", a digit of the whole number, and
    // fails.
    if (!kept.contains('.')) {
        if (!dropped.startsWith('.'))
            return false;
        dropped.remove(0, 1);
    }
    // Here only decimals are left: "12.345" at capacity 5 drops "5" and counts as a loss.
    for (const char c : dropped) {
        if (c != '0')
            return false;
    }
    return true;
}

} // namespace

QMap<QString, QString> LongTexts(const FieldStore &sheet)
{
    QMap<QString, QString> texts;
    for (const Slot &slot : layout()) {
        if (slot.kind == Slot::Kind::ComboIndex)
            continue;
        const QString text = sheetText(sheet, slot);
        const QByteArray bytes = cp932::encode(text);
        if (bytes.size() > slot.capacity && !cutKeepsTheValue(bytes, slot.capacity))
            texts.insert(fieldName(slot), text);
    }
    return texts;
}

void ShowLongTexts(const ProjectRecord &record, const QMap<QString, QString> &texts,
                   FieldStore &sheet)
{
    if (texts.isEmpty())
        return;
    for (const Slot &slot : layout()) {
        if (slot.kind == Slot::Kind::ComboIndex)
            continue;
        const auto kept = texts.constFind(fieldName(slot));
        if (kept == texts.constEnd())
            continue;
        // The record must still hold this text's cut, byte for byte: a field
        // changed since (by an older installation) keeps its own text.
        const QByteArray whole = cp932::encode(*kept);
        // A cut text fills its slot, so a shorter length byte means the field was changed. A text
        // that fits was never cut and needs no restoring.
        if (whole.size() <= slot.capacity || record.bytes[slot.offset] != slot.capacity)
            continue;
        const auto *stored = reinterpret_cast<const char *>(record.bytes.data() + slot.offset + 1);
        // fromRawData wraps the record's bytes without copying them, which is enough for a
        // comparison made on the spot.
        if (QByteArray::fromRawData(stored, slot.capacity) == whole.left(slot.capacity))
            showText(sheet, slot, *kept);
    }
}

} // namespace tarvik
