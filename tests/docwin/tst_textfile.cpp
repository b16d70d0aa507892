/*
 * Checks how text files are read into lines with LF breaks and saved in code page 932 with CR LF,
 * both as plain conversions and through real files. A loaded text travels with its original, which
 * a save uses to give untouched characters their old byte codes back. The rest puts saving and
 * reading under pressure: full disks, links, devices, pipes, other owners and little memory, with
 * checks that the old content, the owner and the folder's listing survive. Process-wide limits,
 * signal handlers and alarms are put back before the results are compared, because a failed
 * comparison leaves the test at once and later tests would inherit them.
 */
#include "core/errors.h"
#include "docwin/textfile.h"
#include "faultplaces.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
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
    // The marker keeps a file that cannot be opened apart from an empty one when the bytes are
    // compared.
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

// Replaces the whole content, and the file is closed on return, so the code under test sees all
// the bytes. A plain literal passed here ends at its first NUL; bytes with a NUL inside need a
// QByteArray with an explicit size.
void putBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The message of the error the call throws, or "<no error>".
template <typename Call> QString errorOf(Call call)
{
    // Only GeneralError becomes a text. Any other exception leaves the helper and fails the test,
    // so a wrong kind of error cannot pass for a message.
    try {
        call();
    } catch (const GeneralError &error) {
        return error.message();
    }
    return QStringLiteral("<no error>");
}

} // namespace

// The class holds no data. Tests that need files make a temporary folder of their own, so they
// depend on no order and can be run singly.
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
    void openAndSaveKeepsEveryByte_data();
    void openAndSaveKeepsEveryByte();
    void editsKeepTheCodesOfUntouchedCharacters_data();
    void editsKeepTheCodesOfUntouchedCharacters();
    void charactersOutsideTheCodePageBecomeQuestionMarks();
    void namedPipesFailAtOnce();
    void aDeviceThatWouldWaitFailsAtOnce();
    void endlessDeviceIsTooLarge();
    void saveKeepsOwnerGroupAndMode_data();
    void saveKeepsOwnerGroupAndMode();
    void saveByAnotherUserOfTheGroup();
    void failedInPlaceWriteRestoresTheFile();
};

void TestTextFile::reading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("CR LF") << QByteArray("ab\r\ncd") << "ab\ncd";
    QTest::newRow("LF only") << QByteArray("ab\ncd\n") << "ab\ncd\n";
    QTest::newRow("CR only") << QByteArray("ab\rcd\r") << "ab\ncd\n";
    // CR LF counts as one break, but LF CR as two, so "d\n\re" has an empty line between d and e.
    QTest::newRow("mixed") << QByteArray("a\rb\nc\r\nd\n\re") << "a\nb\nc\nd\n\ne";
    QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << "a\n\nb";
    // The first CR stands alone and the second joins the LF: two breaks, not three.
    QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << "a\n\nb";
    QTest::newRow("no break at the end") << QByteArray("line") << "line";
    QTest::newRow("empty file") << QByteArray() << "";
    // Second bytes 0x5C and 0x7C look like ASCII; the characters stay whole.
    QTest::newRow("double-byte before breaks")
        << QByteArray("\x95\x5c\n\x83\x5c\r\x81\x7c\r\n\x87\x75") << "表\nソ\n－\n㎡";
    // Each of the four bytes from 0xCC to 0xD9 is a character by itself; none of them may take the
    // next one as a second byte.
    QTest::newRow("half-width kana and tab")
        << QByteArray("\xcc\xa7\xb2\xd9\t1\r\n") << "ﾌｧｲﾙ\t1\n";
}

