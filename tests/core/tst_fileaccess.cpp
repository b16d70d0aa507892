// The file layer on the system it was built for (POSIX, or Windows under
// Wine): whole replacement, reading, what a name stands for and file
// identity, with the system's own links and open files.
#include "core/fileaccess.h"
#include "core/filenames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <system_error>

#ifdef Q_OS_WIN
#include "core/winapi.h"
#else
#include <unistd.h>
#endif

using namespace tarvik;

namespace {

// A file that cannot be opened gives a marker text instead of empty bytes, so a missing file can
// never pass for the empty one that the "nothing at all" row expects.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<cannot open>");
    return file.readAll();
}

// The file closes when the helper returns, which flushes the bytes before a caller reads them
// back. A failed check leaves only this helper; the calling test runs on with the failure
// recorded.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The error number a file step fails with, 0 when it does not fail.
template <typename Step> int errorOf(Step step)
{
    try {
        step();
    } catch (const std::system_error &error) {
        // Only the number is kept, so the tests compare it directly with errno constants on both
        // systems. Exceptions of other types pass through to the caller.
        return error.code().value();
    }
    return 0;
}

// A second name for a file, as the system makes hard links.
bool hardLink(const QString &existing, const QString &name)
{
#ifdef Q_OS_WIN
    // CreateHardLinkW takes the new name first and the existing file second; link() below takes
    // them the other way round.
    return ::CreateHardLinkW(reinterpret_cast<const wchar_t *>(name.utf16()),
                             reinterpret_cast<const wchar_t *>(existing.utf16()), nullptr);
#else
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(name).constData()) ==
           0;
#endif
}

// Turns a Qt path into the byte form that the file layer takes, with the system's own separators:
// backslashes on Windows, no change elsewhere.
QByteArray nameOf(const QString &path)
{
    return fileNameToBytes(QDir::toNativeSeparators(path));
}

} // namespace

class TestFileAccess : public QObject {
    Q_OBJECT

private slots:
    void replacesAndReads_data();
    // Qt Test runs the slots in declared order. This one lists every file in the shared folder, so
    // it has to stay ahead of kinds() and identity(), which leave files behind.
    void replacesAndReads();
    void refusedNames();
    void readOnlyFileIsRefused();
    void hardLinksStayLinked();
    void fileHeldOpenIsReplaced();
    void kinds();
    void identity();
    void folderOf_data();
    void folderOf();

private:
    QString path(const QString &name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

void TestFileAccess::replacesAndReads_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QByteArray>("bytes");
    // The length is passed because the bytes contain a zero, where a plain C string would end. The
    // text has 6 + 2 + 1 + 3 = 12 bytes, and the thirteenth is the literal's own terminating zero.
    QTest::newRow("new file") << "new.TVD" << false << QByteArray("record\r\n\0end", 13);
    // Five bytes replace 4096, so any tail of the old contents would show in the comparison.
    QTest::newRow("over a longer file") << "old.TVD" << true << QByteArray("short");
    QTest::newRow("nothing at all") << "empty.TVD" << true << QByteArray();
    QTest::newRow("a Japanese name") << QStringLiteral("山田邸①.TVD") << true
                                     << QByteArray("\x8e\x52\x93\x63", 4);
    // 3145745 bytes, 17 more than three mebibytes: copying in steps of 1 MiB would take three full
    // steps and a short fourth.
    QTest::newRow("larger than one copy step")
        << "large.TVD" << true << QByteArray(3 * 1024 * 1024 + 17, 'x');
}

void TestFileAccess::replacesAndReads()
{
    QFETCH(QString, name);
    QFETCH(bool, existing);
    QFETCH(QByteArray, bytes);
    QVERIFY(dir_.isValid());
    const QString target = path(name);
    // Clears what a failed earlier run of a row may have left, so that "new file" really starts
    // without one.
    QFile::remove(target);
    if (existing)
        writeFile(target, QByteArray(4096, 'o'));

    fileaccess::replaceContents(nameOf(target), bytes);
    QCOMPARE(bytesOf(target), bytes);
    // No temporary file or backup is left beside it.
    QCOMPARE(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});

    fileaccess::Descriptor file = fileaccess::openExisting(nameOf(target), O_RDONLY);
    // The two reads share one file position: the second goes on at byte 5 and asks for more than
    // is left, so it must stop at the end of the file. For "short" they give all five bytes and
    // then none.
    QCOMPARE(fileaccess::readUpTo(file.fd(), 5), bytes.left(5));
    QCOMPARE(fileaccess::readUpTo(file.fd(), bytes.size() + 100), bytes.mid(5));
    // Closed before the removal, since Windows can refuse to delete a file that is still open.
    file.close();
    QVERIFY(QFile::remove(target));
}

void TestFileAccess::refusedNames()
{
    QVERIFY(dir_.isValid());
    // The folder carries the project suffix, so it can only be told from a file by asking the
    // system.
    QVERIFY(QDir(dir_.path()).mkpath("folder.TVD"));
    const QByteArray folder = nameOf(path("folder.TVD"));
    const QByteArray missing = nameOf(path("missing.TVD"));
    const QByteArray inMissingFolder = nameOf(path("no such folder/p.TVD"));

    QCOMPARE(errorOf([&] { fileaccess::openExisting(missing, O_RDONLY); }), ENOENT);
    QCOMPARE(errorOf([&] { fileaccess::openExisting(folder, O_RDONLY); }), EISDIR);
    QCOMPARE(errorOf([&] { fileaccess::replaceContents(folder, "x"); }), EISDIR);
    QCOMPARE(errorOf([&] { fileaccess::replaceContents(inMissingFolder, "x"); }), ENOENT);
    // Neither the failed open nor the refused replacements may create the file.
    QVERIFY(!QFile::exists(path("missing.TVD")));
}

