/*
 * Works out a column's N and its joint in Decimal arithmetic, from typed texts to shown texts.
 * CalcNValues runs CalcNValue on each row, which resolves the column above, checks the storey
 * heights, forms A from the multiplier texts and the braces, and looks N up in the joint table.
 * Reasons for refusing a row are wrapped on the way up into an NValueError that carries the row.
 * The code and text functions around this are independent of it and keep no state beyond constant
 * tables.
 */
#include "calc/nvalue.h"

#include <array>

namespace tarvik {

namespace {

// Builds a factor from whole tenths, so tenths(53) is exactly 5.3 and no binary fraction enters
// the arithmetic.
Decimal tenths(int n)
{
    return Decimal::fromUnits(n, 1);
}

// B: the factor of the column's own storey.
const Decimal kBCorner = tenths(8);
const Decimal kBOther = tenths(5);
// L: the weight that holds the column down.
const Decimal kLUpperCorner = tenths(4); // one storey or 2F
const Decimal kLUpperOther = tenths(6);
const Decimal kLGroundCorner = tenths(10); // 1F of two storeys
const Decimal kLGroundOther = tenths(16);

// Above the last joint: 5.3·N kN.
const Decimal kIndividualFactor = tenths(53);

// The highest storey the rule settles.
const Decimal kHighestStorey = tenths(32);

// The correction of a single brace alone on its side, at the column holding
// its top (the foot takes the negative). 15×90 has none.
Decimal singleTopCorrection(BraceSize size)
{
    switch (size) {
    case BraceSize::S30:
    case BraceSize::S45:
        return tenths(5);
    case BraceSize::S90:
        return tenths(20);
    case BraceSize::S15:
    case BraceSize::None:
        break;
    }
    // A default Decimal counts as zero, so adding this result changes nothing.
    return {};
}

struct SizeCode {
    BraceSize size;
    const char *code;
};
// BraceCode and BraceFromCode both search this table, which keeps writing and reading in step. A
// size without an entry would be written with no number in front ("-cross") and could not be read
// back.
constexpr std::array<SizeCode, 4> kSizeCodes{{
    {BraceSize::S15, "15"},
    {BraceSize::S30, "30"},
    {BraceSize::S45, "45"},
    {BraceSize::S90, "90"},
}};

// The size has to be tested as well, because a default Brace has the form Single although no brace
// is there.
bool isSingle(const Brace &b)
{
    return !b.isNone() && b.form == BraceForm::Single;
}

bool isCross(const Brace &b)
{
    return !b.isNone() && b.form == BraceForm::Cross;
}

// Reads a multiplier; empty is no wall (0).
Decimal readMultiplier(const QString &text, const QString &side, int row, const QString &name)
{
    // Blank text has to leave before the conversion, since an empty side is a valid entry and not
    // a wrong number.
    if (text.trimmed().isEmpty())
        return {};
    Decimal value;
    try {
        value = Decimal::fromText(text);
    } catch (const Error &) {
        throw NValueError(row, name,
                          QStringLiteral("%1の壁倍率「%2」は数値ではありません").arg(side, text));
    }
    if (value.sign() < 0)
        throw NValueError(row, name,
                          QStringLiteral("%1の壁倍率「%2」は0以上の数値を入力してください")
                              .arg(side, text));
    return value;
}

// |left − right| plus the brace correction.
Decimal columnA(const NColumn &column, int row)
{
    const Decimal left = readMultiplier(column.left, QStringLiteral("左"), row, column.name);
    const Decimal right = readMultiplier(column.right, QStringLiteral("右"), row, column.name);
    // The correction is added after the absolute difference is taken, so A can fall below zero:
    // equal multipliers with one 30 brace's foot give 0 + (−0.5) = −0.5.
    const Decimal difference = left >= right ? left - right : right - left;
    try {
        return difference + BraceCorrection(column.leftBrace, column.rightBrace);
    } catch (const GeneralError &error) {
        // BraceCorrection knows no row and throws the bare reason; the row and the column's name
        // are added here.
        throw NValueError(row, column.name, error.message());
    }
}

// Blank and unreadable heights both come back as nullopt, which checkHeight takes as no objection.
std::optional<Decimal> heightOf(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    try {
        return Decimal::fromText(text);
    } catch (const Error &) {
        return std::nullopt; // the building page reports it
    }
}

void checkHeight(const QString &text, const QString &storey, int row, const QString &name)
{
    const std::optional<Decimal> height = heightOf(text);
    // The limit itself is allowed: 3.2 passes and 3.21 is refused.
    if (height && *height > kHighestStorey)
        throw NValueError(row, name,
                          QStringLiteral("%1の階高 %2 m は3.2 mを超えます。階高3.2 m超の"
                                         "補正は定まっていないため計算できません")
                              .arg(storey, height->toString()));
}

// Returns the index of the row named as the column above, or -1 when none is named. Names are
// compared without surrounding blanks.
int aboveRow(const QList<NColumn> &columns, int row)
{
    const NColumn &column = columns.at(row);
    const QString above = column.above.trimmed();
    if (above.isEmpty())
        return -1;
    if (column.storey != NStorey::Ground)
        throw NValueError(row, column.name,
                          QStringLiteral("上階の柱は1階の柱にだけ指定できます"));
    // The search goes on after a match so that a second row of the same name is noticed.
    // Duplicates are refused whatever their storeys, even if one of them is a 2F row.
    int found = -1;
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).name.trimmed() != above)
            continue;
        if (found >= 0)
            throw NValueError(row, column.name,
                              QStringLiteral("上階の柱「%1」が複数の行にあります").arg(above));
        found = i;
    }
    if (found < 0)
        throw NValueError(row, column.name,
                          QStringLiteral("上階の柱「%1」が表にありません").arg(above));
    // This also refuses a 1F column that names itself, as its own row takes part in the search.
    if (columns.at(found).storey != NStorey::Upper)
        throw NValueError(row, column.name,
                          QStringLiteral("上階の柱「%1」は2階の柱ではありません").arg(above));
    return found;
}

