#include "report/checklistpage.h"

#include "report/checklistheader.h"
#include "report/recordedpage.h"
#include "report/rule2025report.h"
#include "report/sideportiontable.h"
#include "sheet/fieldstore.h"
#include "sheet/project.h"
#include "sheet/projectdetails.h"
#include "sheet/sheetfields.h"

#include <deque>
#include <span>
#include <tuple>

namespace tarvik {

namespace {

// A rule from (x1, y1) to (x2, y2), drawn with the current pen.
struct Rule {
    int x1, y1, x2, y2;
};

// A fixed text with its top-left corner.
struct Label {
    const char16_t *text;
    int x, y;
};

// A field's text with its top-left corner.
struct Value {
    const char *field;
    int x, y;
};

constexpr int kTitleY = 100;
constexpr int kTitleSize = 12;
constexpr int kTextSize = 9;

// Table 1: frame lengths by wall type.
constexpr Rule kTable1Rules[] = {
    // frame
    {100, 250, 100, 1300},
    {2300, 250, 2300, 1300},
    {100, 250, 2300, 250},
    {100, 1300, 2300, 1300},
    // full width
    {100, 550, 2300, 550},
    {100, 700, 2300, 700},
    {100, 800, 2300, 800},
    {100, 900, 2300, 900},
    {100, 1000, 2300, 1000},
    {100, 1100, 2300, 1100},
    {100, 1200, 2300, 1200},
    // header
    {1100, 350, 2300, 350},
    {1100, 450, 2300, 450},
    // name, multiplier and lengths laid
    {900, 250, 900, 1300},
    {1100, 250, 1100, 1200},
    {1250, 450, 1250, 1200},
    {1400, 350, 1400, 1200},
    {1550, 450, 1550, 1200},
    // effective lengths
    {1700, 250, 1700, 1300},
    {1850, 450, 1850, 1300},
    {2000, 350, 2000, 1300},
    {2150, 450, 2150, 1300},
};

constexpr Label kTable1Labels[] = {
    {u"表－１（ 軸 組 長 さ 算 出 表 ）", 150, 200},
    {u"倍", 1000, 300},
    {u"率", 1000, 400},
    {u"当 該 軸 組 長 さ (ｍ)", 1200, 300},
    {u"軸 組 長 さ（ｍ）", 1800, 300},
    {u"張り間", 1200, 400},
    {u"けた行", 1450, 400},
    {u"張り間", 1780, 400},
    {u"けた行", 2100, 400},
    {u"軸 組 の 種 類", 150, 500},
    {u"２階", 1150, 500},
    {u"２階", 1450, 500},
    {u"２階", 1750, 500},
    {u"２階", 2050, 500},
    {u"１階", 1300, 500},
    {u"１階", 1600, 500},
    {u"１階", 1880, 500},
    {u"１階", 2180, 500},
    {u"（１）土塗り壁又は木ずりを柱の片側 に", 150, 600},
    {u"打ち付けたもの", 150, 650},
    {u"（２）3.0cmx9.0cmの筋かいを打ち付けたもの", 150, 750},
    {u"（３）4.5cmx9.0cmの筋かいを打ち付けたもの", 150, 850},
    {u"（４）２）の筋かいをタスキに入れたもの", 150, 950},
    {u"（５）３）の筋かいをタスキに入れたもの", 150, 1050},
    {u"0.5", 950, 600},
    {u"1.5", 950, 750},
    {u"2.0", 950, 850},
    {u"3.0", 950, 950},
    {u"4.0", 950, 1050},
    {u"合     計", 250, 1250},
};

// The wall-type rows (types 1 to 6) and the columns of their eight values:
// the four lengths laid, then the type's row of StrGrid1.
constexpr int kWallRowY[6] = {600, 750, 850, 950, 1050, 1150};
constexpr int kLengthX[4] = {1150, 1300, 1450, 1600};
constexpr int kEffectiveX[4] = {1750, 1900, 2050, 2200};
constexpr int kTotalsY = 1250;
constexpr int kTypeSixNameX = 150;
constexpr int kMultiplierX = 950;

// Table 2: required frame lengths by storey.
constexpr Rule kTable2Rules[] = {
    // frame
    {100, 1450, 2300, 1450},
    {100, 2100, 2300, 2100},
    {100, 1450, 100, 2100},
    {2300, 1450, 2300, 2100},
    // full width
    {100, 1900, 2300, 1900},
    {100, 2000, 2300, 2000},
    // header
    {250, 1550, 1950, 1550},
    {450, 1700, 850, 1700},
    {1100, 1700, 1450, 1700},
    {1650, 1700, 2300, 1700},
    // columns
    {250, 1450, 250, 2100},
    {1100, 1450, 1100, 2100},
    {1950, 1450, 1950, 2100},
    {450, 1550, 450, 2100},
    {850, 1550, 850, 2100},
    {1450, 1550, 1450, 2100},
    {1650, 1550, 1650, 2100},
    {650, 1700, 650, 2100},
    {1270, 1700, 1270, 2100},
    {1800, 1700, 1800, 2100},
    {2130, 1700, 2130, 2100},
};

constexpr Label kTable2Labels[] = {
    {u"表ー２（ 必 要 軸 組 長 さ 算 出 表 ）", 150, 1400},
    {u"地  震  力  に  対  し  て", 400, 1500},
    {u"風  圧  力  に  対  し  て", 1300, 1500},
    {u"必要軸組長さ(m)", 2000, 1500},
    {u"係数（m/㎡)", 550, 1600},
    {u"壁の見付面積(㎡)", 1150, 1600},
    {u"軸組長さ(m)", 1700, 1600},
    {u"係数(m/㎡)", 1460, 1650},
    {u"床面積 ㎡", 260, 1700},
    {u"軸組長さ(ｍ)", 880, 1700},
    {u"令43(1)", 460, 1750},
    {u"令43(２)", 680, 1750},
    {u"(３)の建物", 460, 1850},
    {u"の建物", 680, 1850},
    {u"張り間", 1130, 1850},
    {u"張り間", 1680, 1850},
    {u"張り間", 1960, 1850},
    {u"けた行", 1300, 1850},
    {u"けた行", 1830, 1850},
    {u"けた行", 2150, 1850},
    {u"２階", 150, 1950},
    {u"１階", 150, 2050},
    // the coefficients, the same whatever the roof type
    {u"0.21", 500, 1950},
    {u"0.33", 500, 2050},
    {u"0.15", 700, 1950},
    {u"0.29", 700, 2050},
    {u"0.50", 1500, 1950},
    {u"0.50", 1500, 2050},
};

constexpr Value kTable2Values[] = {
    // upper storey
    {"Edit2", 350, 1950},
    {"Edit5", 900, 1950},
    {"Edit7", 1150, 1950},
    {"Edit9", 1300, 1950},
    {"Edit13", 1700, 1950},
    {"Edit15", 1850, 1950},
    {"Edit17", 2000, 1950},
    {"Edit19", 2200, 1950},
    // ground storey
    {"Edit3", 350, 2050},
    {"Edit6", 900, 2050},
    {"Edit8", 1150, 2050},
    {"Edit10", 1300, 2050},
    {"Edit14", 1700, 2050},
    {"Edit16", 1850, 2050},
    {"Edit18", 2000, 2050},
    {"Edit20", 2200, 2050},
};

// Table 3: the wall-ratio form (its entries: report/sideportiontable). Its
// frame is one closed outline.
constexpr QPoint kTable3Frame[] = {
    {100, 2350}, {2300, 2350}, {2300, 3250}, {100, 3250}, {100, 2350}};

// The main dividers, 2 pixels wide.
constexpr Rule kTable3ThickRules[] = {
    {260, 2350, 260, 3250},   {925, 2350, 925, 3250},   {1325, 2350, 1325, 3250},
    {1925, 2350, 1925, 3250}, {2025, 2350, 2025, 3250}, {2125, 2350, 2125, 3250},
    {100, 2450, 2300, 2450},  {100, 2850, 2300, 2850},
};

// The cell dividers, the double rules between the storeys and the rules
// halving each storey block, 1 pixel wide.
constexpr Rule kTable3ThinRules[] = {
    {180, 2450, 180, 3250},   {800, 2450, 800, 3250},  {1200, 2450, 1200, 3250},
    {1825, 2450, 1825, 3250}, {180, 2648, 2300, 2648}, {180, 2652, 2300, 2652},
    {180, 3048, 2300, 3048},  {180, 3052, 2300, 3052}, {260, 2550, 2125, 2550},
    {260, 2750, 2125, 2750},  {260, 2950, 2125, 2950}, {260, 3150, 2125, 3150},
};

constexpr Label kTable3Title = {u"表－３（ 壁  率  比 算 出 表 ）", 150, 2300};

constexpr Label kTable3Labels[] = {
    {u"側端部分の面積 (㎡)", 400, 2400},
    {u"(a)必要壁量 (m)", 1000, 2400},
    {u"(b)存在壁量 (m)", 1500, 2400},
    {u"b/a", 1960, 2400},
    {u">1", 2060, 2400},
    {u"判定", 2160, 2400},
    // the directions, written down the first column
    {u"張", 120, 2500},
    {u"り", 120, 2550},
    {u"間", 120, 2600},
    {u"方", 120, 2650},
    {u"向", 120, 2700},
    {u"桁", 120, 2900},
    {u"行", 120, 2950},
    {u"き", 120, 3000},
    {u"方", 120, 3050},
    {u"向", 120, 3100},
    // the storeys
    {u"1F", 200, 2550},
    {u"2F", 200, 2750},
    {u"1F", 200, 2950},
    {u"2F", 200, 3150},
};

void drawRules(PageCanvas &canvas, std::span<const Rule> rules)
{
    for (const Rule &rule : rules)
        canvas.line(rule.x1, rule.y1, rule.x2, rule.y2);
}

void drawLabel(PageCanvas &canvas, const Label &label)
{
    canvas.textOut(label.x, label.y, QString::fromUtf16(label.text));
}

void drawLabels(PageCanvas &canvas, std::span<const Label> labels)
{
    for (const Label &label : labels)
        drawLabel(canvas, label);
}

void drawValues(PageCanvas &canvas, const FieldStore &sheet, std::span<const Value> values)
{
    for (const Value &value : values)
        canvas.textOut(value.x, value.y, sheet.text(QLatin1String(value.field)));
}

void drawTable1Values(PageCanvas &canvas, const FieldStore &sheet)
{
    const int typeSixY = kWallRowY[5];
    canvas.textOut(kTypeSixNameX, typeSixY, sheet.comboText());
    canvas.textOut(kMultiplierX, typeSixY, sheet.text(QStringLiteral("Edit54")));
    for (int wallType = 1; wallType <= 6; ++wallType) {
        const int y = kWallRowY[wallType - 1];
        for (int column = 0; column < fields::kGridColumns; ++column)
            canvas.textOut(kLengthX[column], y, sheet.text(fields::lengthField(wallType, column)));
        for (int column = 0; column < fields::kGridColumns; ++column)
            canvas.textOut(kEffectiveX[column], y, sheet.cell(column, wallType));
    }
    for (int column = 0; column < fields::kGridColumns; ++column)
        canvas.textOut(kEffectiveX[column], kTotalsY, sheet.text(fields::totalField(column)));
}

// The title's left edge lies at half its own width, so it moves with the
// width rather than being centred on the page.
void drawTitle(PageCanvas &canvas)
{
    const QString title = QStringLiteral("構 造 チ ェ ッ ク リ ス ト");
    canvas.setFontSize(kTitleSize);
    canvas.textOut(canvas.textWidth(title) / 2, kTitleY, title);
    canvas.setFontSize(kTextSize);
}

// Table 2's labels with the new rule's texts in place of the fixed
// coefficients and their headings.
void drawTable2Labels2025(PageCanvas &canvas, const Rule2025Report &report)
{
    for (const Label &label : kTable2Labels) {
        const QString text = QString::fromUtf16(label.text);
        QString shown = text;
        if (text == u"令43(1)")
            shown = QStringLiteral("Lw(cm/㎡)");
        else if (text == u"令43(２)")
            shown = QStringLiteral("Lw/100");
        else if (text == u"(３)の建物")
            shown = QStringLiteral("令和7年");
        else if (text == u"の建物")
            shown = QStringLiteral("4月施行");
        else if (text == u"0.21")
            shown = report.lw2;
        else if (text == u"0.33")
            shown = report.lw1;
        else if (text == u"0.15")
            shown = report.coefficient2;
        else if (text == u"0.29")
            shown = report.coefficient1;
        else if (text == u"0.50")
            shown = report.wind;
        canvas.textOut(label.x, label.y, shown);
    }
}

// Where the form's rule name stands: at the right of Table 1's title line.
constexpr QPoint kRuleNameAt(1300, 200);

// Below Table 3 (and its pen) the page may go on.
constexpr int kBelowTable3 = 3300;

// A page after the first: its title and details as on the first, the rule's
// name where the form has it, and the room for what goes on from y 200.
constexpr int kNextPageTop = 200;

// The page numbers at the foot of each page of a document of several pages,
// in the middle of the tables' width.
constexpr int kFootCentre = 1200;
constexpr int kFootGap = 20; // between what the page holds and its number

// The top of the foot line: its line at the form's size ends at the mark
// area's bottom, and never reaches up into Table 3.
int footTop(PageCanvas &canvas)
{
    const int formSize = canvas.fontSize();
    canvas.setFontSize(kTextSize);
    const int top = canvas.page().markArea().bottom() + 1 - canvas.textHeight();
    canvas.setFontSize(formSize);
    return qMax(top, kBelowTable3);
}

// The room on a page for what goes on after the form: from top to the foot.
std::pair<int, int> roomFrom(PageCanvas &canvas, int top)
{
    return {qMax(top, canvas.page().markArea().top()), footTop(canvas) - kFootGap};
}

void drawPageNumbers(PageCanvas &canvas)
{
    const int pages = canvas.pageCount();
    if (pages < 2)
        return;
    canvas.setFontSize(kTextSize);
    for (int number = 1; number <= pages; ++number) {
        canvas.turnTo(number);
        const QString text = QStringLiteral("%1 / %2").arg(number).arg(pages);
        canvas.textOut(kFootCentre - canvas.textWidth(text) / 2, footTop(canvas), text);
    }
}

} // namespace

void DrawChecklist(PageCanvas &canvas, const Project &project)
{
    const FieldStore &sheet = project.sheet;
    const SidePortionResult *sidePortions = &project.sidePortions;
    const ProjectDetails *details = &project.details;
    const ProjectRule *rule = &project.rule;
    const bool since2025 = rule && rule->since2025();
    const bool headed = details && !details->isEmpty();
    const Rule2025Report report =
        since2025 ? MakeRule2025Report(sheet, rule->values) : Rule2025Report();
    canvas.setPenWidth(1);
    drawRules(canvas, kTable1Rules);
    drawTitle(canvas);
    drawLabels(canvas, kTable1Labels);
    drawTable1Values(canvas, sheet);

    drawRules(canvas, kTable2Rules);
    if (since2025) {
        // With details the head's summary takes the room right of the
        // title, and the rule's name joins the details in their strip.
        if (!headed)
            canvas.textOut(kRuleNameAt.x(), kRuleNameAt.y(), kRule2025Name);
        drawTable2Labels2025(canvas, report);
        DrawRule2025LwBasis(canvas, rule->lwBasis);
    } else {
        drawLabels(canvas, kTable2Labels);
    }
    drawValues(canvas, sheet, kTable2Values);

    canvas.setPenWidth(2);
    canvas.moveTo(kTable3Frame[0].x(), kTable3Frame[0].y());
    for (const QPoint &corner : std::span(kTable3Frame).subspan(1))
        canvas.lineTo(corner.x(), corner.y());
    drawRules(canvas, kTable3ThickRules);
    canvas.setPenWidth(1);
    drawRules(canvas, kTable3ThinRules);

    drawLabel(canvas, kTable3Title);
    canvas.setFontSize(kTextSize);
    drawLabels(canvas, kTable3Labels);
    if (sidePortions)
        DrawSidePortionEntries(canvas, *sidePortions);
    if (headed)
        DrawChecklistHeader(canvas, *details, sheet, sidePortions,
                            since2025 ? kRule2025Name : QString());

    if (since2025) {
        canvas.setFontSize(kTextSize);
        // Table 4 below Table 3 when the whole of it fits there, otherwise
        // from the top of the next page; the pages after the first are
        // headed as the first.
        const auto nextPage = [&] {
            canvas.newPage();
            drawTitle(canvas);
            if (headed)
                DrawDetailsStrip(canvas, *details);
            canvas.textOut(kRuleNameAt.x(), kRuleNameAt.y(), kRule2025Name);
            return roomFrom(canvas, kNextPageTop);
        };
        auto [top, bottom] = roomFrom(canvas, kBelowTable3);
        if (top + Rule2025TableHeight(report) > bottom)
            std::tie(top, bottom) = nextPage();
        DrawRule2025Table(canvas, report, top, bottom, nextPage);
    }
    drawPageNumbers(canvas);
    canvas.setPenWidth(1);
    canvas.setFontSize(kTextSize);
}

QList<RecordedPage> ChecklistPages(const Project &project, QSize size, int pixelsPerInch)
{
    // Pages that stay where they are while more are added.
    std::deque<RecordedPage> pages;
    pages.emplace_back(size, pixelsPerInch);
    PageCanvas canvas(pages.front(), [&]() -> RecordedPage & {
        pages.emplace_back(size, pixelsPerInch);
        return pages.back();
    });
    DrawChecklist(canvas, project);
    return QList<RecordedPage>(pages.begin(), pages.end());
}

} // namespace tarvik
