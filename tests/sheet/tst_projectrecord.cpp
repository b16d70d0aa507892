/*
 * Checks how the fields of a sheet are packed into a fixed-size project record and unpacked again.
 * A test fills a MemorySheet, StoreProjectRecord writes it into a ProjectRecord, and the bytes are
 * compared with ones laid by hand here, so the expected offsets do not come from the code under
 * test. In the other direction ShowProjectRecord puts a stored or hand-made record on a second
 * sheet, and SpySheet notes the order of those calls. Texts too long for their slot travel beside
 * the record: LongTexts collects them, and ShowLongTexts must run after the record is shown.
 */
#include "sheet/memorysheet.h"
#include "sheet/projectrecord.h"

#include <QTest>

using namespace tarvik;

namespace {

// The fields of the record with their offsets, written out as the file format
// lays them (counted texts of capacity 5 unless listed otherwise).
struct Placed {
    // Position of the length byte; the text itself starts one byte later.
    int offset;
    const char *field;
    int capacity;
};

// A slot takes its capacity plus the length byte: Edit2 fills bytes 0 to 5, so Edit3 starts at 6,
// and ZkeisuPl2 with capacity 4 fills 12 to 16. The jump from Edit54 at 106 to Edit50 at 402 is
// taken up by the list index, the laid lengths and the grid cells, which have offset functions of
// their own below.
const Placed kPlacedTexts[] = {
    {0, "Edit2", 5},    {6, "Edit3", 5},    {12, "ZkeisuPl2", 4}, {17, "ZkeisuPl1", 4},
    {22, "Edit5", 5},   {28, "Edit6", 5},   {34, "Edit7", 5},     {40, "Edit8", 5},
    {46, "Edit9", 5},   {52, "Edit10", 5},  {58, "Edit13", 5},    {64, "Edit14", 5},
    {70, "Edit15", 5},  {76, "Edit16", 5},  {82, "Edit17", 5},    {88, "Edit18", 5},
    {94, "Edit19", 5},  {100, "Edit20", 5}, {106, "Edit54", 3},   {402, "Edit50", 5},
    {408, "Edit51", 5}, {414, "Edit52", 5}, {420, "Edit53", 5},   {426, "Edit46", 5},
    {432, "Edit47", 5}, {438, "Edit48", 5}, {444, "Edit49", 5},
};

// Lengths laid by wall type (rows) and column: span 2F, span 1F, girder 2F,
// girder 1F. Type t in column c lies at 114 + 36c + 6(t - 1).
const char *const kLaid[6][4] = {
    {"Edit4", "Edit25", "Edit30", "Edit35"},  {"Edit21", "Edit26", "Edit31", "Edit36"},
    {"Edit22", "Edit27", "Edit32", "Edit37"}, {"Edit23", "Edit28", "Edit33", "Edit38"},
    {"Edit24", "Edit29", "Edit34", "Edit39"}, {"Edit55", "Edit56", "Edit57", "Edit58"},
};

// The type counts from 1 and the column from 0. The last one, type 6 in column 3, lies at 114 +
// 108 + 30 = 252 and ends at 257, right before the first grid cell.
int laidOffset(int type, int column)
{
    return 114 + 36 * column + 6 * (type - 1);
}
// Rows count from 1 because row 0 holds the headings, which are not stored. Row 6 of column 3 lies
// at 258 + 108 + 30 = 396 and ends at 401, right before Edit50.
int cellOffset(int row, int column)
{
    return 258 + 36 * column + 6 * (row - 1);
}
// The selected list item as four bytes, directly behind Edit54 (106 + 1 + 3) and ending where the
// laid lengths begin at 114.
constexpr int kIndexOffset = 110;
// Length byte of the list's text, directly behind Edit49 (444 + 6).
constexpr int kComboTextOffset = 450;

// Lays a counted text (length byte, then the bytes) into a hand-made record.
void lay(QByteArray &record, int offset, const QByteArray &bytes)
{
    // The capacity is not checked here: a text longer than its slot would run over the next
    // field's length byte, so callers pass texts already cut to fit. An empty text writes just a
    // zero length.
    record[offset] = char(bytes.size());
    for (int i = 0; i < bytes.size(); ++i)
        record[offset + 1 + i] = bytes[i];
}

// Writes the low byte first whatever the machine's own byte order, so 2 becomes 02 00 00 00.
void layIndex(QByteArray &record, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        record[kIndexOffset + i] = char(value >> (8 * i));
}

// Copies the bytes, so the result stays as it was when the record is stored into again. The size
// is given because a record is full of zero bytes, which would end a plain C string.
QByteArray bytesOf(const ProjectRecord &record)
{
    return QByteArray(reinterpret_cast<const char *>(record.bytes.data()), kProjectRecordSize);
}

// The array must hold at least kProjectRecordSize bytes, since that many are read without a check.
ProjectRecord recordOf(const QByteArray &bytes)
{
    ProjectRecord record;
    std::copy_n(bytes.constData(), kProjectRecordSize, record.bytes.begin());
    return record;
}

// Compares two records and names the first offset where they differ.
void compareRecords(const QByteArray &actual, const QByteArray &expected)
{
    // Equal sizes come first because the loop indexes both arrays with one counter. A failure here
    // returns from this helper only, not from the test that called it.
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i) {
        if (actual[i] != expected[i]) {
            // The casts to quint8 keep bytes from 0x80 up, such as 0x82, from printing as negative
            // numbers where char is signed.
            QFAIL(qPrintable(QStringLiteral("offset %1: 0x%2, expected 0x%3")
                                 .arg(i)
                                 .arg(quint8(actual[i]), 2, 16, QLatin1Char('0'))
                                 .arg(quint8(expected[i]), 2, 16, QLatin1Char('0'))));
        }
    }
}