// Two decimals, or one, rounded half away from zero.
QString fixedText(const Decimal &value, int digits)
{
    // Half a unit of the last shown decimal: 0.005 for two digits. Moving the value away from zero
    // by this much and then cutting toward zero rounds halves outward: 0.125 becomes 0.130 and
    // shows 0.13, −0.125 shows −0.13.
    const Decimal half = Decimal::fromUnits(5, digits + 1);
    const Decimal rounded =
        value.sign() < 0 ? (value - half).ceilTo(digits) : (value + half).floorTo(digits);
    QString text = rounded.toString();
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    // Pads to the fixed number of decimals. With two digits "1.5" becomes "1.50", and "2" first
    // gets its point and then ends as "2.00".
    int point = int(text.indexOf(QLatin1Char('.')));
    if (point < 0) {
        text += QLatin1Char('.');
        point = int(text.size()) - 1;
    }
    while (text.size() - point - 1 < digits)
        text += QLatin1Char('0');
    return text;
}

} // namespace

QString BraceCode(const Brace &brace)
{
    if (brace.isNone())
        return {};
    QString code;
    for (const SizeCode &s : kSizeCodes)
        if (s.size == brace.size)
            code = QLatin1String(s.code);
    // A cross has no end in its code, so the end field is not kept; BraceFromCode leaves it at
    // Top.
    if (brace.form == BraceForm::Cross)
        return code + QStringLiteral("-cross");
    return code + (brace.end == BraceEnd::Top ? QStringLiteral("-single-top")
                                              : QStringLiteral("-single-foot"));
}

// Blank text is a successful answer, a Brace with size None, and must not be confused with
// nullopt. Upper and lower case count as different here.
std::optional<Brace> BraceFromCode(const QString &code)
{
    const QString text = code.trimmed();
    if (text.isEmpty())
        return Brace{};
    const QStringList parts = text.split(QLatin1Char('-'));
    Brace brace;
    for (const SizeCode &s : kSizeCodes)
        if (parts.first() == QLatin1String(s.code))
            brace.size = s.size;
    if (brace.isNone())
        return std::nullopt;
    if (parts.size() == 2 && parts.at(1) == QLatin1String("cross")) {
        brace.form = BraceForm::Cross;
        return brace;
    }
    if (parts.size() == 3 && parts.at(1) == QLatin1String("single")) {
        // The defaults of Brace are already Single and Top, so this code needs nothing more set.
        if (parts.at(2) == QLatin1String("top"))
            return brace;
        if (parts.at(2) == QLatin1String("foot")) {
            brace.end = BraceEnd::Foot;
            return brace;
        }
    }
    return std::nullopt;
}

