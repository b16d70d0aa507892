/*
 * Judges each storey and direction by comparing the two rows of a pair. CheckSidePortions reads
 * the grid's expressions, writes the computed columns into a copy and hands both b/a values of a
 * pair to judge; StoredSidePortions reaches the same verdict from the texts already stored. Ratios
 * and limits are compared as whole hundredths in qint64, which keeps them exact.
 * InferFilledCoefficients has to run before a check on entries whose coefficient origin is not
 * known, because the check refills or keeps a coefficient by that flag.
 */
#include "calc/sideportion.h"

#include "calc/expression.h"
#include "calc/numbers.h"

#include <optional>

namespace tarvik {

namespace {

// Indexed by grid row. Pair p holds rows 2p and 2p + 1, so this order has to agree with the
// storeys and directions set in emptyResult.
const char *const kRowLabels[kSidePortionRows] = {"1F X1", "1F X2", "2F X1", "2F X2",
                                                  "1F Y1", "1F Y2", "2F Y1", "2F Y2"};

// Blank means empty or made up of ASCII spaces, tabs and ideographic spaces (U+3000), which
// Japanese input methods type.
bool isBlank(const QString &text)
{
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QChar(0x3000))
            return false;
    return true;
}

// The name a row's column goes by in an error.
QString columnName(int column)
{
    switch (column) {
    case kSideArea: return QStringLiteral("側端部の面積");
    case kSideCoefficient: return QStringLiteral("係数");
    case kSideRequired: return QStringLiteral("(a)必要壁量");
    case kSideExisting: return QStringLiteral("(b)存在壁量");
    case kSideRatio: return QStringLiteral("b/a");
    default: return QStringLiteral("1以上");
    }
}

// Throws in every case; [[noreturn]] lets a caller such as hundredthsOf end in a catch block
// without returning a value.
[[noreturn]] void fail(int row, int column, const QString &text)
{
    throw SidePortionError(SidePortionRowLabel(row) + QLatin1Char(' ') + columnName(column) +
                           QStringLiteral(": ") + text);
}

// A cell's value cut to 0.01, in hundredths.
qint64 hundredthsOf(const QString &text, int row, int column)
{
    // The expression's error is turned into one that names the row and column. storedHundredths
    // does the same reading but gives no value instead of throwing.
    try {
        return TruncatedHundredths(ReadExpression(text));
    } catch (const ExpressionError &error) {
        fail(row, column, error.text());
    }
}

// floor(numerator * 100 / denominator) for non-negative values.
qint64 ratioHundredths(qint64 numerator, qint64 denominator)
{
    // The product is formed in 128 bits so that it cannot overflow. For 10.92 over 7.20, 1092 *
    // 100 / 720 gives 151, shown as 1.51. The denominator must not be zero: judge and
    // CheckSidePortions test that first.
    return qint64((__int128(numerator) * 100) / denominator);
}

// A pair's verdict from the two b/a values in hundredths.
void judge(SidePortionPair &pair, qint64 first, qint64 second)
{
    pair.checked = true;
    const qint64 smaller = qMin(first, second);
    const qint64 larger = qMax(first, second);
    // With both values zero there is nothing to divide by: the pair counts as checked and
    // insufficient, without a ratio.
    if (larger == 0) {
        pair.hasRatio = false;
        pair.ratio.clear();
        pair.ok = false;
        return;
    }
    const qint64 ratio = ratioHundredths(smaller, larger);
    pair.hasRatio = true;
    pair.ratio = HundredthsText(ratio);
    // The limits are in hundredths. 0.42 against 1.00 gives 42 and fails; 0.30 against 0.60 gives
    // exactly 50 and passes; 1.51 against 1.01 passes by the first condition whatever the ratio. A
    // b/a of exactly 1.00 does not exceed 1.
    pair.ok = (first > 100 && second > 100) || ratio >= 50;
}

// ceil(area x coefficient) in hundredths, exactly; area in hundredths.
// Empty when the value is out of the sheet's range.
std::optional<qint64> roundedUpHundredths(qint64 area, const Fraction &coefficient)
{
    __int128 numerator = __int128(area) * coefficient.numerator;
    __int128 denominator = coefficient.denominator;
    // The sign is moved to the numerator so that the test below can tell positive values from
    // negative ones.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    // Division cuts toward zero, which is already the ceiling for a negative value; only a
    // positive one with a remainder goes up. An area of 24.84 with 29/100 gives 72036 / 100, so
    // 720 becomes 721, or 7.21.
    __int128 quotient = numerator / denominator;
    if (numerator % denominator != 0 && numerator > 0)
        ++quotient;
    // Up to 2^52 a whole number is held exactly by a double, which the caller converts to, and the
    // cast to qint64 cannot overflow.
    if (quotient > __int128(1) << 52 || quotient < -(__int128(1) << 52))
        return std::nullopt;
    return qint64(quotient);
}

SidePortionResult emptyResult(const SidePortionGrid &grid)
{
    SidePortionResult result;
    result.grid = grid;
    // Pairs 0 to 3 become 1F X, 2F X, 1F Y and 2F Y. They are named even when they are not
    // checked.
    for (int p = 0; p < kSidePortionPairs; ++p) {
        result.pairs[p].storey = p % 2 == 0 ? 1 : 2;
        result.pairs[p].span = p < 2;
    }
    return result;
}

std::optional<Fraction> valueOf(const QString &text)
{
    try {
        return ReadExpression(text);
    } catch (const ExpressionError &) {
        return std::nullopt;
    }
}

// Both are reduced, so equal values have equal terms.
bool sameValue(const Fraction &a, const Fraction &b)
{
    return a.numerator == b.numerator && a.denominator == b.denominator;
}

std::optional<qint64> storedHundredths(const QString &text)
{
    try {
        return TruncatedHundredths(ReadExpression(text));
    } catch (const ExpressionError &) {
        return std::nullopt;
    }
}

QString storedValue(const QString &text)
{
    const std::optional<qint64> value = storedHundredths(text);
    return value ? HundredthsText(*value) : QString();
}

} // namespace

