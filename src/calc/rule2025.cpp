/*
 * Works out required and existing wall lengths in exact decimals, taking inputs from the sheet and
 * from a Rule2025 and writing results back as sheet text. The required-length routine checks the
 * rule's values, rounds its products up and stores the larger one of each pair. The
 * existing-length routine later reads those stored texts back, so it has to run after the other
 * for its cap and verdicts to fit the current areas. Demand is rounded up and supply down, so
 * rounding never favours the building. Errors about the rule's values carry the name of the input
 * field where one is known.
 */
#include "calc/rule2025.h"

#include "calc/existinglength.h"
#include "calc/numbers.h"
#include "core/errors.h"
#include "sheet/fieldstore.h"
#include "sheet/sheetfields.h"

namespace tarvik {

namespace {

// Sizes the product table, whose first index is the wall type less one.
constexpr int kSheetTypes = 6;

// Multipliers of wall types 1 to 5, as the older rule has them; type 6 comes
// from Edit54.
const std::array<Decimal, 5> &sheetMultipliers()
{
    // fromUnits takes the digits and the number of decimals, so (15, 1) is 1.5.
    static const std::array<Decimal, 5> multipliers{Decimal::fromUnits(5, 1),
                                                    Decimal::fromUnits(15, 1), Decimal::fromInt(2),
                                                    Decimal::fromInt(3), Decimal::fromInt(4)};
    return multipliers;
}

Decimal fieldDecimal(const FieldStore &sheet, const QString &name)
{
    return Decimal::fromText(sheet.text(name));
}

// The only step through a double, taken for the sheet's text format; sums and comparisons stay in
// Decimal.
QString textOf(const Decimal &value)
{
    return NumberText(value.toDouble());
}

// A value of the rule that is no number, and one beyond what a Decimal holds
// ("1e300"), which is out of range rather than no number.
struct RuleNumber {
    // inReach implies isNumber, and value means something only when inReach is set, so callers
    // test the flags before the value.
    bool isNumber = false;
    bool inReach = false;
    Decimal value;
};

// Never passes on a parse error: overflow is caught on its own and leaves only isNumber set, while
// other errors leave both flags false. The callers choose the message, as they know the label.
RuleNumber readRuleNumber(const QString &text)
{
    RuleNumber number;
    try {
        number.value = Decimal::fromText(text);
        number.isNumber = number.inReach = true;
    } catch (const OverflowError &) {
        number.isNumber = true;
    } catch (const Error &) {
    }
    return number;
}

// The error of one of the rule's values, naming the field that holds it.
GeneralError ruleValueError(const QString &message, const char *field)
{
    GeneralError error(message);
    if (field)
        error.setField(QLatin1String(field));
    return error;
}

// ReadLw knows only a label, so the field is added here. The error is caught by reference and
// rethrown with a bare throw, which passes on the same object with the field set.
Decimal readLwField(const QString &text, const QString &label, const char *field)
{
    try {
        return ReadLw(text, label);
    } catch (GeneralError &error) {
        error.setField(QLatin1String(field));
        throw;
    }
}

// Returns the rounded value, not the exact one, so that later comparisons use the same figure the
// sheet shows.
Decimal writeRounded(FieldStore &sheet, const QString &target, const Decimal &exact)
{
    const Decimal value = exact.ceilTo(2);
    sheet.setText(target, textOf(value));
    return value;
}

void writeRequired(FieldStore &sheet, const Decimal &earthquake, const Decimal &wind,
                   const QString &page0, const QString &page1)
{
    const QString text = textOf(larger(earthquake, wind));
    sheet.setText(page0, text);
    sheet.setText(page1, text);
}

} // namespace

Decimal LwMax()
{
    return Decimal::fromInt(200);
}

Decimal ReadLw(const QString &text, const QString &label)
{
    // The checks run from coarse to fine and the first failure decides the message: "2000" is
    // refused for its range, 29.125 for its decimals.
    const RuleNumber number = readRuleNumber(text);
    if (!number.isNumber)
        throw GeneralError(QStringLiteral("%1に数値を入力してください").arg(label));
    if (!number.inReach || number.value.sign() <= 0 || number.value > LwMax())
        throw GeneralError(QStringLiteral("%1は0より大きく%2以下の数値を入力してください")
                               .arg(label, LwMax().toString()));
    if (number.value.decimals() > 2)
        throw GeneralError(QStringLiteral("%1は小数2桁までの数値を入力してください").arg(label));
    return number.value;
}

Decimal ReadWindCoefficient(const QString &text)
{
    const QString label = QStringLiteral("風圧力の見付面積に乗ずる数値");
    const char *field = "WindEdit";
    const RuleNumber number = readRuleNumber(text);
    if (!number.isNumber)
        throw ruleValueError(QStringLiteral("%1に数値を入力してください").arg(label), field);
    // Both ends are allowed: 0.50 and 0.75 pass and 0.76 does not. 0.625 passes here but fails the
    // check on decimals below.
    if (!number.inReach || number.value < Decimal::fromUnits(50, 2) ||
        number.value > Decimal::fromUnits(75, 2))
        throw ruleValueError(QStringLiteral("%1は0.50から0.75までです").arg(label), field);
    if (number.value.decimals() > 2)
        throw ruleValueError(QStringLiteral("%1は小数2桁までの数値を入力してください").arg(label),
                             field);
    return number.value;
}

QString LengthColumnName(int column)
{
    static const std::array<QString, kLengthColumns> names{
        QStringLiteral("2F張り間"), QStringLiteral("1F張り間"), QStringLiteral("2Fけた行"),
        QStringLiteral("1Fけた行")};
    // at() throws for a column outside 0 to 3, a negative one included, since the cast makes it
    // huge.
    return names.at(std::size_t(column));
}

// The multiplier is read before the lengths, so when several values are wrong the error names the
// multiplier first, then the lowest column. index counts from 0 and is shown from 1, and only when
// the name is blank.
ExtraWallResult CountExtraWall(const ExtraWall &wall, const QString &kind, int index)
{
    const QString label = wall.name.trimmed().isEmpty()
                              ? QStringLiteral("%1%2").arg(kind).arg(index + 1)
                              : QStringLiteral("%1「%2」").arg(kind, wall.name.trimmed());
    // A value of the wall: a number of at least 0; an empty length is 0.
    const auto read = [&label](const QString &text, const QString &column, bool emptyIsZero) {
        const auto fail = [&](const QString &what) {
            return GeneralError(QStringLiteral("%1 %2: %3").arg(label, column, what));
        };
        if (emptyIsZero && text.trimmed().isEmpty())
            return Decimal();
        Decimal value;
        try {
            value = Decimal::fromText(text);
        } catch (const OverflowError &) {
            throw fail(QStringLiteral("値が大きすぎます"));
        } catch (const Error &) {
            throw fail(QStringLiteral("数値を入力してください"));
        }
        if (value.sign() < 0)
            throw fail(QStringLiteral("0以上の数値を入力してください"));
        return value;
    };
    const Decimal multiplier = read(wall.multiplier, QStringLiteral("倍率"), false);
    ExtraWallResult result;
    result.counted = CountedMultiplier(multiplier);
    // Strictly less, so a multiplier of exactly 7 is not marked as capped, while 7.5 counts as 7
    // and is.
    result.capped = result.counted < multiplier;
    for (int column = 0; column < kLengthColumns; ++column) {
        const Decimal length = read(wall.lengths[std::size_t(column)],
                                    QStringLiteral("%1の長さ").arg(LengthColumnName(column)), true);
        // Each length is rounded down by itself before any summing: 2.5 x 1.23 = 3.075 gives 3.07.
        result.products[std::size_t(column)] = (result.counted * length).floorTo(2);
    }
    return result;
}

Decimal QuasiCap(const Decimal &required)
{
    // A negative requirement is raised to zero first, so the cap cannot turn negative and reduce
    // the total. For 15.13 the half is 7.565 and the cap 7.56.
    return (larger(required, Decimal()) * Decimal::fromUnits(5, 1)).floorTo(2);
}

Decimal MultiplierCap()
{
    return Decimal::fromInt(7);
}

Decimal CountedMultiplier(const Decimal &multiplier)
{
    return smaller(multiplier, MultiplierCap());
}

QString MultiplierText(const Decimal &multiplier)
{
    const QString text = multiplier.toString();
    // Only whole numbers need the added ".0"; other values already show their decimals.
    return multiplier.decimals() == 0 ? text + QStringLiteral(".0") : text;
}

QString LengthText(const Decimal &length)
{
    return textOf(length);
}

// Lw1 is checked first, then Lw2, then the wind value, and the first wrong one ends the reading.
// The sheet is only read, never written.
Rule2025Values ReadRule2025Values(const FieldStore &sheet, const Rule2025 &rule)
{
    Rule2025Values values;
    values.lw1 = readLwField(rule.lw1, QStringLiteral("１階のLw(cm/㎡)"), "LwEdit1");
    if (rule.lw2.trimmed().isEmpty()) {
        values.oneStorey = true;
        // With an empty Lw2 the value stays zero, which would make the 2F earthquake length zero
        // whatever the area. Hence only a zero floor area is let through.
        if (!fieldDecimal(sheet, QStringLiteral("Edit2")).isZero())
            throw ruleValueError(
                QStringLiteral("２階の床面積があります。２階のLw(cm/㎡)を入力してください"),
                "LwEdit2");
    } else {
        values.lw2 = readLwField(rule.lw2, QStringLiteral("２階のLw(cm/㎡)"), "LwEdit2");
    }
    values.wind = ReadWindCoefficient(rule.windCoefficient);
    return values;
}

void CalcRequiredLength2025(FieldStore &sheet, const Rule2025 &rule)
{
    // Must stay ahead of the first write, since a throw here is what keeps the old results intact.
    const Rule2025Values values = ReadRule2025Values(sheet, rule);

    // Each step reads its fields left to right, then writes its value.
    const Decimal area2 = fieldDecimal(sheet, QStringLiteral("Edit2"));
    // shifted(2) divides by 100 without loss, so the only rounding is the final one: 52.17 x 29 =
    // 1512.93 becomes 15.1293 and is written as 15.13.
    const Decimal e2 =
        writeRounded(sheet, QStringLiteral("Edit5"), (area2 * values.lw2).shifted(2));
    const Decimal area1 = fieldDecimal(sheet, QStringLiteral("Edit3"));
    const Decimal e1 =
        writeRounded(sheet, QStringLiteral("Edit6"), (area1 * values.lw1).shifted(2));
    const Decimal w2s = writeRounded(sheet, QStringLiteral("Edit13"),
                                     fieldDecimal(sheet, QStringLiteral("Edit7")) * values.wind);
    const Decimal w2g = writeRounded(sheet, QStringLiteral("Edit15"),
                                     fieldDecimal(sheet, QStringLiteral("Edit9")) * values.wind);
    const Decimal w1s = writeRounded(sheet, QStringLiteral("Edit14"),
                                     fieldDecimal(sheet, QStringLiteral("Edit8")) * values.wind);
    const Decimal w1g = writeRounded(sheet, QStringLiteral("Edit16"),
                                     fieldDecimal(sheet, QStringLiteral("Edit10")) * values.wind);

    // The rounded values are compared: e2 of 15.13 against a wind length of 15.25 puts 15.25 in
    // both Edit17 and Edit50.
    writeRequired(sheet, e2, w2s, QStringLiteral("Edit17"), QStringLiteral("Edit50"));
    writeRequired(sheet, e2, w2g, QStringLiteral("Edit19"), QStringLiteral("Edit52"));
    writeRequired(sheet, e1, w1s, QStringLiteral("Edit18"), QStringLiteral("Edit51"));
    writeRequired(sheet, e1, w1g, QStringLiteral("Edit20"), QStringLiteral("Edit53"));
}

// Runs in stages: extra walls, sheet rows 1 to 6, required lengths, totals, verdicts. A sheet
// field that cannot be read throws out of its stage and leaves the earlier writes in place.
Existing2025 CalcExistingLength2025(FieldStore &sheet, const Rule2025 &rule,
                                    const std::function<void(const QString &)> &notify)
{
    // The rule's own walls are read first, so that a wrong value there
    // changes nothing on the sheet.
    Existing2025 result;
    for (int i = 0; i < rule.addedTypes.size(); ++i)
        result.addedTypes.append(
            CountExtraWall(rule.addedTypes.at(i), QStringLiteral("追加の壁"), i));
    for (int i = 0; i < rule.quasiWalls.size(); ++i)
        result.quasiWalls.append(
            CountExtraWall(rule.quasiWalls.at(i), QStringLiteral("準耐力壁等"), i));

    std::array<std::array<Decimal, kLengthColumns>, kSheetTypes> products;
    for (int type = 1; type <= 5; ++type) {
        const Decimal &multiplier = sheetMultipliers()[std::size_t(type - 1)];
        for (int column = 0; column < kLengthColumns; ++column) {
            const Decimal length = fieldDecimal(sheet, fields::lengthField(type, column));
            // Rounded down per cell, so the bearing sum adds up the same figures the grid shows:
            // 1.5 x 1.23 = 1.845 counts as 1.84.
            const Decimal p = (multiplier * length).floorTo(2);
            products[std::size_t(type - 1)][std::size_t(column)] = p;
            sheet.setCell(column, type, textOf(p));
        }
    }
    // Type 6 has a typed multiplier and so needs the cap, unlike the fixed ones, which end at 4.
    // It is read once rows 1 to 5 are written.
    const Decimal typeSix = CountedMultiplier(fieldDecimal(sheet, QStringLiteral("Edit54")));
    for (int column = 0; column < kLengthColumns; ++column) {
        const Decimal length = fieldDecimal(sheet, fields::lengthField(6, column));
        const Decimal p = (typeSix * length).floorTo(2);
        products[5][std::size_t(column)] = p;
        sheet.setCell(column, 6, textOf(p));
    }

    std::array<Decimal, kLengthColumns> required;
    // All four are read before any total is written, so an unreadable one leaves every old total
    // standing.
    for (int column = 0; column < kLengthColumns; ++column)
        required[std::size_t(column)] = fieldDecimal(sheet, fields::requiredField(column));

    for (int column = 0; column < kLengthColumns; ++column) {
        const auto c = std::size_t(column);
        Decimal bearing;
        for (int type = 0; type < kSheetTypes; ++type)
            bearing = bearing + products[std::size_t(type)][c];
        // Added types count in full as bearing walls; the half-length cap applies to the
        // quasi-bearing sum alone.
        for (const ExtraWallResult &added : result.addedTypes)
            bearing = bearing + added.products[c];
        Decimal quasi;
        for (const ExtraWallResult &wall : result.quasiWalls)
            quasi = quasi + wall.products[c];
        result.bearing[c] = bearing;
        result.quasiSum[c] = quasi;
        result.quasiCap[c] = QuasiCap(required[c]);
        // With 15.13 required, a quasi sum of 9.00 is cut to 7.56, and a bearing sum of 8.00 then
        // gives a total of 15.56.
        result.quasiCounted[c] = smaller(quasi, result.quasiCap[c]);
        result.total[c] = bearing + result.quasiCounted[c];
        sheet.setText(fields::totalField(column), textOf(result.total[c]));
    }

    // A separate loop, so that all four totals are on the sheet before notify is first called.
    for (int column = 0; column < kLengthColumns; ++column) {
        const auto c = std::size_t(column);
        // A total equal to the requirement is enough: 15.13 against 15.13 is not short, 15.12 is.
        result.isShort[c] = required[c] > result.total[c];
        ReportVerdict(sheet, column, result.isShort[c], notify);
    }
    return result;
}

} // namespace tarvik