void TestTextFile::reading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    // The conversion is checked by itself first, then through a file, so a failure shows whether
    // the decoding or the file access is at fault.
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
    // A break at the end is written as it stands, and none is added when the text has none, as the
    // row before shows.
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
    // The old content is longer than any text of the table, so bytes left behind its end would
    // show up in the comparison.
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
    // Three breaks here are single bytes: the CR after the first character, the LF before x and
    // the last CR. Each grows by one byte, so 10 bytes become 13. The CR LF after x stays as it
    // is.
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
    // The folder is made for every row, but only the row "a folder" uses it: a path that exists
    // and still cannot be read as a file. All three rows must give the same message.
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
        // The limit is inclusive: exactly kCapacity bytes can be read, one more byte is refused.
        QVERIFY(file.resize(textfile::kCapacity));
        QFile other(large);
        QVERIFY(other.open(QIODevice::WriteOnly));
        QVERIFY(other.resize(textfile::kCapacity + 1));
    }
    QCOMPARE(errorOf([&] { textfile::read(large); }),
             QStringLiteral("文字列の大きさが ﾒﾓ の制限を越えました"));
    // Every NUL byte becomes one character, so the text is as long as the file; nothing stops at
    // the first NUL.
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
    // Neither an empty file nor the missing folder may be created on the way to the error.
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
    // Passing the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write call return an error that the code can handle.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
    // without special rights. The old content of 10 bytes fits below 16, the 4096 new ones do not.
    limited.rlim_cur = 16;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const QString message =
        errorOf([&] { textfile::write(path, QString(4096, QLatin1Char('x'))); });
    // Limit and handler go back before the first comparison, since a failed one returns from the
    // test and would leave every later test with a limit of 16 bytes.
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
    // The first number in statm is the size of the address space in pages, the same quantity that
    // RLIMIT_AS limits.
    const qint64 used = statm.readAll().split(' ').first().toLongLong() * ::sysconf(_SC_PAGESIZE);

    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_AS, &saved), 0);
    rlimit limited = saved;
    // Leaves room for half of the largest text above what is already in use: plenty for 6 bytes,
    // too little for a buffer of kCapacity.
    limited.rlim_cur = rlim_t(used + textfile::kCapacity / 2);
    QCOMPARE(setrlimit(RLIMIT_AS, &limited), 0);
    QString text;
    bool failed = false;
    // The exception is caught here, and only noted, so that the limit is lifted before the test
    // framework has to allocate memory for a report.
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
    // The device accepts the open and refuses each write for lack of space, so the error has to
    // come from the write itself. The path is known only when the test runs and replaces %1 there.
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
    // A save that wrote a new file and renamed it over the path would succeed, but leave a plain
    // file where the device was.
    QVERIFY2(S_ISCHR(info.st_mode), "the device was replaced by a plain file");
    // Qt lists device nodes only with QDir::System, and Hidden would show a leftover file whose
    // name begins with a dot.
    QCOMPARE(QDir(dir.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("device.Txt")});
}

void TestTextFile::openAndSaveKeepsEveryByte_data()
{
    // A file opened and saved again without an edit; line breaks aside, its
    // bytes come back as they were.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("bytes that start nothing")
        << QByteArray("a\x80\xa0\xfd\xfe\xff\r\n") << QByteArray("a\x80\xa0\xfd\xfe\xff\r\n");
    // Neither a blank nor a CR can be a second byte, so 0x81 stands alone both times and must not
    // swallow what follows it, above all not the line break.
    QTest::newRow("lead byte before a blank and a break")
        << QByteArray("\x81 \x81\r\n") << QByteArray("\x81 \x81\r\n");
    // Both pairs have valid first and second bytes but no character assigned to them.
    QTest::newRow("pairs with no character")
        << QByteArray("\x85\x40\xeb\x40") << QByteArray("\x85\x40\xeb\x40");
    QTest::newRow("lead byte at the end") << QByteArray("x\x95") << QByteArray("x\x95");
    QTest::newRow("1A, 1C, 7F") << QByteArray("\x1a\x1c\x7f") << QByteArray("\x1a\x1c\x7f");
    // Code page 932 has several codes for some characters: 0x879A and 0x81E6 are both ∵, 0xEEF9,
    // 0xFA54 and 0x81CA are all ￢. The text alone cannot tell them apart, so a save without the
    // original would write one code for all of them.
    QTest::newRow("NEC and IBM duplicates")
        << QByteArray("\x87\x9a\xee\xf9\xfa\x54\r\n\xee\xef\x87\x90\xed\x40\xfa\x4a")
        << QByteArray("\x87\x9a\xee\xf9\xfa\x54\r\n\xee\xef\x87\x90\xed\x40\xfa\x4a");
    // The counterpart of the row above: a file that already uses the preferred codes must not be
    // moved to the duplicates.
    QTest::newRow("the preferred codes of the same characters")
        << QByteArray("\x81\xe6\x81\xca\xfa\x40\x81\xe0\xfa\x5c\x87\x54")
        << QByteArray("\x81\xe6\x81\xca\xfa\x40\x81\xe0\xfa\x5c\x87\x54");
    QTest::newRow("user-defined area")
        << QByteArray("\xf0\x40\xf9\xfc") << QByteArray("\xf0\x40\xf9\xfc");
    // The size is given because the literal holds a NUL, at which it would otherwise end after
    // "a".
    QTest::newRow("NUL and tab") << QByteArray("a\0\tb", 4) << QByteArray("a\0\tb", 4);
    QTest::newRow("lone CR and LF become CR LF")
        << QByteArray("\x87\x9a\r\x80\n\xfa\x4a") << QByteArray("\x87\x9a\r\n\x80\r\n\xfa\x4a");
}