QString StoreyCode(NStorey storey)
{
    switch (storey) {
    case NStorey::Ground:
        return QStringLiteral("1F");
    case NStorey::Upper:
        return QStringLiteral("2F");
    case NStorey::Single:
        break;
    }
    return QStringLiteral("1");
}

std::optional<NStorey> StoreyFromCode(const QString &code)
{
    const QString text = code.trimmed();
    // Compares with what StoreyCode writes, so the two cannot drift apart. Whole texts are
    // compared, which keeps "1" distinct from "1F"; a new storey has to be added to this list.
    for (NStorey storey : {NStorey::Ground, NStorey::Upper, NStorey::Single})
        if (text.compare(StoreyCode(storey), Qt::CaseInsensitive) == 0)
            return storey;
    return std::nullopt;
}

QString StoreyLabel(NStorey storey)
{
    switch (storey) {
    case NStorey::Ground:
        return QStringLiteral("1階");
    case NStorey::Upper:
        return QStringLiteral("2階");
    case NStorey::Single:
        break;
    }
    return QStringLiteral("平屋");
}

const QList<JointRow> &JointTable()
{
    // The rows must stay in ascending order of the upper limit, because JointFor takes the first
    // row that fits.
    static const QList<JointRow> table{
        {Joint::I, u"い", Decimal(), Decimal(), u"金物なし"},
        {Joint::Ro, u"ろ", Decimal::fromUnits(65, 2), tenths(34), u"長ほぞ差し込み栓打ち又はCP-L"},
        {Joint::Ha, u"は", tenths(10), tenths(51), u"CP-T又はVP"},
        {Joint::Ni, u"に", tenths(14), tenths(75), u"羽子板ボルト又は短ざく金物"},
        {Joint::Ho, u"ほ", tenths(16), tenths(85),
         u"羽子板ボルト又は短ざく金物（スクリュー釘併用）"},
        {Joint::He, u"へ", tenths(18), tenths(100), u"ホールダウン金物 10kN"},
        {Joint::To, u"と", tenths(28), tenths(150), u"ホールダウン金物 15kN"},
        {Joint::Chi, u"ち", tenths(37), tenths(200), u"ホールダウン金物 20kN"},
        {Joint::Ri, u"り", tenths(47), tenths(250), u"ホールダウン金物 25kN"},
        {Joint::Nu, u"ぬ", tenths(56), tenths(300), u"ホールダウン金物 15kN×2"},
    };
    return table;
}

// The limits are inclusive: 1.4 still takes (に) and 1.41 moves on to (ほ). Zero and negative values
// stop at the first row.
Joint JointFor(const Decimal &n)
{
    for (const JointRow &row : JointTable())
        if (n <= row.upper)
            return row.joint;
    return Joint::Individual;
}

const JointRow &RowOf(Joint joint)
{
    for (const JointRow &row : JointTable())
        if (row.joint == joint)
            return row;
    // A joint without a row, such as Individual, would get the values of (ぬ) here, so callers test
    // for Individual first.
    return JointTable().constLast();
}

Decimal IndividualKN(const Decimal &n)
{
    return kIndividualFactor * n;
}

QString IndividualText()
{
    return QStringLiteral("5.3×N kN 個別検討");
}

// The 0-based row is shown counted from 1. The bare reason is kept beside the full message so that
// CalcNValue can put it into another error without a second prefix.
NValueError::NValueError(int row, const QString &name, const QString &reason)
    : Error(QStringLiteral("N値計算 %1行目「%2」: %3").arg(row + 1).arg(name, reason)),
      row_(row), reason_(reason)
{
}