// A sheet whose every mirrored field holds a text of its own that fits its
// field: "e" and the edit's number, "c" and the cell's column and row, ...
void fillDistinct(MemorySheet &sheet)
{
    // Because the texts differ, two swapped fields show up as a difference. Edit13 gets "e13", and
    // the two coefficients get "k2" and "k1", short enough for their four bytes.
    for (const Placed &placed : kPlacedTexts) {
        const QString name = QLatin1String(placed.field);
        sheet.setText(name, name.startsWith(QLatin1String("Edit"))
                                ? QStringLiteral("e%1").arg(name.mid(4))
                                : QStringLiteral("k%1").arg(name.right(1)));
    }
    // The type counts from 1 while kLaid counts from 0, hence t - 1. Edit26, type 2 in column 1,
    // gets "L21".
    for (int t = 1; t <= 6; ++t) {
        for (int c = 0; c < 4; ++c)
            sheet.setText(QLatin1String(kLaid[t - 1][c]), QStringLiteral("L%1%2").arg(t).arg(c));
    }
    // Starts at row 1 to leave the headings alone. The text gives column before row: column 3, row
    // 6 gets "C36".
    for (int r = 1; r <= 6; ++r) {
        for (int c = 0; c < 4; ++c)
            sheet.setCell(c, r, QStringLiteral("C%1%2").arg(c).arg(r));
    }
    // Must follow the loop over kPlacedTexts, which has just given Edit54 the text "e54".
    sheet.setText("Edit54", "2.5");
    sheet.setComboIndex(2);
}