void TestTextFile::openAndSaveKeepsEveryByte()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, saved);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.Txt"));
    putBytes(path, bytes);
    const textfile::Original original = textfile::load(path);
    // The text goes back unchanged together with the original it came from, which is what lets the
    // save find the old code of each character.
    textfile::write(path, original.text, original);
    QCOMPARE(fileBytes(path), saved);
}

void TestTextFile::editsKeepTheCodesOfUntouchedCharacters_data()
{
    // The file, the text after the user's edit, the file after saving it.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("typed at the end")
        << QByteArray("\x87\x9a\r\n") << QStringLiteral("∵\nx") << QByteArray("\x87\x9a\r\nx");
    // The two typed characters shift everything after them, so old codes have to be matched by
    // character and not by position.
    QTest::newRow("typed at the start") << QByteArray("\xfa\x4a\x87\x90") << QStringLiteral("y Ⅰ≒")
                                        << QByteArray("y \xfa\x4a\x87\x90");
    // The literal is split because a "b" straight after \xf9 would be read as another hexadecimal
    // digit of the escape.
    QTest::newRow("typed beside it on the same line") << QByteArray("a\xee\xf9"
                                                                    "b")
                                                      << QStringLiteral("a￢Bb")
                                                      << QByteArray("a\xee\xf9"
                                                                    "Bb");
    // The first and last lines both change, so a comparison that looks only for an equal start and
    // an equal end finds nothing in common. The lines between must still be matched to keep
    // 0xFA4A, 0xED40 and 0x879A.
    QTest::newRow("edits in the first and last line, duplicates between")
        << QByteArray("one\r\n\xfa\x4a\r\n\xed\x40\x87\x9a\r\nfour")
        << QStringLiteral("One\nⅠ\n纊∵\nFour")
        << QByteArray("One\r\n\xfa\x4a\r\n\xed\x40\x87\x9a\r\nFour");
    // With line b gone, ⅰ moves from the fourth line to the third and still has to find its old
    // code 0xEEEF.
    QTest::newRow("a line removed between edits")
        << QByteArray("a\r\n\x87\x9a\r\nb\r\n\xee\xef\r\nc") << QStringLiteral("A\n∵\nⅰ\nC")
        << QByteArray("A\r\n\x87\x9a\r\n\xee\xef\r\nC");
    // The original has one ∵ to give its code 0x879A to; the second has no counterpart there and
    // takes 0x81E6.
    QTest::newRow("a typed duplicate takes the preferred code")
        << QByteArray("\x87\x9a") << QStringLiteral("∵∵") << QByteArray("\x87\x9a\x81\xe6");
    // The new character does not inherit the code of the one it replaces: Ⅰ is written with its
    // preferred code 0x8754.
    QTest::newRow("a duplicate replaced by another character")
        << QByteArray("x\x87\x9ax") << QStringLiteral("xⅠx") << QByteArray("x\x87\x54x");
    // A byte that is no character is held in the text as 0xF700 plus its value: 0x80 is U+F780,
    // and the pair 0x85 0x40 becomes U+F785 and U+F740. The second byte needs this form too,
    // although 0x40 alone would be "@".
    QTest::newRow("byte characters stay bytes after an edit")
        << QByteArray("\x80\x85\x40") << QStringLiteral("\uf780z\uf785\uf740")
        << QByteArray("\x80z\x85\x40");
    QTest::newRow("everything replaced")
        << QByteArray("\x87\x9a") << QStringLiteral("new") << QByteArray("new");
}

void TestTextFile::editsKeepTheCodesOfUntouchedCharacters()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, edited);
    QFETCH(QByteArray, saved);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("edited.Txt"));
    putBytes(path, bytes);
    const textfile::Original original = textfile::load(path);
    // The save returns a new original that matches the edited text. The one from loading describes
    // the text before the edit and would be out of date for the next save.
    const textfile::Original written = textfile::write(path, edited, original);
    QCOMPARE(fileBytes(path), saved);
    // What was written is the original of the next save.
    textfile::write(path, edited, written);
    QCOMPARE(fileBytes(path), saved);
}