Decimal BraceCorrection(const Brace &left, const Brace &right)
{
    if (left.isNone() || right.isNone()) {
        // One side only: a single brace's top adds, its foot takes away;
        // 15×90 and たすき掛け count nothing.
        const Brace &brace = left.isNone() ? right : left;
        // With no brace on either side the chosen one is also none, and the correction is 0.
        if (!isSingle(brace))
            return {};
        const Decimal top = singleTopCorrection(brace.size);
        return brace.end == BraceEnd::Top ? top : Decimal() - top;
    }
    // The ends are compared before the sizes matter, so a 15 brace's top against a 30 brace's foot
    // is refused too, although 15 has no correction. For two tops, 30 and 90 give 0.5 + 2.0 = 2.5.
    if (isSingle(left) && isSingle(right)) {
        if (left.end != right.end)
            throw GeneralError(QStringLiteral(
                "一方の筋かいの上端と他方の筋かいの下端が取り付く柱の補正は定まっていないため"
                "計算できません"));
        if (left.end == BraceEnd::Foot)
            return {}; // both feet
        // Both tops: the sum of the one-sided values (15×90 counts 0).
        return singleTopCorrection(left.size) + singleTopCorrection(right.size);
    }
    if (isCross(left) && isCross(right))
        return {}; // each side counts 0 alone
    // A single brace on one side, たすき掛け on the other: the single brace's
    // value at its top, nothing at its foot.
    const Brace &single = isSingle(left) ? left : right;
    return single.end == BraceEnd::Top ? singleTopCorrection(single.size) : Decimal();
}

// The row must be a valid index into columns. A 1F corner column with A1 2.5 under a 2F corner
// column with A2 2.5 gives 2.5·0.8 − 1.0 = 1.0, then 1.0 + 2.5·0.8 = 3.0, which takes (ち) and 20
// kN.
NValueResult CalcNValue(const QList<NColumn> &columns, int row, const StoreyHeights &heights)
{
    const NColumn &column = columns.at(row);
    const bool ground = column.storey == NStorey::Ground;
    NValueResult result;
    result.aboveRow = aboveRow(columns, row);
    switch (column.storey) {
    case NStorey::Ground:
        checkHeight(heights.ground, QStringLiteral("1階"), row, column.name);
        // The 2F height concerns a 1F column only when a 2F column's share enters its N.
        if (result.aboveRow >= 0)
            checkHeight(heights.upper, QStringLiteral("2階"), row, column.name);
        break;
    case NStorey::Upper:
        checkHeight(heights.upper, QStringLiteral("2階"), row, column.name);
        break;
    case NStorey::Single:
        checkHeight(heights.ground, QStringLiteral("平屋"), row, column.name);
        break;
    }

    result.a1 = columnA(column, row);
    result.b1 = column.corner ? kBCorner : kBOther;
    if (ground)
        result.l = column.corner ? kLGroundCorner : kLGroundOther;
    else
        result.l = column.corner ? kLUpperCorner : kLUpperOther;
    result.n = result.a1 * result.b1 - result.l;
    if (ground) {
        result.a2 = Decimal();
        if (result.aboveRow >= 0) {
            const NColumn &above = columns.at(result.aboveRow);
            try {
                result.a2 = columnA(above, result.aboveRow);
            } catch (const NValueError &error) {
                // columnA has named the row of the 2F column. The error is thrown again for the
                // row being calculated, with the other column's name moved into the reason.
                throw NValueError(row, column.name,
                                  QStringLiteral("上階の柱「%1」: %2").arg(above.name, error.reason()));
            }
            result.b2 = above.corner ? kBCorner : kBOther;
            result.n = result.n + *result.a2 * *result.b2;
        }
    }
    result.joint = JointFor(result.n);
    result.kN = result.joint == Joint::Individual ? IndividualKN(result.n)
                                                  : RowOf(result.joint).kN;
    return result;
}

QList<NValueResult> CalcNValues(const QList<NColumn> &columns, const StoreyHeights &heights)
{
    QList<NValueResult> results;
    for (int row = 0; row < columns.size(); ++row)
        results.append(CalcNValue(columns, row, heights));
    return results;
}

QString NValueText(const Decimal &value)
{
    return fixedText(value, 2);
}

QString FactorText(const Decimal &value)
{
    return fixedText(value, 1);
}

QString JointSymbolText(Joint joint)
{
    if (joint == Joint::Individual)
        return {};
    return QStringLiteral("(%1)").arg(QString::fromUtf16(RowOf(joint).symbol));
}

QString JointDescription(const NValueResult &result)
{
    if (result.joint == Joint::Individual)
        return IndividualText();
    return QString::fromUtf16(RowOf(result.joint).description);
}

// An individual strength is rounded up so that the text never falls below the exact value: N =
// 5.61 gives 29.733, shown as "29.74". The result itself keeps the exact number.
QString KNText(const NValueResult &result)
{
    if (result.joint == Joint::Individual)
        return result.kN.ceilTo(2).toString();
    return result.kN.toString();
}

} // namespace tarvik
