// Saves in processes of their own: a failing fsync, close or rename of the
// temporary file (a preloaded shim makes it fail), signals that end a save
// while its temporary file is open, and the command-line tool on named pipes,
// on signals during --write and on characters outside code page 932.

#include "faultplaces.h"
#include "sheet/memorysheet.h"
#include "sheet/projectfile.h"
#include "sheet/projectrecord.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The process's own environment, which HeldSave::start() copies for the program it spawns.
extern char **environ;

using namespace tarvik;
using namespace tarvik::test;

namespace {

// A preloaded shim next to a sanitizer's run-time must not stop the program.
QProcessEnvironment shimEnvironment(const QString &variable, const QString &value)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TARVIK_FAILSHIM));
    // Options are separated by colons, so the new one is appended: "a=1" becomes
    // "a=1:verify_asan_link_order=0". With the variable unset the value just starts with a colon.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) +
                           QStringLiteral(":verify_asan_link_order=0"));
    environment.insert(variable, value);
    return environment;
}

// The default status of -1 also stands for a program that did not start or ran out of time, so a
// test expecting 0, 1 or 2 fails in those cases.
struct Run {
    int status = -1; // exit status, or -1 when the program did not exit
    QByteArray out;
    QByteArray err;
};

// Runs a program to its end and collects both outputs. The output is read after the program has
// finished; QProcess gathers it in the meantime, so a full pipe does not block the program.
Run run(const QString &program, const QStringList &arguments,
        const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(60000))
        return result;
    // exitCode() means nothing after a crash, hence the check of exitStatus() first.
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// A program started with the shim holding its save: held() returns when the
// save's temporary file has been written and is about to be synced;
// release() lets it go on.
class HeldSave {
public:
    explicit HeldSave(const QString &folder) : folder_(folder)
    {
        // Both pipes must exist before the program starts: the shim skips a pipe it cannot open,
        // and the save would then run on without being held.
        held_ = QFile::encodeName(folder + QStringLiteral("/held"));
        release_ = QFile::encodeName(folder + QStringLiteral("/release"));
        made_ = ::mkfifo(held_.constData(), 0600) == 0 && ::mkfifo(release_.constData(), 0600) == 0;
    }
    ~HeldSave()
    {
        // Reached with a live program when a QVERIFY left the test early. The kill frees it from
        // the pipe it waits on, and wait() collects it so that no zombie stays.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            wait();
        }
    }
    // Spawns the program with the shim loaded and returns without waiting for it. The first
    // argument is both the program and its argv[0]; posix_spawn() does not search PATH, so it must
    // be a path.
    bool start(const QStringList &arguments)
    {
        if (!made_)
            return false;
        const QByteArray preload = QByteArrayLiteral("LD_PRELOAD=") + TARVIK_FAILSHIM;
        const QByteArray hold = "TARVIK_SHIM_HOLD=" + QFile::encodeName(folder_);
        const QByteArray sanitizer =
            "ASAN_OPTIONS=" + qgetenv("ASAN_OPTIONS") + ":verify_asan_link_order=0";
        std::vector<QByteArray> environment{preload, hold, sanitizer};
        for (char **entry = environ; *entry; ++entry) {
            // The inherited values of these two are left out because the list already holds its
            // own; with duplicates it would be open which one the program sees. The old
            // ASAN_OPTIONS text lives on inside the new entry.
            if (std::strncmp(*entry, "LD_PRELOAD=", 11) != 0 &&
                std::strncmp(*entry, "ASAN_OPTIONS=", 13) != 0)
                environment.emplace_back(*entry);
        }
        std::vector<QByteArray> argumentBytes;
        for (const QString &argument : arguments)
            argumentBytes.push_back(QFile::encodeName(argument));
        // The pointers reach into argumentBytes and environment, so both vectors are filled first
        // and must stay unchanged until the spawn. posix_spawn() finds the end of each array by
        // its null pointer.
        std::vector<char *> argv;
        for (QByteArray &argument : argumentBytes)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<char *> envp;
        for (QByteArray &entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        // Output goes nowhere; the test looks at files and the exit status.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        // Error output goes to a file and not a pipe, so nobody has to read it while the program
        // is held. The name is a member because errors() opens the file later.
        errors_ = QFile::encodeName(folder_ + QStringLiteral("/stderr"));
        posix_spawn_file_actions_addopen(&actions, 2, errors_.constData(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // posix_spawn() returns the error number itself, and 0 on success.
        const int failed =
            ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        return failed == 0;
    }
    // Waits for the line the shim writes when it holds the save.
    bool held()
    {
        // Opening a named pipe for reading waits until the other side opens it for writing, so
        // this line is where the test waits for the save to reach fsync. Should the program never
        // get there, the alarm set in init() ends the wait.
        const int fd = ::open(held_.constData(), O_RDONLY);
        if (fd < 0)
            return false;
        char line[8] = {};
        const ssize_t n = ::read(fd, line, sizeof line);
        ::close(fd);
        // The shim writes the five bytes of "held" and a line break; an end of file gives 0 and an
        // error -1.
        return n == 5;
    }
    // The open waits until the shim has its reading end open, so the byte cannot be sent too early
    // and get lost. Call it only while the program is alive and held.
    void release()
    {
        const int fd = ::open(release_.constData(), O_WRONLY);
        if (fd >= 0) {
            (void)!::write(fd, "r", 1);
            ::close(fd);
        }
    }
    void signal(int number) { ::kill(pid_, number); }
    // The wait status of the program.
    int wait()
    {
        // Returns the raw status, to be taken apart with WIFEXITED or WIFSIGNALED. Call it once
        // for each start().
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        // Tells the destructor that nothing is left to kill; the system may give the old number to
        // another process.
        pid_ = -1;
        return status;
    }
    // Complete only after wait(), when the program can write no more.
    QByteArray errors() const { return fileBytes(QFile::decodeName(errors_)); }

private:
    QString folder_;
    QByteArray held_;
    QByteArray release_;
    QByteArray errors_;
    bool made_ = false;
    pid_t pid_ = -1;
};

// Writes a small project with a few fields filled in and no calculated results, so that a later
// --write has something to change. Returns the path so that callers can create and name a file in
// one line.
QString writeProject(const QString &path)
{
    MemorySheet sheet;
    sheet.setText("Edit2", "40");
    sheet.setText("Edit3", "60");
    sheet.setText("Edit7", "20");
    sheet.setText("Edit8", "30");
    sheet.setText("Edit9", "22");
    sheet.setText("Edit10", "33");
    ProjectRecord record;
    StoreProjectRecord(sheet, record);
    writeProjectFile(path, record);
    return path;
}

// Looks for the name part that the shim also goes by. A backup copy's name holds it too and would
// be counted.
QStringList temporaryFiles(const QString &folder)
{
    QStringList found;
    for (const QString &name : entries(folder)) {
        if (name.contains(QLatin1String(".tarvik-")))
            found << name;
    }
    return found;
}

} // namespace

class TestSaveProcesses : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void failedStepKeepsTheFile_data();
    void failedStepKeepsTheFile();
    void failedPdfStepKeepsTheFile_data();
    void failedPdfStepKeepsTheFile();
    void signalRemovesTheTemporaryFile_data();
    void signalRemovesTheTemporaryFile();
    void batchFinishesTheFileInHand_data();
    void batchFinishesTheFileInHand();
    void signalDuringTheLastFile();
    void toolRefusesNamedPipeAtOnce();
    void toolWritesQuestionMarks();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString path(const QString &name) const { return dir_->filePath(name); }
};