void TestTextFile::charactersOutsideTheCodePageBecomeQuestionMarks()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("q.Txt"));
    textfile::write(path, QStringLiteral("€1\n한😀é"));
    // Each character gives one question mark, also 😀, which takes two UTF-16 units: the second
    // line has three characters and three marks.
    QCOMPARE(fileBytes(path), QByteArray("?1\r\n???"));
}

void TestTextFile::namedPipesFailAtOnce()
{
    // Reading or writing a named pipe would wait for the other end for
    // ever; it fails at once and stays a pipe. (The alarm ends a test that
    // hangs.)
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pipe.Txt"));
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0666), 0);
    ::alarm(60);
    const QString read = errorOf([&] { textfile::read(path); });
    const QString written = errorOf([&] { textfile::write(path, QStringLiteral("x")); });
    // A reader at the other end does not make it a file either.
    const int reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    // With a reader present, opening the pipe for writing succeeds even without waiting, so a
    // failed open cannot be what refuses it; the kind of file has to be looked at.
    const QString withReader = errorOf([&] { textfile::write(path, QStringLiteral("x")); });
    ::close(reader);
    ::alarm(0);
    QCOMPARE(read, QStringLiteral("ﾌｧｲﾙ %1 は開けません").arg(path));
    QCOMPARE(written, QStringLiteral("ﾌｧｲﾙ %1 を作成できません").arg(path));
    QCOMPARE(withReader, QStringLiteral("ﾌｧｲﾙ %1 を作成できません").arg(path));
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    // The pipe must not have been replaced by a plain file of the same name.
    QVERIFY(S_ISFIFO(info.st_mode));
    QCOMPARE(QDir(dir.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("pipe.Txt")});
}

void TestTextFile::aDeviceThatWouldWaitFailsAtOnce()
{
    // A terminal with nothing typed: a read would wait for the user.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    // The terminal side can be opened only after both calls. O_NOCTTY above keeps the terminal
    // from becoming the controlling one of the test process.
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
        QSKIP("no pseudo-terminal here");
    const QString terminal = QFile::decodeName(::ptsname(master));
    ::alarm(60);
    // The master side stays open until the read has returned, so the terminal is live and simply
    // has no input.
    const QString message = errorOf([&] { textfile::read(terminal); });
    ::alarm(0);
    ::close(master);
    QCOMPARE(message, QStringLiteral("ﾌｧｲﾙ %1 は開けません").arg(terminal));
}

void TestTextFile::endlessDeviceIsTooLarge()
{
    // A device like /dev/zero never ends: after 64 MiB it is too large, not
    // cut to 64 MiB.
    QTemporaryDir dir;
    const QString zero = dir.filePath(QStringLiteral("zero.Txt"));
    const QString empty = dir.filePath(QStringLiteral("null.Txt"));
    if (::mknod(QFile::encodeName(zero).constData(), S_IFCHR | 0666, makedev(1, 5)) != 0 ||
        ::mknod(QFile::encodeName(empty).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        QSKIP("cannot make a device node here (needs CAP_MKNOD)");
    // A device reports no useful size beforehand, so the limit has to be applied while reading.
    QCOMPARE(errorOf([&] { textfile::read(zero); }),
             QStringLiteral("文字列の大きさが ﾒﾓ の制限を越えました"));
    // A device as such is no error: this one ends at once and gives an empty text.
    QCOMPARE(textfile::read(empty), QString());
}

void TestTextFile::saveKeepsOwnerGroupAndMode_data()
{
    QTest::addColumn<uint>("mode");
    QTest::addColumn<bool>("otherOwner");
    QTest::addColumn<bool>("linked");
    QTest::newRow("another user's file") << 0640u << true << false;
    // A mode without any write bit must neither stop the save here, where the test runs as root,
    // nor be loosened by it.
    QTest::newRow("read-only file") << 0444u << false << false;
    QTest::newRow("set-group-ID bit") << 02664u << true << false;
    QTest::newRow("hard link") << 0604u << true << true;
}

void TestTextFile::saveKeepsOwnerGroupAndMode()
{
    QFETCH(uint, mode);
    QFETCH(bool, otherOwner);
    QFETCH(bool, linked);
    // Checked before anything is made, since both the chown below and the expected owner 0 of the
    // other files depend on running as root.
    if (::geteuid() != 0)
        QSKIP("giving a file to another user needs root");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("owned.Txt"));
    const QString link = dir.filePath(QStringLiteral("link.Txt"));
    putBytes(path, "old\r\n");
    if (otherOwner)
        QCOMPARE(::chown(QFile::encodeName(path).constData(), 1001, 2000), 0);
    // The mode is set after the owner, because chown may clear the set-group-ID bit.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
    if (linked)
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()),
                 0);
    const test::Ownership before = test::ownershipOf(path);

    textfile::write(path, QStringLiteral("new\n"));

    QCOMPARE(fileBytes(path), QByteArray("new\r\n"));
    const test::Ownership after = test::ownershipOf(path);
    QCOMPARE(after.user, otherOwner ? uid_t(1001) : uid_t(0));
    QCOMPARE(after.group, otherOwner ? gid_t(2000) : gid_t(0));
    QCOMPARE(after.mode, mode_t(mode));
    if (linked) {
        QCOMPARE(test::describe(after), test::describe(before));
        // The second name sees the new text only if the save writes into the existing file. A new
        // file renamed over the path would leave link.Txt with the old bytes.
        QCOMPARE(fileBytes(link), QByteArray("new\r\n"));
    }
    QCOMPARE(test::entries(dir.path()),
             linked ? QStringList({QStringLiteral("link.Txt"), QStringLiteral("owned.Txt")})
                    : QStringList{QStringLiteral("owned.Txt")});
}

