#include "core/errors.h"
#include "faultplaces.h"
#include "sheet/memorysheet.h"
#include "sheet/projectfile.h"
#include "sheet/projectrecord.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace tarvik;
using tarvik::test::asOtherUser;
using tarvik::test::setImmutable;

namespace {

// A record whose every byte is told apart from its neighbours.
ProjectRecord patternRecord(int seed)
{
    // Values run from 1 to 251 and are never zero, so a zeroed byte stands out. With seed 5 the
    // first bytes are 6, 13 and 20. Two seeds that differ by less than 251 give records that
    // differ in every byte, so an old record cannot pass for a new one.
    ProjectRecord record;
    for (int i = 0; i < kProjectRecordSize; ++i)
        record.bytes[i] = std::uint8_t((i * 7 + seed) % 251 + 1);
    return record;
}

// Copies the record into a byte array, so it can be cut, joined and compared with the contents of
// a file.
QByteArray bytesOf(const ProjectRecord &record)
{
    return QByteArray(reinterpret_cast<const char *>(record.bytes.data()), kProjectRecordSize);
}

// Returns a marker text when the file cannot be opened, so a comparison fails with a visible
// reason and does not mistake the file for an empty one.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The number and text of the I/O error a step raises; 0 when it succeeds.
struct Outcome {
    int number = 0;
    QString text;
};

// Runs the step and turns an InOutError into a value, so a test can go on to inspect the folder
// after a failure. Other exception types are not caught here and pass through to the caller.
template <typename Step> Outcome outcomeOf(Step step)
{
    try {
        step();
    } catch (const InOutError &error) {
        return {error.number(), error.message()};
    }
    return {};
}

// Drops both the record and the returned bool, so number 0 means only that nothing was raised. An
// empty file also gives 0, although no record was read from it.
Outcome readOutcome(const QString &path)
{
    ProjectRecord record;
    return outcomeOf([&] { readProjectFile(path, record); });
}

Outcome writeOutcome(const QString &path, const ProjectRecord &record)
{
    return outcomeOf([&] { writeProjectFile(path, record); });
}

// The file names in a folder, so a test sees a temporary file left behind.
QStringList entries(const QString &folder)
{
    // Hidden and System are needed to list dot files, pipes, sockets and broken links, which a
    // plain listing leaves out. Sorting by name lets the result be compared with a literal list.
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A tmpfs mounted for one test in the test's own mount namespace; unmounted
// when it goes out of scope.
class TmpfsMount {
public:
    // A failed mount is only remembered here. The caller has to ask mounted() before using the
    // folder, or its files would land on the file system underneath.
    TmpfsMount(const QString &where, const char *options) : where_(QFile::encodeName(where))
    {
        mounted_ = ::mount("tmpfs", where_.constData(), "tmpfs", 0, options) == 0;
    }
    // MNT_DETACH takes the mount out of the folder tree at once even if a file on it is still
    // open, so the folder below can be removed afterwards.
    ~TmpfsMount()
    {
        if (mounted_)
            ::umount2(where_.constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    // Remounts in place, so files written earlier stay readable. Source and type are null because
    // a remount finds the mount by its folder alone.
    bool makeReadOnly()
    {
        return ::mount(nullptr, where_.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QByteArray where_;
    bool mounted_ = false;
};

} // namespace

// QtTest runs the private slots: initTestCase() once, then init() and cleanup() around each test
// and each of its data rows, so no row sees another's files. A slot ending in _data supplies the
// rows for the test of the same name. lockableFolder() is kept out of the slots so that it is not
// run as a test.
class TestProjectFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void readBySize_data();
    void readBySize();
    void loadShowsOnlyAWholeRecord_data();
    void loadShowsOnlyAWholeRecord();
    void badPaths_data();
    void badPaths();
    void writeAndReadBack();
    void saveReplacesAndKeepsPermissions();
    void saveThroughLink();
    void modeBitsReadOnly();
    void immutableFile();
    void immutableFolder();
    void readOnlyMount();
    void fullDisk();
    void fullDevice();
    void tooManyOpenFiles();
    void notAFileFailsAtOnce_data();
    void notAFileFailsAtOnce();
    void saveKeepsOwnerGroupModeAndLinks_data();
    void saveKeepsOwnerGroupModeAndLinks();
    void saveByAnotherUserOfTheGroup();
    void saveKeepsTheAccessList();
    void noTemporaryFileBesideTheTarget_data();
    void noTemporaryFileBesideTheTarget();
    void saveInAFolderDeeperThanAPath();

private:
    // Needs dir_, so it works only between init() and cleanup(). The _data slots run before init()
    // and must not call it.
    QString path(const QString &name) const { return dir_->filePath(name); }
    std::unique_ptr<QTemporaryDir> dir_;
    QString lockableFolder();
    QStringList immutable_; // flags to clear before the folder goes
    // Lives in a member because the mount has to outlast lockableFolder(), which makes it. It must
    // be released before dir_, whose folder holds the mount point.
    std::unique_ptr<TmpfsMount> lockableMount_;
    // True only when both the new namespace and the switch to private mounts succeeded. Tests that
    // mount something depend on it.
    bool ownMounts_ = false;
};

// The private remount is needed because a new namespace copies the old one's sharing, and a mount
// under a shared root would still spread outside. It runs only after unshare() succeeds, as it
// would otherwise change the mounts of the whole system. Failure here is no test failure; the
// tests that need mounts skip.
void TestProjectFile::initTestCase()
{
    // Mounts made by this test stay inside its own mount namespace and go
    // with it.
    ownMounts_ = ::unshare(CLONE_NEWNS) == 0 &&
                 ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

void TestProjectFile::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

// Runs after failed and skipped tests too. The order matters: an immutable file cannot be deleted,
// and its path on the tmpfs exists only while that is mounted, so flags are cleared first. The
// unmount follows, since a folder in use as a mount point cannot be removed with the temporary
// folder.
void TestProjectFile::cleanup()
{
    for (const QString &file : std::as_const(immutable_))
        setImmutable(file, false);
    immutable_.clear();
    lockableMount_.reset();
    dir_.reset();
}

// A folder whose files take the immutable flag: the temporary folder, or a
// tmpfs of this test when the temporary folder's file system has no such flag.
// Empty when neither works.
QString TestProjectFile::lockableFolder()
{
    const QString probe = path("probe");
    writeBytes(probe, "p");
    // Tries the flag on a throwaway file, because support depends on both the privileges of the
    // process and the file system. The flag is cleared again straight away, or the probe could not
    // be removed.
    const int error = setImmutable(probe, true);
    setImmutable(probe, false);
    QFile::remove(probe);
    if (error == 0)
        return dir_->path();
    // EPERM means the process lacks the privilege, which another file system would not change.
    // Without its own namespace a tmpfs would be mounted for the whole system, so that way is
    // closed too.
    if (error == EPERM || !ownMounts_)
        return {};
    QDir(dir_->path()).mkdir("lockable");
    lockableMount_ = std::make_unique<TmpfsMount>(path("lockable"), "size=64k");
    return lockableMount_->mounted() ? path("lockable") : QString();
}

// The rows sit on both sides of the record size of 486 bytes. An empty file is a case of its own:
// it gives false without an error, while 1 to 485 bytes raise 100. A longer file is accepted.
void TestProjectFile::readBySize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("error");
    QTest::newRow("empty") << 0 << false << 0;
    QTest::newRow("1 byte") << 1 << false << 100;
    QTest::newRow("100 bytes") << 100 << false << 100;
    QTest::newRow("485 bytes") << 485 << false << 100;
    QTest::newRow("486 bytes") << 486 << true << 0;
    QTest::newRow("600 bytes") << 600 << true << 0;
}

void TestProjectFile::readBySize()
{
    QFETCH(int, size);
    QFETCH(bool, read);
    QFETCH(int, error);

    // Fills the file with values from 2 to 254 in steps of 13, a different pattern from the one
    // already in the buffer, so the source of each stretch of bytes can be told.
    QByteArray content(size, '\0');
    for (int i = 0; i < size; ++i)
        content[i] = char((i * 13) % 253 + 2);
    const QString file = path("p.TVD");
    writeBytes(file, content);

    const ProjectRecord before = patternRecord(99);
    ProjectRecord record = before;
    // Stays false when the read raises an error, because the assignment inside the step is then
    // never reached. That is why the short rows expect false together with 100.
    bool result = false;
    const Outcome outcome = outcomeOf([&] { result = readProjectFile(file, record); });
    QCOMPARE(outcome.number, error);
    QCOMPARE(result, read);
    if (error == 100)
        QCOMPARE(outcome.text, "ﾌｧｲﾙの末尾以降を読み込みました");

    // The bytes the file holds lie over the buffer's start; the rest of the
    // buffer keeps what it held.
    const qsizetype taken = qMin<qsizetype>(size, kProjectRecordSize);
    // For 100 bytes, the buffer must hold those 100 and then its own old bytes 100 to 485. For the
    // empty file nothing is taken and the whole buffer is unchanged; for 600 bytes only the first
    // 486 count.
    QCOMPARE(bytesOf(record), content.left(taken) + bytesOf(before).mid(taken));
    QCOMPARE(fileBytes(file), content);
}

void TestProjectFile::loadShowsOnlyAWholeRecord_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("shown");
    QTest::newRow("empty") << 0 << false;
    QTest::newRow("485 bytes") << 485 << false;
    QTest::newRow("486 bytes") << 486 << true;
}

// Stores a filled sheet as a record, cuts the file to the wanted size and loads it into a second
// sheet. The 485-byte row lacks just the last byte, and still none of its values may reach the
// sheet.
void TestProjectFile::loadShowsOnlyAWholeRecord()
{
    QFETCH(int, size);
    QFETCH(bool, shown);

    MemorySheet saved;
    saved.setText("Edit2", "45.5");
    saved.setCell(3, 6, "7.25");
    ProjectRecord record;
    StoreProjectRecord(saved, record);
    const QString file = path("p.TVD");
    writeBytes(file, bytesOf(record).left(size));

    MemorySheet sheet;
    // A value that differs from the saved one, so a refused load shows as the old text left in
    // place.
    sheet.setText("Edit2", "12.00");
    ProjectRecord buffer;
    bool loaded = false;
    const Outcome outcome = outcomeOf([&] { loaded = LoadProjectRecord(file, buffer, sheet); });
    QCOMPARE(loaded, shown);
    // Size 0 gives no error though nothing is shown, 485 gives 100, and 486 gives 0.
    QCOMPARE(outcome.number, size > 0 && !shown ? 100 : 0);
    QCOMPARE(sheet.text("Edit2"), shown ? "45.5" : "12.00");
    QCOMPARE(sheet.cell(3, 6), shown ? "7.25" : "00.00");
}

void TestProjectFile::badPaths_data()
{
    // The rows name a kind and not a path because they are built before init() has made the
    // temporary folder. badPaths() turns the kind into a path.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("openError"); // 0: the step succeeds
    QTest::addColumn<int>("saveError");
    QTest::addColumn<QString>("text");

    // The one row where the two steps differ: opening a missing file fails with 2, while saving to
    // the same name creates it.
    QTest::newRow("missing file") << "missing" << 2 << 0 << "ﾌｧｲﾙが見つかりません";
    QTest::newRow("missing folder") << "missing folder" << 3 << 3 << "不正なﾌｧｲﾙ名です";
    QTest::newRow("file used as folder") << "through file" << 3 << 3 << "不正なﾌｧｲﾙ名です";
    QTest::newRow("name too long") << "too long" << 3 << 3 << "不正なﾌｧｲﾙ名です";
    QTest::newRow("empty name") << "empty" << 3 << 3 << "不正なﾌｧｲﾙ名です";
    QTest::newRow("folder as file") << "folder" << 5 << 5 << "ﾌｧｲﾙへのｱｸｾｽが拒否されました";
    QTest::newRow("ends in a separator") << "separator" << 3 << 3 << "不正なﾌｧｲﾙ名です";
    // A link that points at itself: the system's own number.
    QTest::newRow("link loop") << "loop" << ELOOP << ELOOP
                               << QStringLiteral("I/O ｴﾗｰ (%1)").arg(ELOOP);
}

void TestProjectFile::badPaths()
{
    QFETCH(QString, kind);
    QFETCH(int, openError);
    QFETCH(int, saveError);
    QFETCH(QString, text);

    // Stays empty for the kind "empty", which none of the branches below handles.
    QString target;
    if (kind == "missing") {
        target = path("missing.TVD");
    } else if (kind == "missing folder") {
        target = path("nofolder/x.TVD");
    } else if (kind == "through file") {
        writeBytes(path("plain.TVD"), "x");
        target = path("plain.TVD/x.TVD");
    } else if (kind == "too long") {
        // The name comes to 304 characters, above the 255 bytes that Linux file systems commonly
        // allow for one name.
        target = path(QString(300, QLatin1Char('a')) + ".TVD");
    } else if (kind == "folder") {
        QVERIFY(QDir(dir_->path()).mkdir("sub.TVD"));
        target = path("sub.TVD");
    } else if (kind == "separator") {
        target = path("x/");
    } else if (kind == "loop") {
        QVERIFY(QFile::link(path("loop.TVD"), path("loop.TVD")));
        target = path("loop.TVD");
    }
    // Taken after the setup, so the file, folder or link made above counts as present and only
    // what the save leaves behind would differ.
    const QStringList before = entries(dir_->path());

    const Outcome opened = readOutcome(target);
    QCOMPARE(opened.number, openError);
    if (openError)
        QCOMPARE(opened.text, text);

    // Saves to the same target after the failed open, so the save meets the path just as the open
    // did.
    const Outcome saved = writeOutcome(target, patternRecord(1));
    QCOMPARE(saved.number, saveError);
    if (saveError) {
        QCOMPARE(saved.text, text);
        QCOMPARE(entries(dir_->path()), before); // nothing left behind
    } else {
        QCOMPARE(fileBytes(target), bytesOf(patternRecord(1)));
    }
}

void TestProjectFile::writeAndReadBack()
{
    const QString file = path("new.TVD");
    // Fixes the umask so the expected mode does not depend on the environment: 0666 without 022 is
    // 0644. The old mask is put back before the checks, since it belongs to the whole process.
    const mode_t mask = ::umask(022);
    writeProjectFile(file, patternRecord(5));
    ::umask(mask);

    QCOMPARE(fileBytes(file), bytesOf(patternRecord(5)));
    QCOMPARE(entries(dir_->path()), QStringList{"new.TVD"});
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, mode_t(0644));

    ProjectRecord record;
    QVERIFY(readProjectFile(file, record));
    QCOMPARE(bytesOf(record), bytesOf(patternRecord(5)));
}

void TestProjectFile::saveReplacesAndKeepsPermissions()
{
    // A longer old file is replaced as a whole, and keeps its permissions.
    const QString file = path("old.TVD");
    // At 600 bytes the old file is longer than a record, so a save that only wrote over its start
    // would leave 114 bytes of z at the end.
    writeBytes(file, QByteArray(600, 'z'));
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));

