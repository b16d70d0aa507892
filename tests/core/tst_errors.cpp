/*
 * Pins the exact wording users get for errors: the closing stop that errorBoxText adds to a box
 * text, the text an InOutError takes from its number, and the fixed texts of the other error
 * types. The first two run from tables, since Qt Test calls a slot once per row of the _data slot
 * with the same name; the last compares directly. The comparisons are exact, so half-width kana
 * and punctuation count.
 */
#include "core/errors.h"

#include <QTest>

using namespace tarvik;

class TestErrors : public QObject {
    Q_OBJECT

private slots:
    void fullStopRule_data();
    void fullStopRule();
    void inOutTexts_data();
    void inOutTexts();
    void messages();
};

void TestErrors::fullStopRule_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("digit gets a stop") << "Exec Error 2"
                                       << "Exec Error 2.";
    QTest::newRow("japanese gets a stop") << "ﾌｧｲﾙが見つかりません"
                                          << "ﾌｧｲﾙが見つかりません.";
    // The rows fit a rule by character code: a last character above '.' (0x2E) gets a stop, as '2'
    // (0x32) does, and one at or below it, such as ')' (0x29), is left alone.
    QTest::newRow("closing bracket lies below the stop") << "I/O ｴﾗｰ (7)"
                                                         << "I/O ｴﾗｰ (7)";
    QTest::newRow("a stop stays single") << "done."
                                         << "done.";
    QTest::newRow("below the stop: space") << "a "
                                           << "a ";
    QTest::newRow("below the stop: minus") << "a-"
                                           << "a-";
    QTest::newRow("below the stop: comma") << "a,"
                                           << "a,";
    QTest::newRow("slash is above") << "a/"
                                    << "a/.";
    QTest::newRow("empty stays empty") << ""
                                       << "";
}

void TestErrors::fullStopRule()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(errorBoxText(message), shown);
}

void TestErrors::inOutTexts_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("2") << 2 << "ﾌｧｲﾙが見つかりません";
    QTest::newRow("3") << 3 << "不正なﾌｧｲﾙ名です";
    QTest::newRow("4") << 4 << "ｵｰﾌﾟﾝしたﾌｧｲﾙが多すぎます";
    QTest::newRow("5") << 5 << "ﾌｧｲﾙへのｱｸｾｽが拒否されました";
    QTest::newRow("100") << 100 << "ﾌｧｲﾙの末尾以降を読み込みました";
    QTest::newRow("101") << 101 << "ﾃﾞｨｽｸがいっぱいです";
    // A number without a text of its own falls back to a general text that carries the number in
    // brackets.
    QTest::newRow("other") << 32 << "I/O ｴﾗｰ (32)";
}

void TestErrors::inOutTexts()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    const InOutError error(number);
    QCOMPARE(error.message(), text);
    QCOMPARE(error.number(), number);
}

void TestErrors::messages()
{
    QCOMPARE(ConvertError(QStringLiteral("abc")).message(),
             QStringLiteral("'abc' は浮動小数点数ではありません"));
    QCOMPARE(ConvertError(QString()).message(), QStringLiteral("'' は浮動小数点数ではありません"));
    QCOMPARE(InvalidOpError().message(), QStringLiteral("不正な浮動小数点数演算命令"));
    QCOMPARE(OverflowError().message(), QStringLiteral("浮動小数点数のｵｰﾊﾞｰﾌﾛｰ"));
    QCOMPARE(PrinterError().message(), QStringLiteral("プリンタが登録されていません"));
    // what() must give the same text as message(), encoded as UTF-8.
    QCOMPARE(QString::fromUtf8(InvalidOpError().what()),
             QStringLiteral("不正な浮動小数点数演算命令"));
}

QTEST_GUILESS_MAIN(TestErrors)
#include "tst_errors.moc"
