/*
 * Turns the project into one flat list of rows, a title followed by each section's numbered
 * heading and rows, and hands it to LayOutPages with the rectangle the body may fill. LayOutPages
 * calls back with a page number and the page count, and the head and foot are drawn around the
 * body. headHeight and footHeight reserve the space that drawHead and drawFoot fill, so each pair
 * must change together.
 */
#include "report/calcreport.h"

#include "core/version.h"
#include "report/calcreportsections.h"
#include "report/reportpages.h"
#include "report/rule2025report.h"
#include "sheet/project.h"
#include "sheet/projectfile.h"

namespace tarvik {

namespace {

constexpr int kHeadSize = 8;
constexpr int kTitleSize = 16;
// Texts that end at the right margin end this far inside it: a PDF reader's
// box of a word runs a little past the glyphs' advance.
constexpr int kInset = 10;
// Room between the head's rule and the body, and the body and the foot's.
constexpr int kGap = 30;

int lineOf(int pointSize, const ReportPaper &paper)
{
    return reportstyle::lineHeight(pointSize, paper.dpi);
}

// The head: the details on two lines, the rule's name and the report's name
// on a third, a rule below.
int headHeight(const ReportPaper &paper)
{
    // drawHead puts its rule 10 pixels below three lines (6 before the first, 4 after the last),
    // which leaves 20 of kGap's 30 above the body. Another line there needs a larger factor here.
    return 3 * lineOf(kHeadSize, paper) + kGap;
}

int footHeight(const ReportPaper &paper)
{
    // The foot's rule stands 12 pixels above its text, so 18 of the 30 remain below the body.
    return lineOf(kHeadSize, paper) + kGap;
}

QString labelled(const QString &label, const QString &text)
{
    // simplified() also folds line breaks and runs of blanks inside the text, so a detail stays on
    // one line.
    const QString trimmed = text.simplified();
    return label + QStringLiteral("：") + (trimmed.isEmpty() ? QStringLiteral("―") : trimmed);
}

void drawHead(PageCanvas &canvas, const Project &project, const ReportPaper &paper)
{
    canvas.setFontSize(kHeadSize);
    const int line = lineOf(kHeadSize, paper);
    const int left = paper.sheetOrigin.x() + paper.margin;
    const int right = paper.sheetOrigin.x() + paper.sheet.width() - paper.margin - kInset;
    const int width = right - left;
    // On the default A4 sheet width is 2479 - 2 * 177 - 10 = 2115 pixels: 1311 for the left text,
    // 764 for the right one and 40 between them.
    const int leftRoom = width * 62 / 100;
    const int rightRoom = width - leftRoom - 40;
    const QString texts[3][2] = {
        {labelled(QStringLiteral("物件名"), project.details.name),
         labelled(QStringLiteral("作成日"), project.details.date)},
        {labelled(QStringLiteral("建築場所"), project.details.site),
         labelled(QStringLiteral("設計者"), project.details.designer)},
        {RuleName(project), kCalcReportTitle},
    };
    // The first line's text stands a little below the margin: its glyphs'
    // ascent stays inside.
    int y = paper.sheetOrigin.y() + paper.margin + 6;
    for (const auto &pair : texts) {
        canvas.textOut(left, y, ElideText(canvas, pair[0], leftRoom));
        // Shortened before it is measured, since a right-aligned text starts at the margin less
        // the width really drawn.
        const QString text = ElideText(canvas, pair[1], rightRoom);
        canvas.textOut(right - canvas.textWidth(text), y, text);
        y += line;
    }
    canvas.setPenWidth(2);
    canvas.line(left, y + 4, right + kInset, y + 4);
    canvas.setPenWidth(1);
}

void drawFoot(PageCanvas &canvas, int number, int count, const ReportPaper &paper)
{
    canvas.setFontSize(kHeadSize);
    const int line = lineOf(kHeadSize, paper);
    const int left = paper.sheetOrigin.x() + paper.margin;
    const int right = paper.sheetOrigin.x() + paper.sheet.width() - paper.margin - kInset;
    const int y = paper.sheetOrigin.y() + paper.sheet.height() - paper.margin - line;
    canvas.setPenWidth(2);
    canvas.line(left, y - 12, right + kInset, y - 12);
    canvas.setPenWidth(1);
    const QString page = QStringLiteral("%1 / %2").arg(number).arg(count);
    canvas.textOut(left + (right - left - canvas.textWidth(page)) / 2, y, page);
    const QString program = QStringLiteral("Tarvik %1").arg(ProgramVersion());
    canvas.textOut(right - canvas.textWidth(program), y, program);
}

// The report's title at the top of the first page.
class TitleRow : public ReportRow {
public:
    int height(PageCanvas &canvas, int) const override
    {
        return reportstyle::lineHeight(kTitleSize, canvas.pixelsPerInch()) + kGap;
    }
    void draw(PageCanvas &canvas, int x, int y, int width) const override
    {
        const int old = canvas.fontSize();
        canvas.setFontSize(kTitleSize);
        const QString title = QStringLiteral("壁 量 計 算 書");
        canvas.textOut(x + (width - canvas.textWidth(title)) / 2, y + kGap / 2, title);
        canvas.setFontSize(old);
    }
};

} // namespace

// Makes new section objects on each call and gives them to the caller. Their order also sets the
// printed numbers, so a section put in the middle renumbers those after it.
std::vector<std::unique_ptr<ReportSection>> CalcReportSections()
{
    std::vector<std::unique_ptr<ReportSection>> sections;
    sections.push_back(OverviewSection());
    sections.push_back(RequiredLengthSection());
    sections.push_back(ExistingLengthSection());
    sections.push_back(VerdictSection());
    sections.push_back(WallBalanceSection());
    sections.push_back(ColumnSizeSection());
    sections.push_back(NValueSection());
    return sections;
}

QString RuleName(const Project &project)
{
    return project.rule.since2025() ? kRule2025Name : QStringLiteral("令和7年改正前の壁量基準");
}

QList<RecordedPage> CalcReportPages(const Project &project, const ReportPaper &paper)
{
    ReportRows rows{std::make_shared<TitleRow>()};
    int number = 0;
    // The sections are destroyed when this loop ends, before LayOutPages gets the rows, so a row
    // must hold what it draws and not point into its section.
    for (const auto &section : CalcReportSections()) {
        rows << std::make_shared<HeadingRow>(
            QStringLiteral("%1. %2").arg(++number).arg(section->title()));
        rows << section->rows(project);
    }

    PageBody body;
    body.size = paper.size;
    body.dpi = paper.dpi;
    // These are page coordinates, not sheet coordinates: with a sheet origin of -50 and a margin
    // of 177 the body starts at 127.
    body.left = paper.sheetOrigin.x() + paper.margin;
    body.width = paper.sheet.width() - 2 * paper.margin;
    body.top = paper.sheetOrigin.y() + paper.margin + headHeight(paper);
    body.bottom = paper.sheetOrigin.y() + paper.sheet.height() - paper.margin - footHeight(paper);
    return LayOutPages(rows, body, [&](PageCanvas &canvas, int number, int count) {
        drawHead(canvas, project, paper);
        drawFoot(canvas, number, count, paper);
    });
}

QByteArray CalcReportPdf(const Project &project, const PdfInfo &info)
{
    // No paper is passed, so the PDF takes ReportPaper's defaults and not the layout of the chosen
    // printer.
    return PagesPdf(CalcReportPages(project), info);
}

void WriteCalcReportPdf(const QString &path, const Project &project, const PdfInfo &info)
{
    // The whole PDF is built in memory before WriteFileAtomically is called, so an exception
    // during layout leaves the file at path untouched.
    WriteFileAtomically(path, CalcReportPdf(project, info));
}

} // namespace tarvik