void TestSaveProcesses::init()
{
    // A new directory for each row. The files under test go into "files" and the pipes, error
    // output and other inputs into "sync", so a listing of "files" shows nothing but what the
    // saves left.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("files")));
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("sync")));
    // Nothing here may wait for ever.
    ::alarm(120);
}

// The alarm is cancelled first, or its signal would end the whole test program during a later row.
void TestSaveProcesses::cleanup()
{
    ::alarm(0);
    dir_.reset();
}

void TestSaveProcesses::failedStepKeepsTheFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("output"); // %1: the file's path
    // The save helper prints a bare number for a project file's error and the message for a
    // text's, so the project rows expect one fixed line and the text rows one with the path in it.
    const QString deviceError = QStringLiteral("1117\n");
    const QString notCreated = QStringLiteral("ﾌｧｲﾙ %1 を作成できません\n");
    QTest::newRow("project, fsync") << "project"
                                    << "fsync" << deviceError;
    QTest::newRow("project, close") << "project"
                                    << "close" << deviceError;
    QTest::newRow("project, rename") << "project"
                                     << "rename" << deviceError;
    QTest::newRow("text, fsync") << "text"
                                 << "fsync" << notCreated;
    QTest::newRow("text, close") << "text"
                                 << "close" << notCreated;
    QTest::newRow("text, rename") << "text"
                                  << "rename" << notCreated;
}

