#pragma once
// The four verdicts as the user reads them, typed out once for the tests.

#include <QString>

namespace tarvik::test {

inline const QString kShort0 = QStringLiteral("２階の張り間長さが足りません");
inline const QString kShort1 = QStringLiteral("1階の張り間長さが足りません");
inline const QString kShort2 = QStringLiteral("2階のけた行長さが足りません");
inline const QString kShort3 = QStringLiteral("１階のけた行長さが足りません");
inline const QString kOk0 = QStringLiteral("２階張り間 ＯＫ");
inline const QString kOk1 = QStringLiteral("１階張り間 ＯＫ");
inline const QString kOk2 = QStringLiteral("２階けた行 ＯＫ");
inline const QString kOk3 = QStringLiteral("１階けた行 ＯＫ");

} // namespace tarvik::test
