/*
 * Composes the text checklist from top to bottom: first the cells that depend on the rule in
 * force, then banner and tables as one list, last the lines that only the 2025 rule adds. Sheet
 * texts are set between fixed pieces of ruling without padding, so the columns stay straight only
 * while each text has its expected width. The helpers each return a stretch of one line; the head,
 * the side-portion rows and the 2025 cells come from other report functions.
 */
#include "report/checklisttext.h"

#include "report/checklistheader.h"
#include "report/rule2025report.h"
#include "report/sideportiontable.h"
#include "sheet/fieldstore.h"
#include "sheet/project.h"
#include "sheet/sheetfields.h"

namespace tarvik {

namespace {

// The labels of wall types 1 to 5, each ending in the space before the first
// value; type 6 is named by ComboBox2.
const QString kWallLabels[5] = {
    QStringLiteral("|１）土塗り壁又は木ずりを柱の片側 に    |0.5| "),
    QStringLiteral("|２）3.0cmx9.0cmの筋かいを打ち付けたもの|1.5| "),
    QStringLiteral("|３）4.5cmx9.0cmの筋かいを打ち付けたもの|2.0| "),
    QStringLiteral("|４）(２) の筋かいをタスキに入れたもの  |3.0| "),
    QStringLiteral("|５）３）の筋かいをタスキに入れたもの   |4.0| "),
};

// The eight values of a wall type (the four lengths laid, then its row of
// StrGrid1), each a cell of " value|" after the label's closing space.
QString wallValues(const FieldStore &sheet, int wallType)
{
    // The joiner closes one cell and opens the next with its space. Eight texts of five bytes make
    // 8×5 + 7×2 + 1 = 55 bytes, which with a label of 46 gives the width of 101.
    QStringList values;
    for (int column = 0; column < fields::kGridColumns; ++column)
        values << sheet.text(fields::lengthField(wallType, column));
    // The wall type is also the grid's row, but the column comes first here and second in
    // lengthField: type 3 reads cells (0, 3) to (3, 3).
    for (int column = 0; column < fields::kGridColumns; ++column)
        values << sheet.cell(column, wallType);
    return values.join(QStringLiteral("| ")) + QLatin1Char('|');
}

// A storey's line of the required-length table: the floor area, the earthquake
// length, the projected areas, the wind lengths and the required lengths, with
// the coefficients fixed whatever the roof type.
QString storeyLine(const FieldStore &sheet, const QString &storey, const QString &coefficients,
                   const QString &wind, const int (&edits)[8])
{
    // edits holds field numbers, not values: with kUpper, value(0) reads Edit2 and value(7) reads
    // Edit19.
    const auto value = [&](int i) { return sheet.text(QStringLiteral("Edit%1").arg(edits[i])); };
    // The line comes to 101 bytes when storey takes 4, coefficients 20 with its inner bar, wind 6
    // and each value 5. Any other width pushes the bars after it out of line with storeyBorder.
    return QStringLiteral("| ") + storey + QStringLiteral(" |    ") + value(0) +
           QStringLiteral("  |") + coefficients + QStringLiteral("|  ") + value(1) +
           QStringLiteral(" |") + value(2) + QStringLiteral(" |") + value(3) +
           QStringLiteral(" |") + wind + QStringLiteral("|") + value(4) + QStringLiteral(" |") +
           value(5) + QStringLiteral(" | ") + value(6) + QStringLiteral(" | ") + value(7) +
           QStringLiteral(" |");
}

} // namespace

// The list below gives 62 lines under either rule, because an empty string holds the place of the
// rule's name under the older one. A line's index in the result is therefore fixed only without a
// head and without the 2025 additions.
QStringList ChecklistLines(const Project &project)
{
    const FieldStore &sheet = project.sheet;
    const SidePortionResult *sidePortions = &project.sidePortions;
    const ProjectDetails *details = &project.details;
    const ProjectRule *rule = &project.rule;
    const bool since2025 = rule && rule->since2025();
    // Under the older rule the report is a default-made object that is never read: each use below
    // sits behind the same since2025 test, and a new use needs it too.
    const Rule2025Report report =
        since2025 ? MakeRule2025Report(sheet, rule->values) : Rule2025Report();
    // The text has to fill two cells and the bar between them: 10 + 1 + 9 = 20 bytes, as in
    // storeyBorder.
    const QString coefficients2 = since2025
                                      ? Rule2025CoefficientCells(report.lw2, report.coefficient2)
                                      : QStringLiteral("    0.21  |   0.15  ");
    const QString coefficients1 = since2025
                                      ? Rule2025CoefficientCells(report.lw1, report.coefficient1)
                                      : QStringLiteral("    0.33  |   0.29  ");
    // One cell of six bytes, shared by both storeys, while the coefficients differ by storey.
    const QString wind = since2025 ? Rule2025WindCell(report.wind) : QStringLiteral(" 0.50 ");

    // The lines repeated in the tables.
    // clang-format off
    const QString rowBorder     = QStringLiteral("+---------------------------------------+---+------+------+------+------+------+------+------+------+");
    const QString storeyBorder  = QStringLiteral("+------+-----------+----------+---------+--------+------+------+------+------+------+-------+-------+");
    const QString ratioBottom   = QStringLiteral("+--+--+----------------------+------+----------+-----+-------------------+------+-----+------+------+");
    // The rules of a wall-ratio line after its storey cell.
    const QString ratioHalfRule = QStringLiteral(      "+ ---------------------+------+----------+-----+-------------------+------+-----+------+------+");
    // Both partial rules are 95 bytes long, leaving 6 for the piece put in front: "|り|1F" is 1 + 2
    // + 1 + 2.
    const QString ratioRule     = QStringLiteral(      "+----------------------+------+----------+-----+-------------------+------+-----+------+------+");
    // clang-format on
    // A wall-ratio row (0..7) after its direction cell: blank, or the
    // side-portion entries.
    const auto ratioRow = [&](const char *directionCell, int row) {
        // Rows 0 to 3 are the 張り間 direction and 4 to 7 the けた行 direction, each with two rows for
        // 1F and then two for 2F. Row 5 is thus the second half of 1F in the けた行 direction.
        return SidePortionTextLine(QString::fromUtf8(directionCell), sidePortions, row);
    };

    // The totals stand under the last four value columns; the form leaves the laid lengths without
    // one.
    QStringList totals;
    for (int column = 0; column < fields::kGridColumns; ++column)
        totals << sheet.text(fields::totalField(column));
    // Field numbers in the order storeyLine reads them. Each ground-storey number is the upper one
    // plus 1, as Edit13 and Edit14 for the first wind length.
    static constexpr int kUpper[8] = {2, 5, 7, 9, 13, 15, 17, 19};
    static constexpr int kGround[8] = {3, 6, 8, 10, 14, 16, 18, 20};

    // The form is appended after whatever head comes back, so the place of Table 3 varies and is
    // looked up by its title further down.
    QStringList lines =
        details ? ChecklistHeaderLines(*details, sheet, sidePortions) : QStringList();
    // clang-format off
    lines << QStringList{
        // Banner.
        QStringLiteral("***************************************************"),
        QStringLiteral("************ 構 造 チ ェ ッ ク リ ス ト ***********"),
        QStringLiteral("***************************************************"),
        since2025 ? kRule2025Name : QString(),

        // Table 1: frame lengths by wall type.
        QStringLiteral("\t表－１ （  軸  組  長  さ  算  出  表  )"),
        QStringLiteral("+---------------------------------------+---+---------------------------+---------------------------+"),
        QStringLiteral("|                                       | 倍|  当 該 軸 組 長 さ (ｍ)   |      軸 組 長 さ（ｍ）    |"),
        QStringLiteral("|                                       |   +-------------+-------------+-------------+-------------+"),
        QStringLiteral("|                                       |   |   張り間    |   けた行    |   張り間    |    けた行   |"),
        QStringLiteral("|                                       |   +------+------+------+------+------+------+------+------+"),
        QStringLiteral("|   軸 組 の 種 類                      | 率| ２階 | １階 | ２階 |  1階 | ２階 | １階 | ２階 | １階 |"),
        rowBorder,
        kWallLabels[0] + wallValues(sheet, 1),
        QStringLiteral("|    打ち付けたもの                     |   |      |      |      |      |      |      |      |      |"),
        rowBorder,
        kWallLabels[1] + wallValues(sheet, 2),
        rowBorder,
        kWallLabels[2] + wallValues(sheet, 3),
        rowBorder,
        kWallLabels[3] + wallValues(sheet, 4),
        rowBorder,
        kWallLabels[4] + wallValues(sheet, 5),
        rowBorder,
        QStringLiteral("|６）") + sheet.comboText() + QStringLiteral("                       |") +
            sheet.text(QStringLiteral("Edit54")) + QStringLiteral("| ") + wallValues(sheet, 6),
        rowBorder,
        QStringLiteral("|  合      計                                                           | ") +
            totals.join(QStringLiteral("| ")) + QLatin1Char('|'),
        QStringLiteral("+----------------------------------------------------------------+------+------+------+------+------+"),
        QStringLiteral(" "),

        // Table 2: required frame lengths by storey.
        QStringLiteral("表ー２（ 必 要 軸 組 長 さ 算 出 表 ）"),
        QStringLiteral("+------------------------------------------------+--------------------------------------------------+"),
        QStringLiteral("|               地  震  力  に  対  し  て       |    風  圧  力  に  対  し  て    |               |"),
        QStringLiteral("+------+-----------+--------------------+--------+-------------+------+-------------+               |"),
        QStringLiteral("|      |           |    係数(m／㎡)     |        |壁の見付面積 |      | 軸組長さ(m) |必要軸組長さ(m)|"),
        QStringLiteral("|      |           +----------+---------+        |        (㎡) |      +------+------+-------+-------+"),
        since2025
            ? QStringLiteral("|      |           |Lw(cm/㎡) | Lw/100  |軸組長さ+------+------+係数  |張り間|けた行| 張り間| けた行|")
            : QStringLiteral("|      |           | 令43(1)  | 令43(２)|軸組長さ+------+------+係数  |張り間|けた行| 張り間| けた行|"),
        since2025
            ? QStringLiteral("|階数  | 床面積 ㎡ |  令和7年 | 4月施行 |     (m)|張り間|けた行|(m/㎡)|      |      |       |       |")
            : QStringLiteral("|階数  | 床面積 ㎡ |(３)の建物| の建物  |     (m)|張り間|けた行|(m/㎡)|      |      |       |       |"),
        QStringLiteral("|------+-----------+----------+---------+--------+------+------+------+------+------+-------+-------+"),
        storeyLine(sheet, QStringLiteral("２階"), coefficients2, wind, kUpper),
        storeyBorder,
        storeyLine(sheet, QStringLiteral("１階"), coefficients1, wind, kGround),
        storeyBorder,
        QString(),

        // Table 3: the wall-ratio form with the side-portion entries, if any.
        // Each direction is two storey blocks halved by thin rules, its name
        // written down the first column.
        QStringLiteral("表－３（ 壁率比の計算表 ）"),
        QStringLiteral("+--+------------------------------------------------------------------------------------------------+"),
        QStringLiteral("|  |         側端分の面積(㎡)       | (a)必要壁量(m) |      (b)存在壁量         | b/a | 1以上| 判定 |"),
        QStringLiteral("+--+--+-----------------------------+----------+-----+-------------------+------+-----+------+------+"),
        ratioRow("|張|", 0),
        QStringLiteral("|り|1F") + ratioHalfRule,
        ratioRow("|間|", 1),
        QStringLiteral("|方+--") + ratioRule,
        ratioRow("|向|", 2),
        QStringLiteral("|  |2F") + ratioRule,
        ratioRow("|  |", 3),
        ratioBottom,
        ratioRow("|け|", 4),
        QStringLiteral("|た|1F") + ratioHalfRule,
        ratioRow("|行|", 5),
        QStringLiteral("|き+--") + ratioRule,
        ratioRow("|方|", 6),
        QStringLiteral("|向|2F") + ratioRule,
        ratioRow("|  |", 7),
        ratioBottom,
    };
    // clang-format on
    if (since2025) {
        // The basis of Lw under Table 2, before the blank line.
        const qsizetype table3 = lines.indexOf(QStringLiteral("表－３（ 壁率比の計算表 ）"));
        // The title searched for must equal the one in the list exactly; otherwise indexOf gives
        // -1 and the insert positions turn negative.
        const QStringList note = Rule2025LwBasisLines(rule->lwBasis);
        // table3 - 1 is the blank line after Table 2. Without a head the title is at index 42, so
        // two note lines go to 41 and 42 and the blank moves to 43. Adding i keeps the note's
        // lines in order.
        for (qsizetype i = 0; i < note.size(); ++i)
            lines.insert(table3 - 1 + i, note.at(i));
        // Appended at the end, so these lines stand after the closing rule of Table 3.
        lines << Rule2025TextLines(report);
    }
    return lines;
}

} // namespace tarvik