void TestTextFile::saveByAnotherUserOfTheGroup()
{
    // A file of user 1001, group 2000, mode 664, saved by user 1002 of that
    // group: it stays 1001's, in group 2000, mode 664.
    if (::geteuid() != 0)
        QSKIP("acting as other users needs root");
    QTemporaryDir dir;
    // QTemporaryDir gives access to its owner alone. User 1002 must be able to enter the folder
    // and to create files in it.
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));
    const QString path = dir.filePath(QStringLiteral("shared.Txt"));
    putBytes(path, "\x87\x9a old\r\n");
    QCOMPARE(::chown(QFile::encodeName(path).constData(), 1001, 2000), 0);
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0664), 0);
    const test::Ownership before = test::ownershipOf(path);

    // User 1002 can write to the file only through group 2000 and the group bits of 0664. Without
    // root's rights it cannot give a new file to user 1001, so the owner survives only if the
    // existing file is written to.
    const int saved = test::asOtherUser(1002, 1002, {2000}, [&] {
        const textfile::Original original = textfile::load(path);
        textfile::write(path, original.text + QStringLiteral("new"), original);
        return 0;
    });
    QCOMPARE(saved, 0);
    // The duplicate code 0x879A is kept here too, with "new" added after the old line break.
    QCOMPARE(fileBytes(path), QByteArray("\x87\x9a old\r\nnew"));
    QCOMPARE(test::describe(test::ownershipOf(path)), test::describe(before));
    QCOMPARE(test::entries(dir.path()), QStringList{QStringLiteral("shared.Txt")});
}

void TestTextFile::failedInPlaceWriteRestoresTheFile()
{
    // A file with two links is written in place; when that write stops part
    // way, the old bytes are put back and the backup copy goes.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("linked.Txt"));
    const QString link = dir.filePath(QStringLiteral("other.Txt"));
    putBytes(path, "old text\r\n");
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);

    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // The limit of 64 bytes leaves room for a backup copy of the 10 old bytes, while the 4096 new
    // ones stop part way, when the file itself has already been changed.
    limited.rlim_cur = 64;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const QString message =
        errorOf([&] { textfile::write(path, QString(4096, QLatin1Char('x'))); });
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QCOMPARE(message, QStringLiteral("ﾌｧｲﾙ %1 を作成できません").arg(path));
    QCOMPARE(fileBytes(path), QByteArray("old text\r\n"));
    // Both names lead to the same file, so the restored bytes must show under each; a backup
    // renamed over one name would have parted them.
    QCOMPARE(fileBytes(link), QByteArray("old text\r\n"));
    QCOMPARE(test::entries(dir.path()),
             QStringList({QStringLiteral("linked.Txt"), QStringLiteral("other.Txt")}));
}

// Nothing here needs a window, so the test runs without a GUI application, also where there is no
// display.
QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