// Runs the same save twice over one file: first with a step that fails, then with none. The second
// run shows that the first failed because of the shim and not because of the folder or the helper.
void TestSaveProcesses::failedStepKeepsTheFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, step);
    QFETCH(QString, output);
    const QString file = path(QStringLiteral("files/kept"));
    writeBytes(file, "the old content");

    const Run failed = run(QStringLiteral(TARVIK_SAVEHELPER), {kind, file},
                           shimEnvironment(QStringLiteral("TARVIK_SHIM_FAIL"), step));
    // arg() is called only where there is a %1 to fill; without one it would print a warning.
    QCOMPARE(QString::fromUtf8(failed.out),
             output.contains(QLatin1String("%1")) ? output.arg(file) : output);
    // 1 is the helper's status for a reported error; a wrong call would give 2 and a crash -1.
    QCOMPARE(failed.status, 1);
    QCOMPARE(fileBytes(file), QByteArray("the old content"));
    QCOMPARE(entries(path(QStringLiteral("files"))), QStringList{QStringLiteral("kept")});

    // The shim is loaded but fails nothing: the save goes through.
    const Run saved = run(QStringLiteral(TARVIK_SAVEHELPER), {kind, file},
                          shimEnvironment(QStringLiteral("TARVIK_SHIM_FAIL"), QString()));
    QCOMPARE(QString::fromUtf8(saved.out), QStringLiteral("saved\n"));
    // The text goes in with a plain line break and is stored with CR LF. The project file is the
    // record's bytes, each an N.
    QCOMPARE(fileBytes(file),
             kind == "text" ? QByteArray("new text\r\n") : QByteArray(kProjectRecordSize, 'N'));
}

void TestSaveProcesses::failedPdfStepKeepsTheFile_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("step");
    // Two writers times three steps give six rows. The writer's name is the row's label and also
    // selects the program in the test.
    for (const char *writer : {"tarvik-check --pdf", "PDFに保存"}) {
        for (const char *step : {"fsync", "close", "rename"})
            QTest::addRow("%s, %s", writer, step) << QString::fromUtf8(writer) << step;
    }
}

void TestSaveProcesses::failedPdfStepKeepsTheFile()
{
    // The PDF goes through the same writer as the project file: a failed
    // step is reported and the PDF that was there stays.
    QFETCH(QString, writer);
    QFETCH(QString, step);
    const QString folder = path(QStringLiteral("files"));
    const QString pdf = folder + QStringLiteral("/page.pdf");
    // Kept outside "files" so that the PDF is the one name expected there. The window's helper
    // makes its own sheet and does not read it.
    const QString project = writeProject(path(QStringLiteral("sync/p.TVD")));
    writeBytes(pdf, "%PDF-1.4 the PDF that was there");
    const bool tool = writer.startsWith(QLatin1String("tarvik-check"));
    // Both programs get the same shim setting. An empty value matches no step, so save(QString())
    // loads the shim without a failure.
    const auto save = [&](const QString &failing) {
        return tool ? run(QStringLiteral(TARVIK_CHECK_PATH), {QStringLiteral("--pdf"), pdf, project},
                          shimEnvironment(QStringLiteral("TARVIK_SHIM_FAIL"), failing))
                    : run(QStringLiteral(TARVIK_GUISAVEHELPER), {QStringLiteral("pdf"), pdf},
                          shimEnvironment(QStringLiteral("TARVIK_SHIM_FAIL"), failing));
    };

    const Run failed = save(step);
    QCOMPARE(failed.status, tool ? 2 : 1);
    // The tool writes its error to standard error with the path in front, the window's helper
    // prints the bare message of the error box to standard output.
    if (tool)
        QCOMPARE(QString::fromUtf8(failed.err), pdf + QStringLiteral(": I/O ｴﾗｰ (1117)\n"));
    else
        QCOMPARE(QString::fromUtf8(failed.out), QStringLiteral("I/O ｴﾗｰ (1117)\n"));
    QCOMPARE(fileBytes(pdf), QByteArray("%PDF-1.4 the PDF that was there"));
    QCOMPARE(entries(folder), QStringList{QStringLiteral("page.pdf")});

    // The shim is loaded but fails nothing: the PDF is written.
    const Run saved = save(QString());
    // The project has no walls: the tool's verdicts are short.
    QCOMPARE(saved.status, tool ? 1 : 0);
    if (tool)
        QCOMPARE(saved.err, QByteArray());
    else
        QCOMPARE(saved.out, QByteArray("saved\n"));
    // The old content has a space after "%PDF-1.4" where a new PDF has a line break, so a file
    // that was not replaced cannot pass. The end mark below shows that the PDF was written to its
    // end.
    QVERIFY(fileBytes(pdf).startsWith("%PDF-1.4\n"));
    QVERIFY(fileBytes(pdf).endsWith("%%EOF\n"));
    QCOMPARE(entries(folder), QStringList{QStringLiteral("page.pdf")});
}

