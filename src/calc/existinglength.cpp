/*
 * Multiplies the laid wall lengths by their type's multiplier, adds the products up by column and
 * judges each column's total against its required length. CalcExistingLength computes the products
 * and totals itself, while CheckStoredLengths starts from totals already standing in the sheet;
 * both end in IsShort and ReportVerdict. The sheet is the only state that outlives a call, and
 * what the user sees passes through it or through notify. Button4Click and ComboBox2Change only
 * prepare fields that a later calculation reads.
 */
#include "calc/existinglength.h"

#include "calc/numbers.h"
#include "sheet/fieldstore.h"
#include "sheet/sheetfields.h"

#include <array>

namespace tarvik {

namespace {

constexpr int kColumns = fields::kGridColumns;
constexpr int kTypes = 6;

// Multipliers of wall types 1 to 5; type 6 comes from Edit54.
constexpr std::array<double, 5> kMultipliers{0.5, 1.5, 2.0, 3.0, 4.0};

// The verdict messages by column.
const std::array<QString, kColumns> kShortMessages{
    QStringLiteral("２階の張り間長さが足りません"),
    QStringLiteral("1階の張り間長さが足りません"),
    QStringLiteral("2階のけた行長さが足りません"),
    QStringLiteral("１階のけた行長さが足りません"),
};
const std::array<QString, kColumns> kSufficientMessages{
    QStringLiteral("２階張り間 ＯＫ"),
    QStringLiteral("１階張り間 ＯＫ"),
    QStringLiteral("２階けた行 ＯＫ"),
    QStringLiteral("１階けた行 ＯＫ"),
};

constexpr double kTolerance = 0.0005;

} // namespace

bool IsShort(double required, double existing)
{
    const double difference = required - existing;
    return difference > kTolerance;
}

// The reference points into arrays that live as long as the program. at() throws for a column
// outside 0..3.
const QString &VerdictMessage(int column, bool isShort)
{
    return isShort ? kShortMessages.at(column) : kSufficientMessages.at(column);
}

void ReportVerdict(FieldStore &sheet, int column, bool isShort,
                   const std::function<void(const QString &)> &notify)
{
    // While notify runs, the sheet already holds the new colour, except when the last column is
    // sufficient.
    if (isShort || column < kColumns - 1) {
        sheet.setShort(column, isShort);
        notify(VerdictMessage(column, isShort));
    } else {
        // The last check shows its message before it clears the colour.
        notify(VerdictMessage(column, isShort));
        sheet.setShort(column, isShort);
    }
}

void CalcExistingLength(FieldStore &sheet, const std::function<void(const QString &)> &notify)
{
    std::array<std::array<double, kColumns>, kTypes> products{};

    // The wall type doubles as the grid row, and the arrays sit one lower: type 3 takes
    // kMultipliers[2], 2.0, and fills row 3.
    for (int type = 1; type <= 5; ++type) {
        for (int column = 0; column < kColumns; ++column) {
            const QString field = fields::lengthField(type, column);
            const double length = FieldValue(sheet, field);
            const double p =
                ForField(field, [&] { return MulTrunc2(kMultipliers[type - 1], length); });
            products[type - 1][column] = p;
            sheet.setCell(column, type, NumberText(p));
        }
    }
    // Read only after rows 1 to 5 are written, so an unreadable multiplier leaves those rows new
    // and row 6 old.
    const double typeSix = FieldValue(sheet, QStringLiteral("Edit54"));
    for (int column = 0; column < kColumns; ++column) {
        const QString field = fields::lengthField(6, column);
        const double length = FieldValue(sheet, field);
        const double p = ForField(field, [&] { return MulTrunc2(typeSix, length); });
        products[5][column] = p;
        sheet.setCell(column, 6, NumberText(p));
    }

    std::array<double, kColumns> totals{};
    for (int column = 0; column < kColumns; ++column) {
        // Added up in Extended and narrowed to double once, after the sixth product.
        Extended sum = 0;
        for (int type = 0; type < kTypes; ++type)
            sum += products[type][column];
        totals[column] = double(sum);
        sheet.setText(fields::totalField(column), NumberText(totals[column]));
    }

    // All four are read before the first verdict; reading them inside the next loop could report
    // some columns and then stop.
    std::array<double, kColumns> required{};
    for (int column = 0; column < kColumns; ++column)
        required[column] = FieldValue(sheet, fields::requiredField(column));

    // Compares the totals as computed, not the texts just written for them.
    for (int column = 0; column < kColumns; ++column)
        ReportVerdict(sheet, column, IsShort(required[column], totals[column]), notify);
}

void CheckStoredLengths(FieldStore &sheet, const std::function<void(const QString &)> &notify)
{
    // Read back from the texts, so a total changed since the last calculation is judged as it now
    // stands.
    std::array<double, kColumns> totals{};
    for (int column = 0; column < kColumns; ++column)
        totals[column] = FieldValue(sheet, fields::totalField(column));
    std::array<double, kColumns> required{};
    for (int column = 0; column < kColumns; ++column)
        required[column] = FieldValue(sheet, fields::requiredField(column));
    for (int column = 0; column < kColumns; ++column)
        ReportVerdict(sheet, column, IsShort(required[column], totals[column]), notify);
}

void Button4Click(FieldStore &sheet)
{
    const QStringList numbers = fields::numberFields();
    for (const QString &name : numbers) {
        // A zero in Edit54 would turn each type 6 product into zero, so the multiplier is kept.
        if (name.compare(QLatin1String("Edit54"), Qt::CaseInsensitive) != 0)
            sheet.setText(name, fields::kZero);
    }
    // Starts at row 1; row 0 is not touched.
    for (int column = 0; column < kColumns; ++column)
        for (int row = 1; row < fields::kGridRows; ++row)
            sheet.setCell(column, row, fields::kZero);
}

void ComboBox2Change(FieldStore &sheet)
{
    static const std::array<QString, 3> kTypeSix{QStringLiteral("1.0"), QStringLiteral("1.5"),
                                                 QStringLiteral("2.5")};
    const int index = sheet.comboIndex();
    // An index outside 0..2 leaves Edit54 alone. Row 6 takes up a new multiplier when
    // CalcExistingLength next reads it.
    if (index >= 0 && index < int(kTypeSix.size()))
        sheet.setText(QStringLiteral("Edit54"), kTypeSix[index]);
}

} // namespace tarvik
