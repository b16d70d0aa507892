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
// details line, the span checks, the girder checks, the side-portion pairs
// two to a line, and a blank line; each cut at 101 columns. On the page the
// details line stands in the top margin above the title, and the summary at
// 7 points in the free room right of the title, above Table 1: the four checks
// in one column, the side-portion pairs in a second. Texts are cut at the
// room they have without splitting a character.

#include <QString>
#include <QStringList>

namespace tarvik {

class FieldStore;
class PageCanvas;
struct ProjectDetails;
struct SidePortionResult;

// "物件名：山田邸  建築場所：東京都  設計者：佐藤  作成日：2026/12/16": the
// filled texts, blanks trimmed, in this order; empty without any.
QString DetailsLine(const ProjectDetails &details);

// The four checks in verdict order (span 2F, span 1F, girder 2F, girder 1F):
// "２階張り間 必要 12.34 存在 15.00 ＯＫ". The verdict compares the texts of
// the required length and of the total as numbers: "ＮＧ" when the required
// is greater, "ＯＫ" otherwise, "－" when either is not a number.
QStringList VerdictSummary(const FieldStore &sheet);

// The lines before the 62; none when the details are empty.
QStringList ChecklistHeaderLines(const ProjectDetails &details, const FieldStore &sheet,
                                 const SidePortionResult *sidePortions);

// Draws the head on the page; nothing when the details are empty. Leaves the
// pen and the font size as they were.
void DrawChecklistHeader(PageCanvas &canvas, const ProjectDetails &details, const FieldStore &sheet,
                         const SidePortionResult *sidePortions);

} // namespace tarvik