    writeProjectFile(file, patternRecord(7));
    QCOMPARE(fileBytes(file), bytesOf(patternRecord(7)));
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &info), 0);
    // The mask 07777 also takes in the set-user, set-group and sticky bits, so none of them may
    // appear either.
    QCOMPARE(info.st_mode & 07777, mode_t(0640));
    QCOMPARE(entries(dir_->path()), QStringList{"old.TVD"});
}

// The save has to follow the link: the link stays a link, the file it points to gets the new
// bytes, and no extra file remains in that file's own folder.
void TestProjectFile::saveThroughLink()
{
    QVERIFY(QDir(dir_->path()).mkdir("real"));
    const QString real = path("real/project.TVD");
    writeBytes(real, QByteArray(486, 'o'));
    QVERIFY(QFile::link(real, path("link.TVD")));

    writeProjectFile(path("link.TVD"), patternRecord(3));
    QVERIFY(QFileInfo(path("link.TVD")).isSymLink());
    QCOMPARE(fileBytes(real), bytesOf(patternRecord(3)));
    QCOMPARE(entries(path("real")), QStringList{"project.TVD"});
}

void TestProjectFile::modeBitsReadOnly()
{
    // A file another user owns, readable by all (the packaged example): it
    // opens; saving over it fails with 5 and leaves it. Under root the steps
    // run as the user nobody, whom the permission bits bind.
    const QString file = path("ro.TVD");
    // Four bytes follow the record, so the test also sees that the read hands back what lies after
    // it, and that the refused save leaves that tail alone.
    writeBytes(file, bytesOf(patternRecord(7)) + "TVX1");
    const bool root = ::geteuid() == 0;
    // Under root the file is 0644 in a 0755 folder, which the user nobody may read but not change.
    // Otherwise the tester owns the file, so it becomes 0440 in a 0555 folder, where no new file
    // can be made either.
    QVERIFY(QFile::setPermissions(file, root ? QFile::ReadOwner | QFile::WriteOwner |
                                                   QFile::ReadGroup | QFile::ReadOther
                                             : QFile::ReadOwner | QFile::ReadGroup));
    QVERIFY(::chmod(QFile::encodeName(dir_->path()).constData(), root ? 0755 : 0555) == 0);
    const auto asReader = [&](const std::function<int()> &step) {
        return root ? asOtherUser(65534, 65534, {}, step) : step();
    };

    // The step reports by number: 0 for a right read, 10 when no record was read, 11 when the
    // contents differ, and 20 plus the error number when one was raised, so error 5 shows as 25.
    const int read = asReader([&] {
        ProjectRecord record;
        QByteArray after;
        try {
            if (!readProjectFile(file, record, &after))
                return 10;
        } catch (const InOutError &error) {
            return 20 + error.number();
        }
        return record.bytes == patternRecord(7).bytes && after == "TVX1" ? 0 : 11;
    });
    const int written = asReader([&] { return writeOutcome(file, patternRecord(1)).number; });
    // Makes the folder writable again before any check can return, or the temporary folder could
    // not be emptied by its owner.
    QVERIFY(::chmod(QFile::encodeName(dir_->path()).constData(), 0700) == 0);
    QCOMPARE(read, 0);
    QCOMPARE(written, 5);
    QCOMPARE(fileBytes(file), bytesOf(patternRecord(7)) + "TVX1");
    QCOMPARE(entries(dir_->path()), QStringList{"ro.TVD"});
}

