#include "core/cp932.h"

#include <QTest>

using namespace tarvik;

class TestCp932 : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void columns_data();
    void columns();
    void eachTextStandsAlone_data();
    void eachTextStandsAlone();
};

void TestCp932::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("square metre, missing from plain Shift_JIS") << "㎡" << QByteArray("\x87\x75");
    QTest::newRow("full-width minus") << "－" << QByteArray("\x81\x7c");
    QTest::newRow("half-width kana") << "ﾌｧｲﾙ" << QByteArray("\xcc\xa7\xb2\xd9");
    QTest::newRow("full-width digit") << "９" << QByteArray("\x82\x58");
    QTest::newRow("ascii") << " 15.00" << QByteArray(" 15.00");
    QTest::newRow("list item") << "石膏ボード厚12mm以上"
                               << QByteArray("\x90\xce\x8d\x70\x83\x7b\x81\x5b\x83\x68\x8c\xfa"
                                             "12mm\x88\xc8\x8f\xe3");
    QTest::newRow("long vowel and dashes") << "表ー２" << QByteArray("\x95\x5c\x81\x5b\x82\x51");
}

void TestCp932::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(cp932::encode(text), bytes);
    QCOMPARE(cp932::decode(bytes), text);
}

void TestCp932::columns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("columns");
    QTest::newRow("ascii") << "00.00" << 5;
    QTest::newRow("kanji") << "径９mmの鉄筋" << 12;
    QTest::newRow("half-width kana") << "ｷｬﾝｾﾙ" << 5;
    QTest::newRow("empty") << "" << 0;
}

void TestCp932::columns()
{
    QFETCH(QString, text);
    QFETCH(int, columns);
    QCOMPARE(cp932::columns(text), columns);
}

void TestCp932::eachTextStandsAlone_data()
{
    // A record's text cut after the first byte of a double-byte character
    // leaves nothing behind for the field read after it.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("cut kanji, then ascii") << QByteArray("12\x95") << QByteArray("A5") << "A5";
    QTest::newRow("cut kanji, then kanji")
        << QByteArray("\x82") << QByteArray("\x82\x58") << QStringLiteral("９");
    QTest::newRow("cut kanji, then empty") << QByteArray("\x88") << QByteArray() << QString();
    QTest::newRow("half-width kana, then ascii") << QByteArray("\xcc") << QByteArray("x") << "x";
}

void TestCp932::eachTextStandsAlone()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    cp932::decode(before);
    QCOMPARE(cp932::decode(bytes), text);
    QCOMPARE(cp932::decode(bytes), text);
}

QTEST_GUILESS_MAIN(TestCp932)
#include "tst_cp932.moc"
