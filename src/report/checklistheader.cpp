#include "report/checklistheader.h"

#include "calc/numbers.h"
#include "calc/sideportion.h"
#include "core/cp932.h"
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

// The page: the details in a strip above the title, at 7 points, each in a
// room of its own between the tables' edges.
constexpr int kStripY = 62; // its 32 pixels end above the title at 100
constexpr int kStripLeft = 100;
constexpr int kStripRight = 2300;
constexpr int kStripGap = 40;
constexpr int kStripSize = 7;
// The summary beside the title, at 7 points: two columns of four lines,
// below the strip and above Table 1's frame at 250.
constexpr int kSummaryX[2] = {1150, 1725};
constexpr int kSummaryWidth = 565;
constexpr int kSummaryY = 102;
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

QList<DetailItem> DetailItems(const ProjectDetails &details)
{
    const std::pair<QString, const QString *> parts[] = {
        {QStringLiteral("物件名："), &details.name},
        {QStringLiteral("建築場所："), &details.site},
        {QStringLiteral("設計者："), &details.designer},
        {QStringLiteral("作成日："), &details.date},
    };
    QList<DetailItem> items;
    for (const auto &[label, text] : parts) {
        const QString value = DropFormatCharacters(*text).trimmed();
        if (!value.isEmpty())
            items.append({label, value, text == &details.date});
    }
    return items;
}

QString DetailsLine(const ProjectDetails &details)
{
    QStringList filled;
    for (const DetailItem &item : DetailItems(details))
        filled << item.label + item.value;
    return filled.join(QStringLiteral("  "));
}

QStringList DetailsLines(const ProjectDetails &details)
{
    const QString line = DetailsLine(details);
    if (cp932::columns(line) <= kChecklistWidth)
        return line.isEmpty() ? QStringList() : QStringList{line};
    // Too long for one line: each detail on a line of its own, a value too
    // long even for that shortened.
    QStringList lines;
    for (const DetailItem &item : DetailItems(details))
        lines << item.label +
                     ShortenToColumns(item.value, kChecklistWidth - cp932::columns(item.label));
    return lines;
}

QList<StripRoom> DetailsStrip(const PageCanvas &canvas, const ProjectDetails &details,
                              const QString &extra)
{
    struct Entry {
        QString label, value;
        bool whole; // shown whole: the date and the extra text
        int natural;
    };
    QList<Entry> entries;
    for (const DetailItem &item : DetailItems(details))
        entries.append({item.label, item.value, item.isDate,
                        canvas.textWidth(item.label + item.value)});
    if (!extra.isEmpty())
        entries.append({QString(), extra, true, canvas.textWidth(extra)});
    if (entries.isEmpty())
        return {};

    // The texts shown whole take what they need; the others share the rest,
    // each taking no more than it needs, so that room one leaves goes to the
    // others.
    const int total = kStripRight - kStripLeft - kStripGap * int(entries.size() - 1);
    int left = total;
    QList<int> widths(entries.size(), 0);
    QList<qsizetype> sharing;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i].whole) {
            widths[i] = entries[i].natural;
            left -= widths[i];
        } else {
            sharing << i;
        }
    }
    while (!sharing.isEmpty()) {
        const int share = qMax(0, left) / int(sharing.size());
        QList<qsizetype> wanting;
        for (const qsizetype i : sharing) {
            if (entries[i].natural <= share) {
                widths[i] = entries[i].natural;
                left -= widths[i];
            } else {
                wanting << i;
            }
        }
        if (wanting.size() == sharing.size()) {
            for (const qsizetype i : wanting)
                widths[i] = share;
            break;
        }
        sharing = wanting;
    }

    QList<StripRoom> rooms;
    int x = kStripLeft;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Only a room wider than the whole strip cuts a whole text.
        const int width = qMin(widths[i], kStripRight - x);
        const int valueRoom = width - canvas.textWidth(entries[i].label);
        rooms.append({x, width,
                      entries[i].label + ShortenToPixels(canvas, entries[i].value, valueRoom)});
        x += width + kStripGap;
        if (x >= kStripRight)
            break;
    }
    return rooms;
}

void DrawDetailsStrip(PageCanvas &canvas, const ProjectDetails &details, const QString &extra)
{
    const int formSize = canvas.fontSize();
    canvas.setFontSize(kStripSize);
    const int y = qMax(kStripY, canvas.page().markArea().top());
    for (const StripRoom &room : DetailsStrip(canvas, details, extra))
        canvas.textOut(room.x, y, room.text);
    canvas.setFontSize(formSize);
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
    QStringList summary{checks[0] + kGap + checks[1], checks[2] + kGap + checks[3]};
    for (qsizetype i = 0; i < sides.size(); i += 2)
        summary << sides.mid(i, 2).join(kGap);
    for (QString &line : summary)
        line = CutToColumns(line, kChecklistWidth);
    return DetailsLines(details) + summary + QStringList{QString()};
}

void DrawChecklistHeader(PageCanvas &canvas, const ProjectDetails &details, const FieldStore &sheet,
                         const SidePortionResult *sidePortions, const QString &extra)
{
    if (details.isEmpty())
        return;
    const int formSize = canvas.fontSize();
    DrawDetailsStrip(canvas, details, extra);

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