void TestProjectFile::immutableFile()
{
    const QString folder = lockableFolder();
    if (folder.isEmpty())
        QSKIP("the immutable flag cannot be set here (needs CAP_LINUX_IMMUTABLE and a file "
              "system that has it)");
    const QString file = folder + "/locked.TVD";
    writeBytes(file, QByteArray(486, 'i'));
    QCOMPARE(setImmutable(file, true), 0);
    // Noted as soon as the flag is set, so cleanup() clears it even if a later check ends the
    // test.
    immutable_ << file;

    // It is read; it is not written.
    QCOMPARE(readOutcome(file).number, 0);
    const Outcome saved = writeOutcome(file, patternRecord(1));
    QCOMPARE(saved.number, 5);
    QCOMPARE(saved.text, "ﾌｧｲﾙへのｱｸｾｽが拒否されました");
    QCOMPARE(fileBytes(file), QByteArray(486, 'i'));
    QCOMPARE(entries(folder), QStringList{"locked.TVD"});
}

void TestProjectFile::immutableFolder()
{
    // No new file may be made in the folder, but the file itself may be
    // written: the save writes over it.
    const QString folder = lockableFolder();
    if (folder.isEmpty())
        QSKIP("the immutable flag cannot be set here (needs CAP_LINUX_IMMUTABLE and a file "
              "system that has it)");
    const QString locked = folder + "/locked";
    QVERIFY(QDir(folder).mkdir("locked"));
    const QString file = locked + "/project.TVD";
    writeBytes(file, QByteArray(600, 'o'));
    // The file has to be made before this, because an immutable folder takes no new entries. The
    // flag covers the folder's list of names, not the contents of the files in it.
    QCOMPARE(setImmutable(locked, true), 0);
    immutable_ << locked;

    writeProjectFile(file, patternRecord(4));
    QCOMPARE(fileBytes(file), bytesOf(patternRecord(4)));
    // A new name has no existing file to write over, so here the save has no way left and fails
    // with 5.
    QCOMPARE(writeOutcome(locked + "/other.TVD", patternRecord(4)).number, 5);
    QCOMPARE(entries(locked), QStringList{"project.TVD"});
}

