#include "core/errors.h"
#include "docwin/textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <new>

using namespace tarvik;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

void putBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The message of the error the call throws, or "<no error>".
template <typename Call> QString errorOf(Call call)
{
    try {
        call();
    } catch (const GeneralError &error) {
        return error.message();
    }
    return QStringLiteral("<no error>");
}

} // namespace

class TestTextFile : public QObject {
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
    void writing_data();
    void writing();
    void roundTripThroughFile();
    void openErrors_data();
    void openErrors();
    void tooLargeForThePage();
    void createErrors_data();
    void createErrors();
    void failedWriteKeepsOldFile();
    void smallFileTakesLittleMemory();
    void devicesAreWrittenInPlace_data();
    void devicesAreWrittenInPlace();
};

void TestTextFile::reading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("CR LF") << QByteArray("ab\r\ncd") << "ab\ncd";
    QTest::newRow("LF only") << QByteArray("ab\ncd\n") << "ab\ncd\n";
    QTest::newRow("CR only") << QByteArray("ab\rcd\r") << "ab\ncd\n";
    QTest::newRow("mixed") << QByteArray("a\rb\nc\r\nd\n\re") << "a\nb\nc\nd\n\ne";
    QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << "a\n\nb";
    QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << "a\n\nb";
    QTest::newRow("no break at the end") << QByteArray("line") << "line";
    QTest::newRow("empty file") << QByteArray() << "";
    // Second bytes 0x5C and 0x7C look like ASCII; the characters stay whole.
    QTest::newRow("double-byte before breaks")
        << QByteArray("\x95\x5c\n\x83\x5c\r\x81\x7c\r\n\x87\x75") << "表\nソ\n－\n㎡";
    QTest::newRow("half-width kana and tab")
        << QByteArray("\xcc\xa7\xb2\xd9\t1\r\n") << "ﾌｧｲﾙ\t1\n";
}

void TestTextFile::reading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(textfile::decode(bytes), text);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("in.txt"));
    putBytes(path, bytes);
    QCOMPARE(textfile::read(path), text);
}

void TestTextFile::writing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("lines") << "ab\ncd" << QByteArray("ab\r\ncd");
    QTest::newRow("break at the end kept") << "ab\n" << QByteArray("ab\r\n");
    QTest::newRow("empty lines") << "\n\n" << QByteArray("\r\n\r\n");
    QTest::newRow("empty") << "" << QByteArray();
    QTest::newRow("code page 932")
        << "２階 床面積 100.00㎡\n表ー２"
        << QByteArray("\x82\x51\x8a\x4b \x8f\xb0\x96\xca\x90\xcf 100.00\x87\x75\r\n"
                      "\x95\x5c\x81\x5b\x82\x51");
}

void TestTextFile::writing()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(textfile::encode(text), bytes);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.Txt"));
    putBytes(path, "an older and longer content that must go entirely");
    textfile::write(path, text);
    QCOMPARE(fileBytes(path), bytes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.Txt")});
}

void TestTextFile::roundTripThroughFile()
{
    // Lone CRs and LFs come back as CR LF; everything else byte for byte.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mixed.TVT"));
    putBytes(path, "\x95\x5c\r\x87\x75\nx\r\n\r");
    textfile::write(path, textfile::read(path));
    QCOMPARE(fileBytes(path), QByteArray("\x95\x5c\r\n\x87\x75\r\nx\r\n\r\n"));
}

void TestTextFile::openErrors_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << "missing.txt";
    QTest::newRow("missing folder") << "nowhere/file.txt";
    QTest::newRow("a folder") << "folder";
}

void TestTextFile::openErrors()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString path = dir.filePath(name);
    QCOMPARE(errorOf([&] { textfile::read(path); }),
             QStringLiteral("ﾌｧｲﾙ %1 は開けません").arg(path));
}

void TestTextFile::tooLargeForThePage()
{
    QTemporaryDir dir;
    const QString fits = dir.filePath(QStringLiteral("fits.txt"));
    const QString large = dir.filePath(QStringLiteral("large.txt"));
    // Sparse files: zero bytes read as NUL characters.
    {
        QFile file(fits);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(textfile::kCapacity));
        QFile other(large);
        QVERIFY(other.open(QIODevice::WriteOnly));
        QVERIFY(other.resize(textfile::kCapacity + 1));
    }
    QCOMPARE(errorOf([&] { textfile::read(large); }),
             QStringLiteral("文字列の大きさが ﾒﾓ の制限を越えました"));
    QCOMPARE(textfile::read(fits).size(), textfile::kCapacity);
}

void TestTextFile::createErrors_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing folder") << "nowhere/file.Txt";
    QTest::newRow("a folder") << "folder";
}

void TestTextFile::createErrors()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString path = dir.filePath(name);
    QCOMPARE(errorOf([&] { textfile::write(path, QStringLiteral("text")); }),
             QStringLiteral("ﾌｧｲﾙ %1 を作成できません").arg(path));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("folder")});
}

void TestTextFile::failedWriteKeepsOldFile()
{
    // A file size limit makes the write fail part way, as a full disk would
    // (permission bits would not stop a test run as root).
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.Txt"));
    putBytes(path, "old text\r\n");

    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 16;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const QString message =
        errorOf([&] { textfile::write(path, QString(4096, QLatin1Char('x'))); });
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QCOMPARE(message, QStringLiteral("ﾌｧｲﾙ %1 を作成できません").arg(path));
    QCOMPARE(fileBytes(path), QByteArray("old text\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.Txt")});
}

void TestTextFile::smallFileTakesLittleMemory()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer needs an unlimited address space");
#endif
    // Reading a small text must not set aside room for the largest one.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("small.Txt"));
    putBytes(path, "line\r\n");
    QFile statm(QStringLiteral("/proc/self/statm"));
    QVERIFY(statm.open(QIODevice::ReadOnly));
    const qint64 used = statm.readAll().split(' ').first().toLongLong() * ::sysconf(_SC_PAGESIZE);

    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_AS, &saved), 0);
    rlimit limited = saved;
    limited.rlim_cur = rlim_t(used + textfile::kCapacity / 2);
    QCOMPARE(setrlimit(RLIMIT_AS, &limited), 0);
    QString text;
    bool failed = false;
    try {
        text = textfile::read(path);
    } catch (const std::bad_alloc &) {
        failed = true;
    }
    setrlimit(RLIMIT_AS, &saved);
    QVERIFY2(!failed, "reading a 6-byte file ran out of memory");
    QCOMPARE(text, QStringLiteral("line\n"));
}

void TestTextFile::devicesAreWrittenInPlace_data()
{
    QTest::addColumn<unsigned>("minor");
    QTest::addColumn<QString>("error");
    QTest::newRow("like /dev/null") << 3u << QString();
    QTest::newRow("like /dev/full") << 7u << QStringLiteral("ﾌｧｲﾙ %1 を作成できません");
}

void TestTextFile::devicesAreWrittenInPlace()
{
    // A device of the memory driver (major 1) made in a folder of the test,
    // so no real device is ever at risk.
    QFETCH(unsigned, minor);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("device.Txt"));
    if (::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, minor)) != 0)
        QSKIP("cannot make a device node here (needs CAP_MKNOD)");

    const QString message = errorOf([&] { textfile::write(path, QStringLiteral("text")); });
    QCOMPARE(message, error.isEmpty() ? QStringLiteral("<no error>") : error.arg(path));
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    QVERIFY2(S_ISCHR(info.st_mode), "the device was replaced by a plain file");
    QCOMPARE(QDir(dir.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("device.Txt")});
}

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