void TestSaveProcesses::signalRemovesTheTemporaryFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("signal");
    QTest::newRow("project, SIGINT") << "project" << SIGINT;
    QTest::newRow("project, SIGTERM") << "project" << SIGTERM;
    QTest::newRow("project, SIGHUP") << "project" << SIGHUP;
    QTest::newRow("text, SIGINT") << "text" << SIGINT;
    QTest::newRow("text, SIGTERM") << "text" << SIGTERM;
}

// The program is never released: the signal reaches it while it waits inside fsync, and it has to
// remove its temporary file and end from there.
void TestSaveProcesses::signalRemovesTheTemporaryFile()
{
    QFETCH(QString, kind);
    QFETCH(int, signal);
    const QString folder = path(QStringLiteral("files"));
    const QString file = folder + QStringLiteral("/saved");
    writeBytes(file, "the old content");

    HeldSave save(path(QStringLiteral("sync")));
    QVERIFY(save.start({QStringLiteral(TARVIK_SAVEHELPER), kind, file}));
    QVERIFY(save.held());
    // Proves that there is something to remove; without it the check of the folder at the end
    // could pass although no save was under way.
    QCOMPARE(temporaryFiles(folder).size(), 1);
    save.signal(signal);
    const int status = save.wait();

    // The program must die of the signal itself and not exit with a status of its own, so that
    // whoever started it can see the cause.
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), signal);
    QCOMPARE(entries(folder), QStringList{QStringLiteral("saved")});
    QCOMPARE(fileBytes(file), QByteArray("the old content"));
}

void TestSaveProcesses::batchFinishesTheFileInHand_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
}

void TestSaveProcesses::batchFinishesTheFileInHand()
{
    // tarvik-check --write over three files, signalled while the first is
    // being saved: the first is finished, the others are not touched, and
    // the tool ends with 128 + the signal's number.
    QFETCH(int, signal);
    const QString folder = path(QStringLiteral("files"));
    const QString first = writeProject(folder + QStringLiteral("/a.TVD"));
    const QString second = writeProject(folder + QStringLiteral("/b.TVD"));
    const QString third = writeProject(folder + QStringLiteral("/c.TVD"));
    const QByteArray before = fileBytes(first);
    // Holds the inode too, so even a rewrite with the same bytes would show.
    const Ownership secondBefore = ownershipOf(second);

    HeldSave save(path(QStringLiteral("sync")));
    QVERIFY(save.start(
        {QStringLiteral(TARVIK_CHECK_PATH), QStringLiteral("--write"), first, second, third}));
    QVERIFY(save.held());
    // Taken while the save is held, when the old file still has its name and the temporary file
    // exists beside it. Two files that exist together have different inodes, so a replaced file is
    // sure to show a new number.
    const Ownership firstBefore = ownershipOf(first);
    // The signal goes before the release. The other way round, the tool could finish the first
    // file and start on the second before the signal arrives.
    save.signal(signal);
    save.release();
    const int status = save.wait();

    // Unlike the save helper, the tool catches the signal and exits by itself: SIGINT, number 2,
    // gives 130, and SIGTERM, number 15, gives 143.
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 128 + signal);
    // The message names the first file that was not started, so the user knows where to go on.
    QCOMPARE(
        QString::fromUtf8(save.errors()),
        QStringLiteral("tarvik-check: stopped by signal %1 before %2\n").arg(signal).arg(second));
    // The first file was replaced by the calculated record (its results
    // filled in); the others were not opened for writing.
    QVERIFY(ownershipOf(first).inode != firstBefore.inode);
    QCOMPARE(fileBytes(first).size(), qsizetype(kProjectRecordSize));
    QVERIFY(fileBytes(first) != before);
    // Compared as text, so a failure shows which of owner, mode, links or inode differs.
    QCOMPARE(describe(ownershipOf(second)), describe(secondBefore));
    // The inner parentheses keep the commas of the list from splitting the macro's arguments.
    QCOMPARE(entries(folder), (QStringList{QStringLiteral("a.TVD"), QStringLiteral("b.TVD"),
                                           QStringLiteral("c.TVD")}));
}