void TestProjectFile::readOnlyMount()
{
    if (!ownMounts_)
        QSKIP("no mount namespace of its own here (needs CAP_SYS_ADMIN)");
    QVERIFY(QDir(dir_->path()).mkdir("ro"));
    // A local object, so the mount is gone when the test returns, before cleanup() removes the
    // folder it stands on.
    TmpfsMount mount(path("ro"), "size=64k");
    QVERIFY(mount.mounted());
    const QString file = path("ro/project.TVD");
    // Written while the mount still takes writes, so that there is a file to read and to refuse
    // later.
    writeProjectFile(file, patternRecord(8));
    QVERIFY(mount.makeReadOnly());

    // Read as any file; not written.
    QCOMPARE(readOutcome(file).number, 0);
    QCOMPARE(writeOutcome(file, patternRecord(9)).number, 5);
    QCOMPARE(writeOutcome(path("ro/new.TVD"), patternRecord(9)).number, 5);
    QCOMPARE(fileBytes(file), bytesOf(patternRecord(8)));
    QCOMPARE(entries(path("ro")), QStringList{"project.TVD"});
}

void TestProjectFile::fullDisk()
{
    if (!ownMounts_)
        QSKIP("no mount namespace of its own here (needs CAP_SYS_ADMIN)");
    QVERIFY(QDir(dir_->path()).mkdir("full"));
    TmpfsMount mount(path("full"), "size=64k");
    QVERIFY(mount.mounted());
    const QString file = path("full/project.TVD");
    writeProjectFile(file, patternRecord(10));

    // Fill the disk.
    {
        // Unbuffered, so a full disk shows in the very write that meets it. The inner block closes
        // the filler before the save is tried.
        QFile filler(path("full/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray chunk(4096, 'f');
        int written = 0;
        // At most 16 chunks of 4096 bytes fit into 64k, so a write fails long before the count
        // reaches 1024. That limit stops the loop if the disk never fills, and the check after it
        // then fails the test.
        while (filler.write(chunk) == chunk.size() && written < 1024)
            ++written;
        QVERIFY(written < 1024);
    }

    const Outcome saved = writeOutcome(file, patternRecord(11));
    QCOMPARE(saved.number, 101);
    QCOMPARE(saved.text, "ﾃﾞｨｽｸがいっぱいです");
    // The old record must survive whole: a save that emptied the file before finding the disk full
    // would lose it.
    QCOMPARE(fileBytes(file), bytesOf(patternRecord(10)));
    QCOMPARE(entries(path("full")), (QStringList{"filler", "project.TVD"}));

    // With room again the same save goes through.
    QVERIFY(QFile::remove(path("full/filler")));
    writeProjectFile(file, patternRecord(11));
    QCOMPARE(fileBytes(file), bytesOf(patternRecord(11)));
}

// /dev/full can be opened, but a write to it fails as on a full disk. The last two checks make
// sure the device is still there and was not replaced by an ordinary file.
void TestProjectFile::fullDevice()
{
    if (!QFileInfo::exists("/dev/full"))
        QSKIP("no /dev/full on this system");
    const Outcome saved = writeOutcome("/dev/full", patternRecord(1));
    QCOMPARE(saved.number, 101);
    QVERIFY(QFileInfo("/dev/full").exists());
    QVERIFY(!QFileInfo("/dev/full").isFile());
}

void TestProjectFile::tooManyOpenFiles()
{
    const QString file = path("p.TVD");
    writeProjectFile(file, patternRecord(1));

    rlimit old{};
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &old), 0);
    rlimit low = old;
    // Only the soft limit is lowered, so it can be raised again without privileges. A low limit
    // also keeps the loop that uses up the descriptors short.
    low.rlim_cur = 64;
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &low), 0);
    QList<int> held;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
        held << fd;
    // Copied at once, because later calls may overwrite errno. It is compared with EMFILE below to
    // show that the loop ended at the limit and for no other reason.
    const int openError = errno;

    const Outcome opened = readOutcome(file);
    const Outcome saved = writeOutcome(path("other.TVD"), patternRecord(2));

    // Descriptors and limit are given back before the checks, since listing the folder needs a
    // free descriptor.
    for (int fd : std::as_const(held))
        ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &old);

    QCOMPARE(openError, EMFILE);
    QCOMPARE(opened.number, 4);
    QCOMPARE(opened.text, "ｵｰﾌﾟﾝしたﾌｧｲﾙが多すぎます");
    QCOMPARE(saved.number, 4);
    QCOMPARE(entries(dir_->path()), QStringList{"p.TVD"});
}