// Records the order in which a record is shown on a sheet.
class SpySheet : public MemorySheet {
public:
    // One entry per call, in call order: the field's name, "cell column,row", "index", or "combo
    // text " with the text.
    QStringList calls;
    // The indexes as they were asked for, noted before the base class handles them, so a value
    // outside the list can still be checked.
    QList<int> indexes;
    // Notes the call and then passes it on, as the other overrides do, so that a test can check
    // both the order of the calls and the state the sheet ends in.
    void setText(const QString &name, const QString &text) override
    {
        calls << name;
        MemorySheet::setText(name, text);
    }
    void setCell(int column, int row, const QString &text) override
    {
        calls << QStringLiteral("cell %1,%2").arg(column).arg(row);
        MemorySheet::setCell(column, row, text);
    }
    void setComboIndex(int index) override
    {
        calls << QStringLiteral("index");
        indexes << index;
        MemorySheet::setComboIndex(index);
    }
    void setComboText(const QString &text) override
    {
        calls << QStringLiteral("combo text ") + text;
        MemorySheet::setComboText(text);
    }
};

} // namespace

class TestProjectRecord : public QObject {
    Q_OBJECT

private slots:
    void layout();
    void textCut_data();
    void textCut();
    void storedIndex_data();
    void storedIndex();
    void bytesAfterShortenedText();
    void shownIndexAndOrder_data();
    void shownIndexAndOrder();
    void roundTrip();
    void radioChoiceNotRestored();
    void allZeroRecordShown();
    void lengthAboveCapacity();
    void longTextsComeBackWhole_data();
    void longTextsComeBackWhole();
};

// Compares the whole record, not single fields, so a byte written outside its slot or into the
// unused end of one fails as well.
void TestProjectRecord::layout()
{
    MemorySheet sheet;
    fillDistinct(sheet);
    sheet.setText("Edit2", "１２5"); // full-width digits, two bytes each
    sheet.setText("Edit3", "12.75"); // exactly the capacity

    QByteArray expected(kProjectRecordSize, '\0');
    for (const Placed &placed : kPlacedTexts) {
        const QString name = QLatin1String(placed.field);
        // Latin-1 is enough for the plain ASCII texts of fillDistinct. It cannot hold Edit2's
        // full-width digits, so that slot is laid again below with its code page 932 bytes.
        lay(expected, placed.offset, sheet.text(name).toLatin1());
    }
    // Two full-width digits of two bytes each and one plain digit fill the five bytes exactly. The
    // literal is split because a "5" right behind \x51 would be read as part of the hex escape.
    lay(expected, 0,
        "\x82\x50\x82\x51"
        "5");
    lay(expected, 6, "12.75");
    lay(expected, 106, "2.5");
    for (int t = 1; t <= 6; ++t) {
        for (int c = 0; c < 4; ++c)
            lay(expected, laidOffset(t, c), QStringLiteral("L%1%2").arg(t).arg(c).toLatin1());
    }
    for (int r = 1; r <= 6; ++r) {
        for (int c = 0; c < 4; ++c)
            lay(expected, cellOffset(r, c), QStringLiteral("C%1%2").arg(c).arg(r).toLatin1());
    }
    layIndex(expected, 2);
    // "構造用合板" in code page 932.
    lay(expected, kComboTextOffset, "\x8d\x5c\x91\xa2\x97\x70\x8d\x87\x94\xc2");

    ProjectRecord record;
    StoreProjectRecord(sheet, record);
    compareRecords(bytesOf(record), expected);
}