bool SidePortionGrid::hasEntries() const
{
    for (const auto &row : cells)
        for (const QString &cell : row)
            if (!isBlank(cell))
                return true;
    return false;
}

bool SidePortionGrid::rowFilled(int row) const
{
    // The coefficient and the columns written by an earlier check do not count, so a row whose
    // area and (b) were cleared is passed over even though those texts remain.
    return !isBlank(cells[row][kSideArea]) || !isBlank(cells[row][kSideExisting]);
}

QString SidePortionRowLabel(int row)
{
    return QLatin1String(kRowLabels[row]);
}

QString SidePortionPair::verdict() const
{
    return ok ? QStringLiteral("ＯＫ") : QStringLiteral("ＮＧ");
}

QString SidePortionPair::coefficientNote() const
{
    // Typed coefficients are collected by CheckSidePortions; results from StoredSidePortions
    // therefore carry no note.
    if (typedCoefficients.isEmpty())
        return {};
    return QStringLiteral("（入力した係数で計算: ") + typedCoefficients.join(QStringLiteral("、")) +
           QStringLiteral("。基準の係数は ") + ruleCoefficient.trimmed() + QStringLiteral("）");
}

QString SidePortionPair::message() const
{
    // The ratio is left out together with its space when both b/a were zero, and the verdict
    // follows directly.
    return QStringLiteral("%1階%2方向の壁率比 ")
               .arg(storey)
               .arg(span ? QStringLiteral("張り間") : QStringLiteral("桁行き")) +
           (hasRatio ? ratio + QLatin1Char(' ') : QString()) + verdict() + coefficientNote();
}