void TestProjectFile::notAFileFailsAtOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << "pipe";
    QTest::newRow("socket") << "socket";
}

void TestProjectFile::notAFileFailsAtOnce()
{
    // Neither a file nor a device: Open and Save fail at once with 5 and
    // the pipe or socket stays. (The alarm ends a test that hangs.)
    QFETCH(QString, kind);
    const QString file = path("p.TVD");
    const QByteArray name = QFile::encodeName(file);
    // Stays -1 for the pipe, so that only a socket is closed later.
    int socket = -1;
    if (kind == "pipe") {
        QCOMPARE(::mkfifo(name.constData(), 0666), 0);
    } else {
        socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The path must be shorter than the fixed field, which leaves room for the closing zero
        // already there from the zeroed address.
        QVERIFY(std::size_t(name.size()) < sizeof address.sun_path);
        std::copy_n(name.constData(), name.size(), address.sun_path);
        // Binding is what creates the socket file. Closing the descriptor later does not remove
        // it, so it can still be examined.
        QCOMPARE(::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    }
    ::alarm(60);
    const Outcome opened = readOutcome(file);
    const Outcome saved = writeOutcome(file, patternRecord(1));
    ::alarm(0);
    if (socket >= 0)
        ::close(socket);
    QCOMPARE(opened.number, 5);
    QCOMPARE(opened.text, "ﾌｧｲﾙへのｱｸｾｽが拒否されました");
    QCOMPARE(saved.number, 5);
    struct stat info {};
    // Uses lstat() to look at the entry itself, so a pipe or socket that had been swapped for a
    // regular file or a link would be noticed.
    QCOMPARE(::lstat(name.constData(), &info), 0);
    QVERIFY(kind == "pipe" ? S_ISFIFO(info.st_mode) : S_ISSOCK(info.st_mode));
    QCOMPARE(entries(dir_->path()), QStringList{"p.TVD"});
}

void TestProjectFile::saveKeepsOwnerGroupModeAndLinks_data()
{
    QTest::addColumn<uint>("mode");
    QTest::addColumn<bool>("linked");
    // Under root the permission bits do not stop a write, so even the 0444 file is saved and has
    // to come out as 0444.
    QTest::newRow("another user's file") << 0640u << false;
    QTest::newRow("read-only for everyone") << 0444u << false;
    QTest::newRow("hard link") << 0664u << true;
}

void TestProjectFile::saveKeepsOwnerGroupModeAndLinks()
{
    if (::geteuid() != 0)
        QSKIP("giving a file to another user needs root");
    QFETCH(uint, mode);
    QFETCH(bool, linked);
    const QString file = path("owned.TVD");
    const QString link = path("link.TVD");
    writeBytes(file, QByteArray(486, 'o'));
    // Plain numbers are enough here; no accounts with these ids need to exist.
    QCOMPARE(::chown(QFile::encodeName(file).constData(), 1001, 2000), 0);
    QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(mode)), 0);
    if (linked)
        QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(link).constData()),
                 0);
    const test::Ownership before = test::ownershipOf(file);

    writeProjectFile(file, patternRecord(2));

    QCOMPARE(fileBytes(file), bytesOf(patternRecord(2)));
    const test::Ownership after = test::ownershipOf(file);
    QCOMPARE(after.user, uid_t(1001));
    QCOMPARE(after.group, gid_t(2000));
    QCOMPARE(after.mode, mode_t(mode));
    if (linked) {
        // With a second name the file must be written in place. Putting a new file under the first
        // name would leave the old bytes, all o, under the other.
        QCOMPARE(test::describe(after), test::describe(before));
        QCOMPARE(fileBytes(link), bytesOf(patternRecord(2)));
        QCOMPARE(entries(dir_->path()), (QStringList{"link.TVD", "owned.TVD"}));
    } else {
        QCOMPARE(entries(dir_->path()), QStringList{"owned.TVD"});
    }
}

