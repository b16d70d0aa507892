/*
 * Checks the conversion between QString and code page 932 in both directions, mostly through
 * tables of texts and their expected bytes. Ordinary text must survive encode and decode
 * unchanged. For bytes that encode alone would not reproduce, decodeKeepingCodes also returns the
 * places and codes that differ, and encode takes that list back to restore them. Bytes that form
 * no character travel through the text as U+F700 plus the byte. Characters the code page lacks are
 * written as "?" and listed by unmappable, and columns is the number of encoded bytes.
 */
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
    void everyByteComesBack_data();
    void everyByteComesBack();
    void preferredCodes_data();
    void preferredCodes();
    void keptCodeOnlyForItsCharacter();
    void outsideTheCodePage_data();
    void outsideTheCodePage();
};

void TestCp932::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("square metre, missing from plain Shift_JIS") << "㎡" << QByteArray("\x87\x75");
    // U+FF0D, the character this code page gives 81 7C; other Shift_JIS tables use U+2212 there.
    QTest::newRow("full-width minus") << "－" << QByteArray("\x81\x7c");
    QTest::newRow("half-width kana") << "ﾌｧｲﾙ" << QByteArray("\xcc\xa7\xb2\xd9");
    QTest::newRow("full-width digit") << "９" << QByteArray("\x82\x58");
    QTest::newRow("ascii") << " 15.00" << QByteArray(" 15.00");
    // The literal is split before "12mm" because a hex escape takes every hex digit that follows:
    // \xfa12 would be read as one number.
    QTest::newRow("list item") << "石膏ボード厚12mm以上"
                               << QByteArray("\x90\xce\x8d\x70\x83\x7b\x81\x5b\x83\x68\x8c\xfa"
                                             "12mm\x88\xc8\x8f\xe3");
    // The second bytes 5C and 5B are also the ASCII backslash and bracket, so they must be read as
    // part of their pair.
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
    // Five double-byte characters and two ASCII letters: 5 × 2 + 2 = 12.
    QTest::newRow("kanji") << "径９mmの鉄筋" << 12;
    // Half-width kana take one byte and so one column, unlike the other Japanese characters here.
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
    // 95 41 is a valid pair, so a remembered 95 would swallow the "A".
    QTest::newRow("cut kanji, then ascii") << QByteArray("12\x95") << QByteArray("A5") << "A5";
    // A remembered 82 would pair with the next 82 and leave 58 to be read as "X".
    QTest::newRow("cut kanji, then kanji")
        << QByteArray("\x82") << QByteArray("\x82\x58") << QStringLiteral("９");
    QTest::newRow("cut kanji, then empty") << QByteArray("\x88") << QByteArray() << QString();
    // CC is a complete character, not a lead byte, so nothing is pending after it.
    QTest::newRow("half-width kana, then ascii") << QByteArray("\xcc") << QByteArray("x") << "x";
}

void TestCp932::eachTextStandsAlone()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    // The result is dropped; the call matters only for what it might leave behind.
    cp932::decode(before);
    QCOMPARE(cp932::decode(bytes), text);
    // Decoded again to show that the first call left nothing behind either.
    QCOMPARE(cp932::decode(bytes), text);
}

using Kept = std::vector<cp932::KeptCode>;
// Lets the type be a column of the test tables; it has to come before the first addColumn or
// QFETCH that uses it.
Q_DECLARE_METATYPE(Kept)

void TestCp932::everyByteComesBack_data()
{
    // Bytes as a text file may hold them: what they read as, which codes
    // differ from the encoder's choice, and (tested) that they are written
    // back unchanged.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Kept>("kept");
    QTest::newRow("bytes that start nothing")
        << QByteArray("\x80\xa0\xfd\xfe\xff") << QStringLiteral("\uf780\uf7a0\uf7fd\uf7fe\uf7ff")
        << Kept{};
    // A blank (20) cannot be a second byte, so only the 81 becomes a byte character and the blank
    // is kept.
    QTest::newRow("lead byte before a blank")
        << QByteArray("\x81 x") << QStringLiteral("\uf781 x") << Kept{};
    QTest::newRow("lead byte before a line break")
        << QByteArray("\x95\n") << QStringLiteral("\uf795\n") << Kept{};
    // When a pair is well formed but has no character, both bytes become byte characters. The 40
    // is not read as "@".
    QTest::newRow("pairs with no character")
        << QByteArray("\x85\x40\xeb\x40") << QStringLiteral("\uf785\uf740\uf7eb\uf740") << Kept{};
    QTest::newRow("lead byte at the end")
        << QByteArray("a\x88") << QStringLiteral("a\uf788") << Kept{};
    QTest::newRow("1A, 1C and 7F are themselves")
        << QByteArray("\x1a\x1c\x7f") << QStringLiteral("\u001a\u001c\u007f") << Kept{};
    // Both sides need an explicit length, as the zero would end the literal.
    QTest::newRow("NUL") << QByteArray("a\0b", 3) << QString::fromUtf16(u"a\u0000b", 3) << Kept{};
    // 87 9A and 81 E6 both read as the same character. Only the first is listed, since encode
    // writes the second unasked.
    QTest::newRow("because, NEC") << QByteArray("\x87\x9a") << QStringLiteral("∵")
                                  << Kept{{0, 0x879a}};
    QTest::newRow("because, JIS") << QByteArray("\x81\xe6") << QStringLiteral("∵") << Kept{};
    QTest::newRow("not sign, NEC-selected IBM")
        << QByteArray("x\xee\xf9") << QStringLiteral("x￢") << Kept{{1, 0xeef9}};
    QTest::newRow("not sign, IBM")
        << QByteArray("\xfa\x54") << QStringLiteral("￢") << Kept{{0, 0xfa54}};
    QTest::newRow("small roman one, NEC-selected IBM")
        << QByteArray("\xee\xef") << QStringLiteral("ⅰ") << Kept{{0, 0xeeef}};
    QTest::newRow("nearly equal, NEC")
        << QByteArray("\x87\x90") << QStringLiteral("≒") << Kept{{0, 0x8790}};
    QTest::newRow("kanji, NEC-selected IBM")
        << QByteArray("\xed\x40") << QStringLiteral("纊") << Kept{{0, 0xed40}};
    QTest::newRow("roman one, IBM")
        << QByteArray("\xfa\x4a") << QStringLiteral("Ⅰ") << Kept{{0, 0xfa4a}};
    // Places count characters of the text, not bytes: FA 4A starts at byte 5 but is listed at
    // place 3.
    QTest::newRow("mixed") << QByteArray("\x87\x9a\x81\xe6\x80\xfa\x4a\xcc")
                           << QStringLiteral("∵∵\uf780Ⅰﾌ") << Kept{{0, 0x879a}, {3, 0xfa4a}};
}

