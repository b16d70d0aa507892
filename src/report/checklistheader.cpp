#include "report/checklistheader.h"

#include "calc/numbers.h"
#include "calc/sideportion.h"
#include "core/errors.h"
#include "report/checklisttext.h"
#include "report/recordedpage.h"
#include "report/textcut.h"
#include "sheet/fieldstore.h"
#include "sheet/projectdetails.h"
#include "sheet/sheetfields.h"

#include <optional>

namespace tarvik {

namespace {

// The page: the details line in the top margin, at the form's 9 points.
constexpr int kDetailsX = 100;
constexpr int kDetailsY = 30;
constexpr int kDetailsWidth = 2200; // to the right edge of the tables
constexpr int kDetailsSize = 9;
// The summary beside the title, at 7 points: two columns of four lines.
constexpr int kSummaryX[2] = {1150, 1725};
constexpr int kSummaryWidth = 565;
constexpr int kSummaryY = 95;
constexpr int kSummaryLineHeight = 36;
constexpr int kSummarySize = 7;

// The checks in verdict order.
const QString kCheckNames[fields::kGridColumns] = {
    QStringLiteral("２階張り間"),
    QStringLiteral("１階張り間"),
    QStringLiteral("２階けた行"),
    QStringLiteral("１階けた行"),
};

// The blank between the items of a line.
const QString kGap = QStringLiteral("   ");

std::optional<Extended> numberOf(const QString &text)
{
    try {
        return StrToFloat(text);
    } catch (const Error &) {
        return std::nullopt; // a text that is no number has no verdict
    }
}

QStringList sidePortionVerdicts(const SidePortionResult *sidePortions)
{
    QStringList lines;
    if (!sidePortions)
        return lines;
    for (const SidePortionPair &pair : sidePortions->pairs) {
        if (pair.checked)
            lines << pair.line();
    }
    return lines;
}

} // namespace

QString DetailsLine(const ProjectDetails &details)
{
    const std::pair<QString, QString> parts[] = {
        {QStringLiteral("物件名"), details.name},
        {QStringLiteral("建築場所"), details.site},
        {QStringLiteral("設計者"), details.designer},
        {QStringLiteral("作成日"), details.date},
    };
    QStringList filled;
    for (const auto &[label, text] : parts) {
        if (!text.trimmed().isEmpty())
            filled << label + QStringLiteral("：") + text.trimmed();
    }
    return filled.join(QStringLiteral("  "));
}

QStringList VerdictSummary(const FieldStore &sheet)
{
    QStringList lines;
    for (int column = 0; column < fields::kGridColumns; ++column) {
        const QString required = sheet.text(fields::requiredField(column)).trimmed();
        const QString existing = sheet.text(fields::totalField(column)).trimmed();
        const auto requiredValue = numberOf(required);
        const auto existingValue = numberOf(existing);
        QString verdict = QStringLiteral("－");
        if (requiredValue && existingValue)
            verdict =
                *requiredValue > *existingValue ? QStringLiteral("ＮＧ") : QStringLiteral("ＯＫ");
        lines << QStringLiteral("%1 必要 %2 存在 %3 %4")
                     .arg(kCheckNames[column], required, existing, verdict);
    }
    return lines;
}

QStringList ChecklistHeaderLines(const ProjectDetails &details, const FieldStore &sheet,
                                 const SidePortionResult *sidePortions)
{
    if (details.isEmpty())
        return {};
    const QStringList checks = VerdictSummary(sheet);
    const QStringList sides = sidePortionVerdicts(sidePortions);
    QStringList lines{DetailsLine(details), checks[0] + kGap + checks[1],
                      checks[2] + kGap + checks[3]};
    for (qsizetype i = 0; i < sides.size(); i += 2)
        lines << sides.mid(i, 2).join(kGap);
    for (QString &line : lines)
        line = CutToColumns(line, kChecklistWidth);
    lines << QString();
    return lines;
}

void DrawChecklistHeader(PageCanvas &canvas, const ProjectDetails &details, const FieldStore &sheet,
                         const SidePortionResult *sidePortions)
{
    if (details.isEmpty())
        return;
    const int formSize = canvas.fontSize();
    canvas.setFontSize(kDetailsSize);
    canvas.textOut(kDetailsX, kDetailsY, CutToPixels(canvas, DetailsLine(details), kDetailsWidth));

    canvas.setFontSize(kSummarySize);
    const QStringList columns[2] = {VerdictSummary(sheet), sidePortionVerdicts(sidePortions)};
    for (int c = 0; c < 2; ++c) {
        for (qsizetype i = 0; i < columns[c].size(); ++i)
            canvas.textOut(kSummaryX[c], kSummaryY + kSummaryLineHeight * int(i),
                           CutToPixels(canvas, columns[c].at(i), kSummaryWidth));
    }
    canvas.setFontSize(formSize);
}

} // namespace tarvik