void TestProjectFile::saveByAnotherUserOfTheGroup()
{
    // User 1002 of group 2000 saves a file of user 1001, group 2000, mode
    // 664: the file stays 1001's, in group 2000, mode 664.
    if (::geteuid() != 0)
        QSKIP("acting as other users needs root");
    // Qt gives owner, user, group and other one hex digit each, so 0x7777 is mode 0777. A
    // temporary folder starts open to its owner alone, and users 1002 and 1003 could not reach the
    // file otherwise.
    QVERIFY(QFile::setPermissions(dir_->path(), QFileDevice::Permissions(0x7777)));
    const QString file = path("shared.TVD");
    writeBytes(file, QByteArray(486, 's'));
    QCOMPARE(::chown(QFile::encodeName(file).constData(), 1001, 2000), 0);
    QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0664), 0);
    const test::Ownership before = test::ownershipOf(file);

    const int saved = test::asOtherUser(
        1002, 1002, {2000}, [&] { return writeOutcome(file, patternRecord(6)).number; });

    QCOMPARE(saved, 0);
    QCOMPARE(fileBytes(file), bytesOf(patternRecord(6)));
    // A file newly made by user 1002 would belong to 1002, so equal descriptions show that the
    // save did not leave such a file in its place.
    QCOMPARE(test::describe(test::ownershipOf(file)), test::describe(before));
    QCOMPARE(entries(dir_->path()), QStringList{"shared.TVD"});

    // A user outside the group may not write it at all.
    const int refused = test::asOtherUser(
        1003, 1003, {}, [&] { return writeOutcome(file, patternRecord(7)).number; });
    // The folder is writable for user 1003, who could therefore put a new file there. The refusal
    // has to come from the file's own mode, 664, which gives others only reading.
    QCOMPARE(refused, 5);
    QCOMPARE(fileBytes(file), bytesOf(patternRecord(6)));
}