QString SidePortionPair::line() const
{
    return QStringLiteral("%1階%2方向 壁率比 ")
               .arg(storey)
               .arg(span ? QStringLiteral("張り間") : QStringLiteral("桁行き")) +
           (hasRatio ? ratio + QLatin1Char(' ') : QString()) + verdict() + coefficientNote();
}

bool SidePortionResult::anyChecked() const
{
    for (const SidePortionPair &pair : pairs)
        if (pair.checked)
            return true;
    return false;
}

bool SidePortionResult::anyShort() const
{
    // A pair that was not checked is neither sufficient nor short, so its default ok of false must
    // not count here.
    for (const SidePortionPair &pair : pairs)
        if (pair.checked && !pair.ok)
            return true;
    return false;
}

QString SidePortionResult::notice() const
{
    QStringList messages;
    for (const SidePortionPair &pair : pairs)
        if (pair.checked)
            messages << pair.message();
    return messages.join(QLatin1Char('\n'));
}

SidePortionResult CheckSidePortions(const SidePortionGrid &grid, const QString &coefficient1F,
                                    const QString &coefficient2F, SideRequiredRounding rounding)
{
    // All writing goes into this copy. When a later row throws, the copy is dropped and the
    // caller's grid is untouched.
    SidePortionResult result = emptyResult(grid);
    for (int p = 0; p < kSidePortionPairs; ++p) {
        const int first = 2 * p;
        const bool filled[2] = {grid.rowFilled(first), grid.rowFilled(first + 1)};
        if (!filled[0] && !filled[1])
            continue;
        // The verdict compares two rows, so a pair with one of them empty is refused; the error
        // names the empty row.
        for (int i = 0; i < 2; ++i)
            if (!filled[i])
                throw SidePortionError(SidePortionRowLabel(first + i) +
                                       QStringLiteral(": 入力がありません"));

        qint64 ratios[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            const int row = first + i;
            auto &cells = result.grid.cells[row];
            SidePortionRow &values = result.rows[row];

            const qint64 area = hundredthsOf(cells[kSideArea], row, kSideArea);
            const QString &ruleCoefficient =
                result.pairs[p].storey == 1 ? coefficient1F : coefficient2F;
            // A reference into the result's grid: setting it records the coefficient as filled
            // there, so the next check replaces it if the rule's coefficient has changed.
            bool &filledByCheck = result.grid.coefficientFilled[row];
            if (isBlank(cells[kSideCoefficient]) || filledByCheck) {
                cells[kSideCoefficient] = ruleCoefficient;
                filledByCheck = true;
            }
            Fraction coefficient;
            try {
                coefficient = ReadExpression(cells[kSideCoefficient]);
            } catch (const ExpressionError &error) {
                fail(row, kSideCoefficient, error.text());
            }
            values.ruleCoefficient = ruleCoefficient;
            if (!filledByCheck) {
                // Values are compared and not texts, so a typed 0.290 does not differ from 0.29.
                // When the rule's text has no value, nothing is marked.
                const std::optional<Fraction> rule = valueOf(ruleCoefficient);
                values.coefficientDiffers = rule && !sameValue(*rule, coefficient);
                if (values.coefficientDiffers) {
                    result.pairs[p].typedCoefficients
                        << SidePortionRowLabel(row) + QLatin1Char(' ') +
                               cells[kSideCoefficient].trimmed();
                    result.pairs[p].ruleCoefficient = ruleCoefficient;
                }
            }
            double required = 0;
            // Truncate turns the 7.2036 of 24.84 x 0.29 into 7.20 where Up gives 7.21.
            if (rounding == SideRequiredRounding::Up) {
                const std::optional<qint64> up = roundedUpHundredths(area, coefficient);
                if (!up)
                    fail(row, kSideRequired,
                         ExpressionError(ExpressionError::Kind::TooLarge).text());
                required = double(*up) / 100;
            } else {
                try {
                    required = MulTrunc2(double(area) / 100,
                                         double(static_cast<long double>(coefficient.numerator) /
                                                coefficient.denominator));
                } catch (const Error &) {
                    fail(row, kSideRequired,
                         ExpressionError(ExpressionError::Kind::TooLarge).text());
                }
            }
            const QString requiredText = NumberText(required);
            // The number is read back from its text, so b/a is formed from the (a) that is shown
            // and not from the double behind it.
            const qint64 requiredShown = hundredthsOf(requiredText, row, kSideRequired);
            // Guards the division below. An area of 0.01 with 0.29 is cut to 0 and ends here,
            // while rounding up makes it 0.01 and goes on.
            if (requiredShown == 0)
                fail(row, kSideRequired, QStringLiteral("0です"));
            const qint64 existing = hundredthsOf(cells[kSideExisting], row, kSideExisting);
            ratios[i] = ratioHundredths(existing, requiredShown);

            cells[kSideRequired] = requiredText;
            cells[kSideRatio] = HundredthsText(ratios[i]);
            // The mark is taken from the ratio after it is cut: 7.25 over 7.20 comes to 100
            // hundredths and gets "×".
            cells[kSideMark] = ratios[i] > 100 ? QStringLiteral("○") : QStringLiteral("×");

            values.filled = true;
            values.area = HundredthsText(area);
            values.coefficient = cells[kSideCoefficient];
            values.required = requiredText;
            values.existing = HundredthsText(existing);
            values.ratio = cells[kSideRatio];
            values.mark = cells[kSideMark];
        }
        judge(result.pairs[p], ratios[0], ratios[1]);
    }
    return result;
}