// The cut counts bytes in code page 932, not characters, and drops the rest without rounding.
void TestProjectRecord::textCut_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("stored"); // length byte and text bytes
    QTest::addColumn<QString>("shown");     // what the sheet shows after the round trip

    QTest::newRow("short") << "Edit2"
                           << "1.5"
                           << QByteArray("\x03"
                                         "1.5")
                           << "1.5";
    // The size is needed: without it the zero byte would end the literal and leave nothing to
    // compare.
    QTest::newRow("empty") << "Edit2"
                           << "" << QByteArray("\x00", 1) << "";
    QTest::newRow("exactly five") << "Edit7"
                                  << "99.99"
                                  << QByteArray("\x05"
                                                "99.99")
                                  << "99.99";
    QTest::newRow("seven characters") << "Edit7"
                                      << "1234.56"
                                      << QByteArray("\x05"
                                                    "1234.")
                                      << "1234.";
    // One plain digit and two full-width ones make 1 + 2 + 2 = 5 bytes.
    QTest::newRow("full-width fits") << "Edit20"
                                     << "1２３"
                                     << QByteArray("\x05"
                                                   "1\x82\x51\x82\x52")
                                     << "1２３";
    // Six bytes are cut to five, which leaves the first half of the third digit in the record.
    // Showing must drop that half, so two digits come back.
    QTest::newRow("cut inside a double-byte character")
        << "Edit20"
        << "１２３" << QByteArray("\x05\x82\x50\x82\x51\x82") << "１２";
    // Cut, not rounded: 0.295 becomes 0.29, not 0.30.
    QTest::newRow("coefficient, capacity 4") << "ZkeisuPl1"
                                             << "0.295"
                                             << QByteArray("\x04"
                                                           "0.29")
                                             << "0.29";
    QTest::newRow("multiplier, capacity 3") << "Edit54"
                                            << "1.55"
                                            << QByteArray("\x03"
                                                          "1.5")
                                            << "1.5";
    // Type 6 in column 3, at offset 252.
    QTest::newRow("last laid field") << "Edit58"
                                     << "123456"
                                     << QByteArray("\x05"
                                                   "12345")
                                     << "12345";
}

void TestProjectRecord::textCut()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QByteArray, stored);
    QFETCH(QString, shown);

    // Finds the offset for a row's field name. Edit58 is added by hand because the laid lengths
    // are not in kPlacedTexts.
    const QHash<QString, int> offsets = [] {
        QHash<QString, int> map;
        for (const Placed &placed : kPlacedTexts)
            map.insert(QLatin1String(placed.field), placed.offset);
        map.insert("Edit58", laidOffset(6, 3));
        return map;
    }();

    MemorySheet sheet;
    sheet.setText(field, text);
    ProjectRecord record;
    StoreProjectRecord(sheet, record);
    // A name missing from the map would give 0, the offset of Edit2, so a new data row needs its
    // field in the map above.
    const int offset = offsets.value(field);
    QCOMPARE(bytesOf(record).mid(offset, stored.size()), stored);

    // A second, untouched sheet, so the text it shows can only have come from the record.
    MemorySheet other;
    ShowProjectRecord(record, other);
    QCOMPARE(other.text(field), shown);
}

// No selection is -1 and is stored as four 0xff bytes, which keeps it apart from item 0 with its
// four zero bytes.
void TestProjectRecord::storedIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("none") << -1 << QByteArray("\xff\xff\xff\xff");
    QTest::newRow("first") << 0 << QByteArray(4, '\0');
    // The explicit size keeps the three zero bytes; a plain literal would stop after 0x02.
    QTest::newRow("third") << 2 << QByteArray("\x02\x00\x00\x00", 4);
}

void TestProjectRecord::storedIndex()
{
    QFETCH(int, index);
    QFETCH(QByteArray, bytes);
    MemorySheet sheet;
    sheet.setComboIndex(index);
    ProjectRecord record;
    StoreProjectRecord(sheet, record);
    QCOMPARE(bytesOf(record).mid(kIndexOffset, 4), bytes);
}

// Stores twice into one record, the second time with shorter texts, to fix what happens to the
// bytes behind them.
void TestProjectRecord::bytesAfterShortenedText()
{
    MemorySheet sheet;
    sheet.setText("Edit2", "12.34");
    sheet.setCell(3, 6, "98.76");
    ProjectRecord record;
    StoreProjectRecord(sheet, record);
    sheet.setText("Edit2", "7");
    sheet.setCell(3, 6, "");
    // "7" over "12.34" replaces the length and the first character only, so the slot reads 01,
    // then "72.34". The emptied cell changes just its length byte to 0 and keeps "98.76" behind
    // it.
    StoreProjectRecord(sheet, record);

    // Only the length and the new text are written; the rest keeps what the
    // buffer held.
    QCOMPARE(bytesOf(record).mid(0, 6), QByteArray("\x01"
                                                   "72.34"));
    QCOMPARE(bytesOf(record).mid(cellOffset(6, 3), 6), QByteArray("\x00"
                                                                  "98.76",
                                                                  6));
    // From a fresh buffer the bytes after a text stay zero.
    ProjectRecord fresh;
    StoreProjectRecord(sheet, fresh);
    QCOMPARE(bytesOf(fresh).mid(0, 6), QByteArray("\x01"
                                                  "7\0\0\0\0",
                                                  6));

    // Readers ignore them.
    MemorySheet shown;
    // Shown from the reused record with the old bytes still in it: the length byte alone decides
    // where a text ends.
    ShowProjectRecord(record, shown);
    QCOMPARE(shown.text("Edit2"), "7");
    QCOMPARE(shown.cell(3, 6), "");
}

