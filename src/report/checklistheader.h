#pragma once
// The head of both checklists when the project has details: the details on
// one line, and with them a summary of the verdicts (the four storey and
// direction checks with their required and existing lengths, then the
// side-portion pairs that were checked). A project without details has no
// head: the checklists are exactly the form.
//
//   ProjectDetails, the sheet's texts, SidePortionResult
//     ──> ChecklistHeaderLines ──> the lines before the text checklist's 62
//     ──> DrawChecklistHeader  ──> the page's top margin and the room beside
//                                  the title
//
// On the text checklist the head is its own lines before the banner: the
// details line (or, when it is wider than the checklist, a line for each
// detail), the span checks, the girder checks, the side-portion pairs two to
// a line, and a blank line; each at most 101 columns. On the page the
// details stand in a strip at 7 points above the title, each in a room of
// its own, and the summary at 7 points in the free room right of the title,
// above Table 1: the four checks in one column, the side-portion pairs in a
// second. A detail too long for its room is shortened with "…"; the date is
// always shown whole. The summary's texts are cut at the room they have
// without splitting a character. Format characters of the details (see
// report/textcut.h) are left out of both.

#include <QList>
#include <QString>
#include <QStringList>

namespace tarvik {

class FieldStore;
class PageCanvas;
struct ProjectDetails;
struct SidePortionResult;

// A filled detail: its label ("物件名：") and its text, blanks trimmed.
struct DetailItem {
    QString label;
    QString value;
    bool isDate = false;
};
QList<DetailItem> DetailItems(const ProjectDetails &details);

// "物件名：山田邸  建築場所：東京都  設計者：佐藤  作成日：2026/12/16": the
// filled texts, blanks trimmed, in this order; empty without any.
QString DetailsLine(const ProjectDetails &details);

// The details' lines of the text checklist: DetailsLine when it takes at most
// 101 columns, otherwise one line per detail, each value shortened with "…"
// to fit; none without details.
QStringList DetailsLines(const ProjectDetails &details);

// A room of the page's details strip: its left edge and width in pixels and
// the text shown there.
struct StripRoom {
    int x;
    int width;
    QString text;
};

// The rooms of the details strip in the canvas's current font: the filled
// details in order, then extra (the rule's name) when not empty, from the
// tables' left edge to their right one. The date and extra take the room
// they need; the others share the rest, none more than it needs.
QList<StripRoom> DetailsStrip(const PageCanvas &canvas, const ProjectDetails &details,
                              const QString &extra = {});

// Draws the details strip at the top of the page; leaves the font size as
// it was.
void DrawDetailsStrip(PageCanvas &canvas, const ProjectDetails &details,
                      const QString &extra = {});

// The four checks in verdict order (span 2F, span 1F, girder 2F, girder 1F):
// "２階張り間 必要 12.34 存在 15.00 ＯＫ". The verdict compares the texts of
// the required length and of the total as numbers: "ＮＧ" when the required
// is greater, "ＯＫ" otherwise, "－" when either is not a number.
QStringList VerdictSummary(const FieldStore &sheet);

// The lines before the 62; none when the details are empty.
QStringList ChecklistHeaderLines(const ProjectDetails &details, const FieldStore &sheet,
                                 const SidePortionResult *sidePortions);

// Draws the head on the page, with extra as the strip's last room; nothing
// when the details are empty. Leaves the pen and the font size as they were.
void DrawChecklistHeader(PageCanvas &canvas, const ProjectDetails &details, const FieldStore &sheet,
                         const SidePortionResult *sidePortions, const QString &extra = {});

} // namespace tarvik
