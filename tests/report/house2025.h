#pragma once
// A two-storey house checked by the rule in force since April 2025: the sheet
// as the rule's calculation leaves it (Lw 18.34 / 30.7, wind 0.60, required
// lengths 12.00, 18.42, 13.20, 19.80), added wall types and quasi-bearing
// walls by the number asked for, and details long enough to be shortened.

#include "calc/rule2025.h"
#include "sheet/fieldstore.h"
#include "sheet/projectdetails.h"

#include <QStringList>

namespace tarvik::test {

inline void fillHouse2025(FieldStore &sheet)
{
    const QStringList assignments{"Edit2=40.00",  "Edit5= 7.34",  "Edit7=20.00",  "Edit9=22.00",
                                  "Edit13=12.00", "Edit15=13.20", "Edit17=12.00", "Edit19=13.20",
                                  "Edit3=60.00",  "Edit6=18.42",  "Edit8=30.00",  "Edit10=33.00",
                                  "Edit14=18.00", "Edit16=19.80", "Edit18=18.42", "Edit20=19.80",
                                  "Edit50=12.00", "Edit51=18.42", "Edit52=13.20", "Edit53=19.80",
                                  "Edit46=30.01", "Edit47=30.02", "Edit48=30.03", "Edit49=30.04"};
    for (const QString &a : assignments)
        sheet.setText(a.section('=', 0, 0), a.section('=', 1));
}

// Added type i: "面材耐力壁 i", multiplier 7.5 (counted 7.0), 1.82 m on the
// upper span; quasi-bearing wall i: "腰壁 i", multiplier 0.6, 3.64 m on
// the ground span and i m on the ground girder.
inline ProjectRule house2025Rule(int added, int quasi)
{
    ProjectRule rule;
    rule.rule = WallRule::Since2025;
    rule.values.lw2 = QStringLiteral("18.34");
    rule.values.lw1 = QStringLiteral("30.7");
    rule.values.windCoefficient = QStringLiteral("0.60");
    for (int i = 1; i <= added; ++i)
        rule.values.addedTypes.append(
            {QStringLiteral("面材耐力壁 %1").arg(i), QStringLiteral("7.5"), {"1.82", "", "", ""}});
    for (int i = 1; i <= quasi; ++i)
        rule.values.quasiWalls.append({QStringLiteral("腰壁 %1").arg(i), QStringLiteral("0.6"),
                                       {"", "3.64", "", QString::number(i)}});
    return rule;
}

inline const ProjectDetails kLongDetails{
    QStringLiteral("山田太郎様邸新築工事（木造二階建て専用住宅・車庫付き）第二期実施設計"),
    QStringLiteral("東京都世田谷区成城九丁目二十番地十五号 外三筆（地番）"),
    QStringLiteral("株式会社 佐藤一郎建築設計事務所 一級建築士 佐藤 一郎"),
    QStringLiteral("2026/12/16")};

} // namespace tarvik::test