void TestSaveProcesses::signalDuringTheLastFile()
{
    // The file in hand is the last: it is finished, and the status still
    // says a signal stopped the tool.
    const QString folder = path(QStringLiteral("files"));
    const QString only = writeProject(folder + QStringLiteral("/only.TVD"));
    const QByteArray before = fileBytes(only);
    HeldSave save(path(QStringLiteral("sync")));
    QVERIFY(save.start({QStringLiteral(TARVIK_CHECK_PATH), QStringLiteral("--write"), only}));
    QVERIFY(save.held());
    save.signal(SIGTERM);
    save.release();
    const int status = save.wait();

    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 128 + SIGTERM);
    // With no file left to name, the message ends after the signal's number.
    QCOMPARE(QString::fromUtf8(save.errors()),
             QStringLiteral("tarvik-check: stopped by signal %1\n").arg(SIGTERM));
    QCOMPARE(fileBytes(only).size(), qsizetype(kProjectRecordSize));
    // The results were filled in, so the save ran to its end in spite of the signal.
    QVERIFY(fileBytes(only) != before);
    QCOMPARE(entries(folder), QStringList{QStringLiteral("only.TVD")});
}

void TestSaveProcesses::toolRefusesNamedPipeAtOnce()
{
    const QString pipe = path(QStringLiteral("files/p.TVD"));
    // Nothing ever writes to this pipe, so a plain open for reading would wait for good. The tool
    // then fails the check below with -1, after the time limit in run().
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0666), 0);
    const Run checked =
        run(QStringLiteral(TARVIK_CHECK_PATH), {pipe}, QProcessEnvironment::systemEnvironment());
    QCOMPARE(checked.status, 2);
    QCOMPARE(QString::fromUtf8(checked.err),
             QStringLiteral("%1: ﾌｧｲﾙへのｱｸｾｽが拒否されました.\n").arg(pipe));
    QCOMPARE(checked.out, QByteArray());
}

void TestSaveProcesses::toolWritesQuestionMarks()
{
    // File names outside code page 932 in the verdict lines of several
    // files: "?" for each character.
    const QString folder = path(QStringLiteral("files"));
    const QString euro = writeProject(folder + QStringLiteral("/€.TVD"));
    const QString accented = writeProject(folder + QStringLiteral("/é한.TVD"));
    QProcess process;
    // The names are given relative to this folder, so that each verdict line starts with the bare
    // file name.
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(TARVIK_CHECK_PATH),
                  {QStringLiteral("--encoding"), QStringLiteral("cp932"), QStringLiteral("€.TVD"),
                   QStringLiteral("é한.TVD")});
    QVERIFY(process.waitForFinished(60000));
    const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
    // Four lines for each of the two files, and the empty piece after the last line break.
    QCOMPARE(lines.size(), 9);
    for (int line = 0; line < 4; ++line)
        QVERIFY2(lines[line].startsWith("?.TVD: "), lines[line].constData());
    // Two characters give two question marks: the count goes by characters, not by the bytes of
    // the name.
    for (int line = 4; line < 8; ++line)
        QVERIFY2(lines[line].startsWith("??.TVD: "), lines[line].constData());
    QVERIFY(!lines.join().contains("\xfc\xfc"));
    // The question marks belong to the output; the files keep their names.
    QVERIFY(QFile::exists(euro) && QFile::exists(accented));
}

// No window is opened in this process, so it needs no display; the window's save runs in the
// helper program.
QTEST_GUILESS_MAIN(TestSaveProcesses)
#include "tst_saveprocesses.moc"