// The stored index goes to the sheet as it is, in range or not. What stays selected in the end
// follows from the list's text, so an empty text leaves -1 even for item 7.
void TestProjectRecord::shownIndexAndOrder_data()
{
    QTest::addColumn<quint32>("stored");
    QTest::addColumn<int>("passed"); // what the sheet is asked to select
    QTest::addColumn<QByteArray>("comboText");
    QTest::addColumn<int>("finalIndex");
    QTest::newRow("none") << quint32(0xffffffff) << -1 << QByteArray() << -1;
    QTest::newRow("item 2") << quint32(2) << 2
                            << QByteArray("\x8d\x5c\x91\xa2\x97\x70\x8d\x87\x94\xc2") << 2;
    QTest::newRow("item 7") << quint32(7) << 7 << QByteArray() << -1;
    // Little-endian: the bytes 01 00 00 00 are item 1, 00 00 00 01 are far
    // outside the list.
    QTest::newRow("high byte set") << quint32(0x01000000) << 0x01000000 << QByteArray() << -1;
    // The text, given last, decides what the list shows.
    QTest::newRow("item 1, text of item 0")
        << quint32(1) << 1 << QByteArray("\x8c\x61\x82\x58mm\x82\xcc\x93\x53\x8b\xd8") << 0;
}

// The record is made by hand so that its index and its text can disagree, as in the last row of
// the data.
void TestProjectRecord::shownIndexAndOrder()
{
    QFETCH(quint32, stored);
    QFETCH(int, passed);
    QFETCH(QByteArray, comboText);
    QFETCH(int, finalIndex);

    QByteArray bytes(kProjectRecordSize, '\0');
    layIndex(bytes, stored);
    lay(bytes, kComboTextOffset, comboText);
    lay(bytes, 106, "2.5");

    SpySheet sheet;
    ShowProjectRecord(recordOf(bytes), sheet);
    // Exactly one selection is asked for, with the stored number unchanged: 0xffffffff arrives as
    // -1, and 7 is not clipped.
    QCOMPARE(sheet.indexes, QList<int>{passed});
    QCOMPARE(sheet.comboIndex(), finalIndex);
    // The list's text comes after every other field; the multiplier keeps the
    // stored text whatever item is chosen.
    QVERIFY(sheet.calls.last().startsWith("combo text "));
    QCOMPARE(sheet.calls.count(QStringLiteral("index")), 1);
    // The index is shown directly after Edit54, the same order the two have in the record.
    QCOMPARE(sheet.calls.indexOf(QStringLiteral("index")), sheet.calls.indexOf("Edit54") + 1);
    QCOMPARE(sheet.text("Edit54"), "2.5");
}