SidePortionResult StoredSidePortions(const SidePortionGrid &grid)
{
    SidePortionResult result = emptyResult(grid);
    for (int p = 0; p < kSidePortionPairs; ++p) {
        const int first = 2 * p;
        // Unlike in the check, one filled row is enough to go on: its values are shown, and the
        // pair stays unchecked because the other row has no ratio.
        if (!grid.rowFilled(first) && !grid.rowFilled(first + 1))
            continue;
        std::optional<qint64> ratios[2];
        for (int i = 0; i < 2; ++i) {
            const int row = first + i;
            const auto &cells = grid.cells[row];
            SidePortionRow &values = result.rows[row];
            values.filled = grid.rowFilled(row);
            if (!values.filled)
                continue;
            values.area = storedValue(cells[kSideArea]);
            values.coefficient = cells[kSideCoefficient];
            values.required = cells[kSideRequired];
            values.existing = storedValue(cells[kSideExisting]);
            values.ratio = cells[kSideRatio];
            values.mark = cells[kSideMark];
            ratios[i] = storedHundredths(cells[kSideRatio]);
        }
        // The verdict follows the stored b/a, even where the stored area or (b) would give another
        // one.
        if (ratios[0] && ratios[1])
            judge(result.pairs[p], *ratios[0], *ratios[1]);
    }
    return result;
}

void InferFilledCoefficients(SidePortionGrid &grid, const QString &sheetCoefficient1F,
                             const QString &sheetCoefficient2F)
{
    // A second call changes nothing, because the first one sets this flag at its end.
    if (grid.coefficientFilledKnown)
        return;
    const std::optional<Fraction> sheet[2] = {valueOf(sheetCoefficient1F),
                                              valueOf(sheetCoefficient2F)};
    for (int row = 0; row < kSidePortionRows; ++row) {
        // Rows 0, 1, 4 and 5 give index 0, the 1F; rows 2, 3, 6 and 7 give index 1, the 2F.
        const std::optional<Fraction> &storey = sheet[(row / 2) % 2];
        const std::optional<Fraction> typed = valueOf(grid.cells[row][kSideCoefficient]);
        // If either text has no value the coefficient counts as typed, and the check then keeps it
        // unless it is blank.
        grid.coefficientFilled[row] = storey && typed && sameValue(*storey, *typed);
    }
    grid.coefficientFilledKnown = true;
}

} // namespace tarvik