void TestProjectFile::saveKeepsTheAccessList()
{
    // An access list lets user 1234 read the file; a save keeps it.
    const QString file = path("listed.TVD");
    writeBytes(file, QByteArray(486, 'l'));
    QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0640), 0);
    // Version 2, then (tag, permissions, id) little-endian: owner rw-, user
    // 1234 r--, group r--, mask r--, others ---.
    const QByteArray list("\x02\0\0\0"
                          "\x01\0\x06\0\xff\xff\xff\xff"
                          "\x02\0\x04\0\xd2\x04\0\0"
                          "\x04\0\x04\0\xff\xff\xff\xff"
                          "\x10\0\x04\0\xff\xff\xff\xff"
                          "\x20\0\0\0\xff\xff\xff\xff",
                          44);
    const QByteArray name = QFile::encodeName(file);
    if (::setxattr(name.constData(), "system.posix_acl_access", list.constData(),
                   std::size_t(list.size()), 0) != 0)
        QSKIP("no access lists on this file system");

    writeProjectFile(file, patternRecord(5));

    QCOMPARE(fileBytes(file), bytesOf(patternRecord(5)));
    // Larger than the 44 bytes set, a 4-byte header and five entries of 8, so a list that had
    // gained an entry or two would still fit and show up as a difference. Comparing as hex keeps a
    // mismatch readable.
    QByteArray kept(64, '\0');
    const ssize_t size = ::getxattr(name.constData(), "system.posix_acl_access", kept.data(),
                                    std::size_t(kept.size()));
    QVERIFY(size >= 0);
    kept.truncate(size);
    QCOMPARE(kept.toHex(' '), list.toHex(' '));
    QCOMPARE(entries(dir_->path()), QStringList{"listed.TVD"});
}