void TestFileAccess::readOnlyFileIsRefused()
{
#ifndef Q_OS_WIN
    if (::geteuid() == 0)
        QSKIP("the superuser may write any file");
#endif
    QVERIFY(dir_.isValid());
    const QString target = path("readonly.TVD");
    writeFile(target, "kept");
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadUser));
    QCOMPARE(errorOf([&] { fileaccess::replaceContents(nameOf(target), "lost"); }), EACCES);
    QCOMPARE(bytesOf(target), QByteArray("kept"));
    // Write permission comes back first because Windows does not delete a file marked read-only.
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(QFile::remove(target));
}

// Replacing by renaming a new file over the target would give that name a new file and leave the
// other name with "before". Both names must show the new bytes and still be one file.
void TestFileAccess::hardLinksStayLinked()
{
    QVERIFY(dir_.isValid());
    const QString target = path("linked.TVD");
    const QString other = path("other name.TVD");
    writeFile(target, "before");
    QVERIFY(hardLink(target, other));

    fileaccess::replaceContents(nameOf(target), "after, and longer");
    QCOMPARE(bytesOf(target), QByteArray("after, and longer"));
    QCOMPARE(bytesOf(other), QByteArray("after, and longer"));
    QCOMPARE(fileaccess::sameFile(nameOf(target), nameOf(other)), std::optional<bool>(true));
    // Counts the two names plus any leftover matching the patterns; files of other tests do not
    // disturb it.
    QCOMPARE(QDir(dir_.path()).entryList({"linked*", "other*", ".tarvik*"},
                                         QDir::Files | QDir::Hidden)
                 .size(),
             2);
    QVERIFY(QFile::remove(target));
    QVERIFY(QFile::remove(other));
}

void TestFileAccess::fileHeldOpenIsReplaced()
{
    QVERIFY(dir_.isValid());
    const QString target = path("held.TVD");
    writeFile(target, "before");
    // An open reader does not hinder a rename on POSIX, but Windows can refuse to rename over a
    // file that is held open.
    QFile holder(target);
    QVERIFY(holder.open(QIODevice::ReadOnly));

    fileaccess::replaceContents(nameOf(target), "after");
    QCOMPARE(bytesOf(target), QByteArray("after"));
    holder.close();
    QCOMPARE(QDir(dir_.path()).entryList({"held*", ".tarvik*"}, QDir::Files | QDir::Hidden),
             QStringList{"held.TVD"});
    QVERIFY(QFile::remove(target));
}

void TestFileAccess::kinds()
{
    QVERIFY(dir_.isValid());
    writeFile(path("file.TVD"), "x");
    QCOMPARE(fileaccess::kindOf(nameOf(path("file.TVD"))), fileaccess::Kind::File);
    QCOMPARE(fileaccess::kindOf(nameOf(dir_.path())), fileaccess::Kind::Folder);
    QCOMPARE(fileaccess::kindOf(nameOf(path("missing"))), fileaccess::Kind::Missing);
#ifdef Q_OS_WIN
    const QByteArray device = "NUL";
#else
    const QByteArray device = "/dev/null";
#endif
    QCOMPARE(fileaccess::kindOf(device), fileaccess::Kind::Device);
    // A device is written in place and read as what it gives.
    fileaccess::replaceContents(device, "gone");
    fileaccess::Descriptor file = fileaccess::openExisting(device, O_RDONLY);
    QCOMPARE(fileaccess::readUpTo(file.fd(), 10), QByteArray());
}

void TestFileAccess::identity()
{
    QVERIFY(dir_.isValid());
    writeFile(path("a.TVD"), "a");
    writeFile(path("b.TVD"), "b");
    const QByteArray a = nameOf(path("a.TVD"));
    QCOMPARE(fileaccess::sameFile(a, a), std::optional<bool>(true));
    QCOMPARE(fileaccess::sameFile(a, nameOf(dir_.path() + "/./a.TVD")), std::optional<bool>(true));
    // Compared as an optional, because an optional holding false would itself test as true. A
    // missing file gives no answer at all, which differs from "not the same".
    QCOMPARE(fileaccess::sameFile(a, nameOf(path("b.TVD"))), std::optional<bool>(false));
    QCOMPARE(fileaccess::sameFile(a, nameOf(path("missing.TVD"))), std::nullopt);
}

// These names are not created on disk; only the text counts. The root keeps its slash, as cutting
// it would leave an empty name.
void TestFileAccess::folderOf_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("folder");
    QTest::newRow("no folder") << QByteArray("p.TVD") << QByteArray(".");
    QTest::newRow("relative") << QByteArray("a/b/p.TVD") << QByteArray("a/b");
    QTest::newRow("at the root") << QByteArray("/p.TVD") << QByteArray("/");
#ifdef Q_OS_WIN
    // The backslash stays, since "C:" alone means the current folder of that drive. These rows are
    // for Windows only: on POSIX a backslash is an ordinary character in a name.
    QTest::newRow("drive root") << QByteArray("C:\\p.TVD") << QByteArray("C:\\");
    QTest::newRow("backslashes") << QByteArray("C:\\Users\\p.TVD") << QByteArray("C:\\Users");
    QTest::newRow("both separators") << QByteArray("C:/Users\\a/p.TVD") << QByteArray("C:/Users\\a");
#endif
}

void TestFileAccess::folderOf()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, folder);
    QCOMPARE(fileaccess::folderOf(name), folder);
}

QTEST_GUILESS_MAIN(TestFileAccess)
#include "tst_fileaccess.moc"