void TestCp932::everyByteComesBack()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(Kept, kept);
    const cp932::Decoded decoded = cp932::decodeKeepingCodes(bytes);
    QCOMPARE(decoded.text, text);
    QVERIFY(decoded.kept == kept);
    // With false, line feeds are written as they are; true would turn the bare one in the table
    // into CR LF.
    QCOMPARE(cp932::encode(text, kept, false), bytes);
}

void TestCp932::preferredCodes_data()
{
    // A character with two codes is written as the code the system's own
    // converter writes.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // No single rule such as "lowest code" gives these choices: small roman one takes FA 40 over
    // the lower EE EF, while roman one takes 87 54 over the higher FA 4A.
    QTest::newRow("because") << "∵" << QByteArray("\x81\xe6");
    QTest::newRow("not sign") << "￢" << QByteArray("\x81\xca");
    QTest::newRow("small roman one") << "ⅰ" << QByteArray("\xfa\x40");
    QTest::newRow("nearly equal") << "≒" << QByteArray("\x81\xe0");
    QTest::newRow("kanji of the IBM rows") << "纊" << QByteArray("\xfa\x5c");
    QTest::newRow("roman one") << "Ⅰ" << QByteArray("\x87\x54");
    QTest::newRow("control characters") << "\u001a\u001c\u007f" << QByteArray("\x1a\x1c\x7f");
}

void TestCp932::preferredCodes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(cp932::encode(text), bytes);
}

// Place 1 holds "x" and place 2 holds a character other than the one FA 54 stands for, so both
// entries are ignored and the preferred codes are written. This lets a list survive edits to its
// text.
void TestCp932::keptCodeOnlyForItsCharacter()
{
    // A kept code whose place now holds another character is not written.
    QCOMPARE(cp932::encode(QStringLiteral("￢x∵"), Kept{{1, 0x879a}, {2, 0xfa54}}, false),
             QByteArray("\x81\xcax\x81\xe6"));
    QCOMPARE(cp932::encode(QStringLiteral("a\nb"), Kept{}, true), QByteArray("a\r\nb"));
}

void TestCp932::outsideTheCodePage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("unmappable");
    QTest::newRow("euro sign") << "1€" << QByteArray("1?") << QStringList{"€"};
    QTest::newRow("hangul") << "한글" << QByteArray("??") << QStringList{"한", "글"};
    // Two UTF-16 units, but one "?" and one entry.
    QTest::newRow("emoji is one character") << "a😀b" << QByteArray("a?b") << QStringList{"😀"};
    QTest::newRow("accented latin") << "café" << QByteArray("caf?") << QStringList{"é"};
    // Five characters give five question marks but three entries, in order of first appearance.
    QTest::newRow("each listed once, in order")
        << "é€é😀€" << QByteArray("?????") << QStringList{"é", "€", "😀"};
    QTest::newRow("lone surrogate")
        << QString(QChar(0xd83d)) << QByteArray("?") << QStringList{QString(QChar(0xd83d))};
    // They are not folded onto 5C and 7E, the bytes of the backslash and tilde.
    QTest::newRow("yen and overline are not in the code page")
        << "¥‾" << QByteArray("??") << QStringList{"¥", "‾"};
    QTest::newRow("all in the code page")
        << "表ー２㎡ﾌｧｲﾙ~\\" << QByteArray("\x95\x5c\x81\x5b\x82\x51\x87\x75\xcc\xa7\xb2\xd9~\\")
        << QStringList{};
    // Text decoded from stray bytes therefore does not count as unmappable.
    QTest::newRow("byte characters are bytes")
        << "\uf780\uf7ff" << QByteArray("\x80\xff") << QStringList{};
}

void TestCp932::outsideTheCodePage()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, unmappable);
    QCOMPARE(cp932::encode(text), bytes);
    QCOMPARE(cp932::unmappable(text), unmappable);
    // The width follows the bytes actually written, so a replaced character counts as one column.
    QCOMPARE(cp932::columns(text), int(bytes.size()));
}

// Only strings and bytes are handled, so the test runs without a display.
QTEST_GUILESS_MAIN(TestCp932)
#include "tst_cp932.moc"
