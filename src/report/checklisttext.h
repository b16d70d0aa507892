#pragma once
// The text checklist: the project's result sheet as 62 fixed-width lines (a
// banner and three tables ruled with "+", "-" and "|"), taken from the sheet's
// texts as they stand. Columns count code page 932 bytes, so every ruled line
// is 101 columns wide; a value line is too when every number text has the
// "00.00" shape.

#include <QStringList>

namespace tarvik {

struct Project;

constexpr int kChecklistLineCount = 62;
constexpr int kChecklistWidth = 101;

// The 62 lines of the project's sheet, field texts inserted without padding
// or trimming. Table 3 carries the side-portion entries of the check's
// result; without entries the form is blank. With details that are not
// empty, their head (report/checklistheader.h) comes before the 62. Under
// the rule in force since April 2025 line 4 of the 62 names the rule, Table
// 2 shows Lw and the wind value, and Table 4 follows them
// (report/rule2025report); under the older rule the lines are as above.
QStringList ChecklistLines(const Project &project);

} // namespace tarvik