void TestProjectFile::noTemporaryFileBesideTheTarget_data()
{
    // Folders of /proc take no new file: the save is refused with 5, not
    // reported as a missing file, and the file is left alone.
    QTest::addColumn<QString>("file");
    QTest::newRow("over an existing file") << "/proc/self/comm";
    QTest::newRow("a new file") << "/proc/self/new.TVD";
}

void TestProjectFile::noTemporaryFileBesideTheTarget()
{
    QFETCH(QString, file);
    if (!QFileInfo::exists("/proc/self/comm"))
        QSKIP("no /proc here");
    // This file holds the name of the running process, and writing to it changes that name, so an
    // equal text afterwards shows that nothing was written.
    const QByteArray before = fileBytes("/proc/self/comm");
    const Outcome saved = writeOutcome(file, patternRecord(1));
    QCOMPARE(saved.number, 5);
    QCOMPARE(saved.text, "ﾌｧｲﾙへのｱｸｾｽが拒否されました");
    QCOMPARE(fileBytes("/proc/self/comm"), before);
}

void TestProjectFile::saveInAFolderDeeperThanAPath()
{
    // The working folder's path is longer than 4,096 bytes; a file named
    // relative to it is saved, saved over and read.
    const int home = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(home >= 0);
    QVERIFY(::chdir(QFile::encodeName(dir_->path()).constData()) == 0);
    // Each level adds 201 bytes with its separator, so 25 levels make 5,025. The folders are made
    // and entered one at a time by relative name, because the system refuses a path of that length
    // in a single call.
    const QByteArray step(200, 'd');
    int depth = 0;
    for (; depth < 25; ++depth) {
        if (::mkdir(step.constData(), 0700) != 0 || ::chdir(step.constData()) != 0)
            break;
    }
    // Only noted here and checked at the end: an early return would leave the process deep in the
    // tree and the folders in place.
    const bool deep = depth == 25;
    const Outcome created = writeOutcome("deep.TVD", patternRecord(3));
    const Outcome replaced = writeOutcome("deep.TVD", patternRecord(4));
    ProjectRecord record;
    const Outcome read = outcomeOf([&] { readProjectFile("deep.TVD", record); });
    const QStringList left = entries(".");
    // Climb back, removing the folders.
    ::unlink("deep.TVD");
    // Each folder is empty once the file and the level below are gone, so it can be removed by
    // name from its parent. Only the levels that were really entered are climbed.
    for (int level = 0; level < depth; ++level) {
        if (::chdir("..") != 0)
            break;
        ::rmdir(step.constData());
    }
    // Returns through the descriptor opened at the start, which works wherever the climb stopped.
    QCOMPARE(::fchdir(home), 0);
    ::close(home);

    QVERIFY(deep);
    // Comparing the text and not the number makes a failure print the error message; success
    // leaves the text empty.
    QCOMPARE(created.text, QString());
    QCOMPARE(replaced.text, QString());
    QCOMPARE(read.text, QString());
    QCOMPARE(bytesOf(record), bytesOf(patternRecord(4)));
    QCOMPARE(left, QStringList{"deep.TVD"});
}

// Runs the tests without creating an application object. The generated file included after it is
// needed because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_APPLESS_MAIN(TestProjectFile)
#include "tst_projectfile.moc"