// Whatever the record holds must come back equal, and what it does not hold must stay as the
// target sheet had it.
void TestProjectRecord::roundTrip()
{
    MemorySheet source;
    fillDistinct(source);
    source.setText("Edit2", "１２5");
    source.setText("ZkeisuPl2", "0.21");
    source.setText("ZkeisuPl1", "0.33");
    source.setComboIndex(1);
    source.setShort(2, true);

    ProjectRecord record;
    StoreProjectRecord(source, record);
    MemorySheet target;
    // The source has total 2 marked short and the target has total 0, so a mark carried over and a
    // mark wiped out would both be noticed at the end.
    target.setShort(0, true);
    ShowProjectRecord(record, target);

    for (const Placed &placed : kPlacedTexts)
        QCOMPARE(target.text(placed.field), source.text(placed.field));
    for (const auto &row : kLaid) {
        for (const char *name : row)
            QCOMPARE(target.text(name), source.text(name));
    }
    for (int c = 0; c < 4; ++c) {
        // Row 0 is included here: its headings are not in the record, and showing one must leave
        // them intact.
        for (int r = 0; r <= 6; ++r)
            QCOMPARE(target.cell(c, r), source.cell(c, r));
    }
    QCOMPARE(target.comboIndex(), 1);
    QCOMPARE(target.comboText(), "石膏ボード厚12mm以上");
    // The totals' colours are not part of the record.
    QCOMPARE(target.isShort(0), true);
    QCOMPARE(target.isShort(2), false);
}

// The record carries the coefficient text but not the choice that goes with it. Both directions
// are tried, so a sheet's initial choice cannot pass the test by chance.
void TestProjectRecord::radioChoiceNotRestored()
{
    for (RoofChoice saved : {RoofChoice::Light, RoofChoice::Heavy}) {
        const RoofChoice other = saved == RoofChoice::Light ? RoofChoice::Heavy : RoofChoice::Light;
        MemorySheet source;
        source.setRoofChoice(saved);
        source.setText("ZkeisuPl2", saved == RoofChoice::Heavy ? "0.21" : "0.15");
        ProjectRecord record;
        StoreProjectRecord(source, record);
        MemorySheet target;
        target.setRoofChoice(other);
        ShowProjectRecord(record, target);
        QCOMPARE(target.roofChoice(), other);
        QCOMPARE(target.text("ZkeisuPl2"), source.text("ZkeisuPl2"));
    }
}

// One sheet starts with a selection and a roof choice of its own to show what the record
// overwrites; the spy gets the same record to show the order of the calls.
void TestProjectRecord::allZeroRecordShown()
{
    MemorySheet sheet;
    sheet.setComboIndex(1);
    sheet.setRoofChoice(RoofChoice::Heavy);
    SpySheet spy;
    ShowProjectRecord(ProjectRecord{}, sheet);
    ShowProjectRecord(ProjectRecord{}, spy);

    for (const Placed &placed : kPlacedTexts)
        QCOMPARE(sheet.text(placed.field), QString());
    for (const auto &row : kLaid) {
        for (const char *name : row)
            QCOMPARE(sheet.text(name), QString());
    }
    for (int c = 0; c < 4; ++c) {
        // The headings alternate between the second and first storey from column to column and
        // stay, though every cell below them is emptied.
        QCOMPARE(sheet.cell(c, 0), c % 2 == 0 ? " 2階" : " 1階");
        for (int r = 1; r <= 6; ++r)
            QCOMPARE(sheet.cell(c, r), QString());
    }
    // Item 0 is selected first, then the empty text leaves no selection.
    QCOMPARE(spy.indexes, QList<int>{0});
    QCOMPARE(spy.calls.last(), "combo text ");
    QCOMPARE(sheet.comboIndex(), -1);
    QCOMPARE(sheet.comboText(), QString());
    QCOMPARE(sheet.roofChoice(), RoofChoice::Heavy);
}

