// 7. N値計算
#include "calc/nvalue.h"
#include "report/calcreportsections.h"
#include "sheet/project.h"
#include "sheet/projectnvalue.h"

namespace tarvik {

namespace {

// Gives the brace as size plus direction. For a crossed pair the end is not looked at: size index
// 2 as Cross gives 30×90 たすき, while a single brace of index 3 with Top gives 45×90 上端.
QString braceText(const Brace &brace)
{
    if (brace.isNone())
        return QStringLiteral("—");
    // The enum's number is the index, so the order here must match the size enum and a new size
    // needs an entry; index 0 has no text.
    static const char16_t *const sizes[] = {u"", u"15×90", u"30×90", u"45×90", u"90×90"};
    const QString size = QString::fromUtf16(sizes[int(brace.size)]);
    if (brace.form == BraceForm::Cross)
        return size + QStringLiteral(" たすき");
    return size + (brace.end == BraceEnd::Top ? QStringLiteral(" 上端") : QStringLiteral(" 下端"));
}

// The text is shown as typed, not read as a number; only a blank entry becomes a dash.
QString multiplierText(const QString &typed)
{
    const QString text = typed.trimmed();
    return text.isEmpty() ? QStringLiteral("—") : text;
}

// The formula of a row with its values put in.
QString formulaText(const NValueResult &r)
{
    // The second product appears only when B2 is set, which relies on A2 being set whenever B2 is.
    // With A1 = 2, B1 = 0.5, L = 0.6 and no B2, the text has the form 2×0.5 − 0.6, an N of 0.4.
    QString text = QStringLiteral("%1×%2").arg(NValueText(r.a1), FactorText(r.b1));
    if (r.b2)
        text += QStringLiteral(" + %1×%2").arg(NValueText(*r.a2), FactorText(*r.b2));
    return text + QStringLiteral(" − %1").arg(FactorText(r.l));
}

// Shows the calculation in two tables, first the entries and then the results with their joints,
// followed by a note on the formula. With no columns, or when the calculation fails, a single text
// line takes the place of all this.
class NValues : public ReportSection {
public:
    QString title() const override { return QStringLiteral("N値計算"); }

    ReportRows rows(const Project &project) const override
    {
        const QList<NColumn> &columns = project.nValue.columns;
        if (columns.isEmpty())
            return {std::make_shared<TextRow>(QStringLiteral("記入なし"), reportstyle::kTextSize,
                                              0, 20)};
        QList<NValueResult> results;
        try {
            // All columns are calculated before any row is built. One Error therefore replaces the
            // whole section with its message, and no table appears for just some of the columns.
            results = CalcNValues(columns, StoreyHeightsOf(project.building));
        } catch (const Error &error) {
            return {std::make_shared<TextRow>(
                QStringLiteral("計算できません: %1").arg(error.message()), reportstyle::kTextSize,
                0, 20)};
        }

        ReportRows rows;
        // The columns as typed.
        TableBuilder inputs({{14, CellAlign::Left},
                             {7, CellAlign::Centre},
                             {7, CellAlign::Centre},
                             {10, CellAlign::Right},
                             {16, CellAlign::Left},
                             {10, CellAlign::Right},
                             {16, CellAlign::Left},
                             {14, CellAlign::Left}});
        inputs.head({QStringLiteral("柱"), QStringLiteral("階"), QStringLiteral("出隅"),
                     QStringLiteral("左 倍率"), QStringLiteral("左 筋かい"),
                     QStringLiteral("右 倍率"), QStringLiteral("右 筋かい"),
                     QStringLiteral("上の柱")});
        // The cell for the column above is left empty outside the ground storey, whereas a ground
        // column with no entry there gets a dash.
        for (const NColumn &c : columns)
            inputs.row({c.name, StoreyLabel(c.storey),
                        c.corner ? QStringLiteral("○") : QStringLiteral("—"),
                        multiplierText(c.left), braceText(c.leftBrace), multiplierText(c.right),
                        braceText(c.rightBrace),
                        c.storey == NStorey::Ground ? multiplierText(c.above) : QString()});
        rows << inputs.rows() << std::make_shared<SpaceRow>(10);

        // The N of each column and its joint.
        TableBuilder table({{12, CellAlign::Left},
                            {22, CellAlign::Left},
                            {7, CellAlign::Right},
                            {6, CellAlign::Right},
                            {7, CellAlign::Right},
                            {6, CellAlign::Right},
                            {6, CellAlign::Right},
                            {7, CellAlign::Right},
                            {6, CellAlign::Centre},
                            {16, CellAlign::Left},
                            {6, CellAlign::Right}});
        table.head({QStringLiteral("柱"), QStringLiteral("N の式"), QStringLiteral("A1"),
                    QStringLiteral("B1"), QStringLiteral("A2"), QStringLiteral("B2"),
                    QStringLiteral("L"), QStringLiteral("N"), QStringLiteral("記号"),
                    QStringLiteral("接合部の仕様"), QStringLiteral("kN")});
        // Results are matched to columns by position, so CalcNValues() has to give one result per
        // column in the same order.
        for (int i = 0; i < columns.size(); ++i) {
            const NValueResult &r = results.at(i);
            table.row({columns.at(i).name, formulaText(r), NValueText(r.a1), FactorText(r.b1),
                       r.a2 ? NValueText(*r.a2) : QStringLiteral("—"),
                       r.b2 ? FactorText(*r.b2) : QStringLiteral("—"), FactorText(r.l),
                       NValueText(r.n), JointSymbolText(r.joint), JointDescription(r),
                       KNText(r)});
        }
        rows << table.rows() << std::make_shared<SpaceRow>(10);

        const int note = reportstyle::kNoteSize;
        // The factors here are plain text, apart from the calculation, so a change of the rules
        // there has to be repeated here. By the last line, a column with N = 6 needs a joint
        // studied for 5.3 × 6 = 31.8 kN.
        rows << std::make_shared<TextRow>(
            QStringLiteral("平屋・2階の柱: N = A1·B1 − L、2階の柱の下の1階の柱: N = A1·B1 + "
                           "A2·B2 − L\n"
                           "A: 柱の両側の壁倍率の差（片側のみはその倍率）に筋かいの補正を加えた"
                           "値、A2 は上の2階の柱の A（上の柱なしは 0）\n"
                           "B: 出隅 0.8、その他 0.5（B2 は上の柱による）　L: 平屋・2階 出隅 0.4、"
                           "その他 0.6、2階建ての1階 出隅 1.0、その他 1.6\n"
                           "N が 5.6 を超える柱は 5.3×N kN の接合部を個別に検討します。"),
            note);
        return rows;
    }
};

} // namespace

std::unique_ptr<ReportSection> NValueSection()
{
    return std::make_unique<NValues>();
}

} // namespace tarvik
