// File names by their bytes: names that are not UTF-8 (Shift-JIS from a
// Windows share) come back as the very bytes they came from, and read as a
// person would read them.

#include "core/errors.h"
#include "core/filenames.h"
#include "sheet/projectfile.h"
#include "sheet/projectrecord.h"

#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <unistd.h>

using namespace tarvik;

class TestFileNames : public QObject {
    Q_OBJECT

private slots:
    void bytesComeBack_data();
    void bytesComeBack();
    void aFileOfSuchANameIsReadAndWritten();
};

void TestFileNames::bytesComeBack_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("raw");      // carries bytes that are no UTF-8
    QTest::addColumn<QString>("shown"); // as displayFileName gives it
    QTest::newRow("ASCII") << QByteArray("house.TVD") << false << "house.TVD";
    QTest::newRow("UTF-8") << QString("設計/山田邸.TVD").toUtf8() << false << "設計/山田邸.TVD";
    // 設計.TVD in Shift-JIS: 90 DD 8C 76; "DD 8C" happens to be a UTF-8
    // character, the other bytes are none.
    QTest::newRow("Shift-JIS") << QByteArray("/tmp/\x90\xdd\x8c\x76.TVD") << true
                               << "/tmp/設計.TVD";
    QTest::newRow("half-width kana") << QByteArray("\xb1\xb2.TVD") << true << "ｱｲ.TVD";
    QTest::newRow("neither UTF-8 nor Shift-JIS")
        << QByteArray("a\xff\x80.TVD") << true << "a\\xFF\\x80.TVD";
    QTest::newRow("a cut UTF-8 character") << QByteArray("\xe8.TVD") << true
                                           << "\\xE8.TVD";
    QTest::newRow("an encoded surrogate") << QByteArray("\xed\xb2\x80") << true
                                          << "\\xED\\xB2\\x80";
}

void TestFileNames::bytesComeBack()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, raw);
    QFETCH(QString, shown);
    const QString name = fileNameFromBytes(bytes);
    QCOMPARE(fileNameToBytes(name), bytes);
    QCOMPARE(hasRawBytes(name), raw);
    QCOMPARE(displayFileName(name), shown);
    char *argv[] = {const_cast<char *>("tarvik"), bytes.data()};
    QCOMPARE(commandLineArguments(2, argv), (QStringList{"tarvik", name}));
}

void TestFileNames::aFileOfSuchANameIsReadAndWritten()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray bytes = QFile::encodeName(dir.path()) + "/\x90\xdd\x8c\x76.TVD";
    ProjectRecord record;
    record.bytes.fill('s');
    const QString name = fileNameFromBytes(bytes);
    writeProjectFile(name, record);
    // The file has the very name: the system finds it under those bytes.
    QVERIFY(::access(bytes.constData(), F_OK) == 0);
    ProjectRecord read;
    QVERIFY(readProjectFile(name, read));
    QVERIFY(read.bytes == record.bytes);
    // A name the lossy decoding gives (U+FFFD for each stray byte) is
    // another file.
    QVERIFY_THROWS_EXCEPTION(InOutError, readProjectFile(QFile::decodeName(bytes), read));
}

QTEST_GUILESS_MAIN(TestFileNames)
#include "tst_filenames.moc"