void TestProjectRecord::lengthAboveCapacity()
{
    // A length byte above the capacity (a damaged file) reads no further than
    // the field's own bytes.
    QByteArray bytes(kProjectRecordSize, '\0');
    // Covers the slots of Edit2 and Edit3. The length 0xff is read as 5, so Edit2 does not run on
    // into Edit3, and Edit3's length of 2 leaves "zzz" unread.
    bytes.replace(0, 12,
                  QByteArray("\xff"
                             "12345"
                             "\x02"
                             "67zzz",
                             12));
    // 200 also lies above 127, so it would turn negative if the length byte were read as a signed
    // char. It has to come out as the capacity, 3.
    bytes[106] = char(200);
    bytes.replace(107, 3, "1.5");
    MemorySheet sheet;
    ShowProjectRecord(recordOf(bytes), sheet);
    QCOMPARE(sheet.text("Edit2"), "12345");
    QCOMPARE(sheet.text("Edit3"), "67");
    QCOMPARE(sheet.text("Edit54"), "1.5");
}

void TestProjectRecord::longTextsComeBackWhole_data()
{
    // What an older installation did to the record after this version saved
    // a long text: the whole text comes back only over its own cut.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("olderEdit"); // empty: the record as saved
    QTest::addColumn<QString>("shown");
    QTest::newRow("a result over 100 m") << "Edit47" << "100.28" << "" << "100.28";
    // The record keeps "5.217", which looks like a complete number but is far from the real one.
    QTest::newRow("an exponent") << "Edit51" << "5.217E19" << "" << "5.217E19";
    QTest::newRow("a cell cut inside a character") << "StrGrid1[3,6]" << "１２３" << ""
                                                   << "１２３";
    // "99.5" is not how "100.28" is cut, so the whole text is out of date and the record's text
    // stands.
    QTest::newRow("changed by an older installation") << "Edit47" << "100.28" << "99.5"
                                                       << "99.5";
    // "100" is a beginning of "100.28" but not its five-byte cut "100.2", so it counts as a later
    // edit.
    QTest::newRow("shortened by an older installation") << "Edit47" << "100.28" << "100"
                                                         << "100";
}

void TestProjectRecord::longTextsComeBackWhole()
{
    QFETCH(QString, field);
    QFETCH(QString, whole);
    QFETCH(QString, olderEdit);
    QFETCH(QString, shown);
    // The data uses a single grid cell, so a grid name stands for column 3, row 6.
    const auto put = [&](FieldStore &sheet, const QString &text) {
        if (field.startsWith("StrGrid1"))
            sheet.setCell(3, 6, text);
        else
            sheet.setText(field, text);
    };
    const auto fieldText = [&](const QList<std::pair<QString, QString>> &fields) {
        for (const auto &[name, value] : fields) {
            if (name == field)
                return value;
        }
        return QStringLiteral("<none>");
    };

    MemorySheet sheet;
    fillDistinct(sheet);
    put(sheet, whole);
    ProjectRecord record;
    StoreProjectRecord(sheet, record);
    // Results whose cut drops only zeros of their decimals need no whole text.
    sheet.setText("Edit46", " 24.00");
    sheet.setText("Edit48", "10000.00");
    sheet.setText("Edit49", "1000.000");
    const QMap<QString, QString> texts = LongTexts(sheet);
    QCOMPARE(texts, (QMap<QString, QString>{{field, whole}}));
    // Plays the older installation: the record is stored again with the new text, while the whole
    // texts collected before stay as they were.
    if (!olderEdit.isEmpty()) {
        put(sheet, olderEdit);
        StoreProjectRecord(sheet, record);
    }

    MemorySheet opened;
    ShowProjectRecord(record, opened);
    // The record alone must not give the whole text; otherwise the next step would prove nothing.
    QVERIFY(fieldText(ProjectRecordFields(opened)) != whole);
    ShowLongTexts(record, texts, opened);
    QCOMPARE(fieldText(ProjectRecordFields(opened)), shown);
    // Every other field as the record has it.
    MemorySheet plain;
    ShowProjectRecord(record, plain);
    put(plain, shown);
    // Compares the complete list of fields, so a whole text put into a wrong field would show.
    QCOMPARE(ProjectRecordFields(opened), ProjectRecordFields(plain));
}

// MemorySheet is used without windows, so the tests run without an application object.
QTEST_APPLESS_MAIN(TestProjectRecord)
#include "tst_projectrecord.moc"
