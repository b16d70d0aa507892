// The program's command line: the project named on it is opened once the
// windows are up, as 開く opens it; "/c" still counts anywhere; --help and
// --version answer without a display.

#include "app/application.h"
#include "app/commandline.h"
#include "app/form1.h"
#include "core/filenames.h"
#include "scripteddialogs.h"
#include "sheet/fieldstore.h"
#include "sheet/form2.h"
#include "sheet/memorysheet.h"
#include "sheet/projectcommands.h"
#include "sheet/projectfile.h"
#include "sheet/projectrecord.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace tarvik;
using tarvik::test::ScriptedDialogs;

// Checks the command line at three depths: parseArguments() alone, startWindows() with a named
// project inside this process, and the built program run as a child. The in-process tests show
// Form1 and then wait, because the project is opened from the event loop and not by startWindows()
// itself. ScriptedDialogs records the dialogs asked for, so an unexpected one is noticed. The
// child runs without a display and is judged by its exit status, standard output and standard
// error. Declaring the action as a metatype lets it be a column of test data.
Q_DECLARE_METATYPE(tarvik::Arguments::Action)

namespace {

// Writes a project with three edits set to differing values, so that a test can tell an opened
// file from a sheet left at its initial texts.
void writeProject(const QString &path)
{
    MemorySheet sheet;
    sheet.setText("Edit2", "40.5");
    sheet.setText("Edit3", "61.25");
    sheet.setText("Edit22", "12");
    ProjectRecord record;
    StoreProjectRecord(sheet, record);
    writeProjectFile(path, record);
}

// The status stays -1 when the program did not finish in time or crashed, so a check for 0 or 2
// fails in both cases.
struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// The built program with no display at all: a window would abort it.
Run runProgram(const QStringList &arguments, const QString &platform)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both variables go, so neither an X11 nor a Wayland display of the surrounding session can be
    // picked up. Setting the platform also overrides one that the caller's environment may name.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    // A session's runtime folder, as a desktop gives one.
    QTemporaryDir runtime;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TARVIK_PATH), arguments);
    Run run;
    if (!process.waitForFinished(60000))
        return run;
    // exitCode() has no meaning after a crash, so an abort for want of a display is turned into -1
    // and cannot pass for a normal end.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void parse_data();
    void parse();
    void opensTheNamedProject_data();
    void opensTheNamedProject();
    void shiftJisNameOpens();
    void failedOpenShowsTheError_data();
    void failedOpenShowsTheError();
    void helpAndVersionNeedNoDisplay_data();
    void helpAndVersionNeedNoDisplay();
    void usageErrors_data();
    void usageErrors();

private:
    // Shared by the rows of opensTheNamedProject(), each of which writes house.TVD again. The
    // tests with a special or broken file make a folder of their own.
    QTemporaryDir dir_;
};

void TestCommandLine::initTestCase()
{
    initApplication();
    QVERIFY(dir_.isValid());
}

void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Arguments::Action>("action");
    QTest::addColumn<QString>("projectFile");
    QTest::addColumn<QString>("error");

    using A = Arguments::Action;
    // Relative names are expected back as absolute ones, built on the folder the test runs in:
    // "sub/h.TVD" becomes here + "/sub/h.TVD".
    const QString here = QDir::currentPath();
    QTest::newRow("nothing") << QStringList{} << A::Run << ""
                             << "";
    QTest::newRow("a file") << QStringList{"/p/house.TVD"} << A::Run << "/p/house.TVD"
                            << "";
    // The switch is recognised before or after the file and is not taken for a file name itself.
    QTest::newRow("switch first") << QStringList{"/c", "/p/a.tvd"} << A::Run << "/p/a.tvd"
                                  << "";
    QTest::newRow("switch last") << QStringList{"/p/a.TVD", "/c"} << A::Run << "/p/a.TVD"
                                 << "";
    QTest::newRow("switch alone") << QStringList{"/c"} << A::Run << ""
                                  << "";
    // An empty argument counts as no file, not as a file with an empty name.
    QTest::newRow("empty argument") << QStringList{""} << A::Run << ""
                                    << "";
    QTest::newRow("relative") << QStringList{"sub/h.TVD"} << A::Run << here + "/sub/h.TVD"
                              << "";
    // Everything after "--" is a file name, even if it looks like an option or the switch. "/c" is
    // then already an absolute path and stays as it is, while "-odd.TVD" is completed with the
    // current folder.
    QTest::newRow("dash name after --")
        << QStringList{"--", "-odd.TVD"} << A::Run << here + "/-odd.TVD"
        << "";
    QTest::newRow("/c after -- is a file") << QStringList{"--", "/c"} << A::Run << "/c"
                                           << "";
    QTest::newRow("help") << QStringList{"--help"} << A::Help << ""
                          << "";
    // Help, version and error results carry no project file, even when the arguments name one.
    QTest::newRow("-h with a file") << QStringList{"/p/a.TVD", "-h"} << A::Help << ""
                                    << "";
    // Help takes precedence over the version and over a usage error, although it comes last in
    // both of these rows.
    QTest::newRow("help wins over version") << QStringList{"--version", "--help"} << A::Help << ""
                                            << "";
    QTest::newRow("help wins over an error") << QStringList{"--bogus", "--help"} << A::Help << ""
                                             << "";
    QTest::newRow("version") << QStringList{"--version"} << A::Version << ""
                             << "";
    QTest::newRow("-v") << QStringList{"/c", "-v"} << A::Version << ""
                        << "";
    QTest::newRow("--help after -- is a file")
        << QStringList{"--", "--help"} << A::Run << here + "/--help"
        << "";
    QTest::newRow("unknown option") << QStringList{"--bogus", "/p/a.TVD"} << A::UsageError << ""
                                    << "unknown option '--bogus'";
    // The count covers files alone: of the three arguments "/c" is left out, which gives "2
    // given".
    QTest::newRow("two files") << QStringList{"/p/a.TVD", "/c", "/p/b.TVD"} << A::UsageError << ""
                               << "one project file at a time (2 given)";
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(Arguments::Action, action);
    QFETCH(QString, projectFile);
    QFETCH(QString, error);

    const Arguments parsed = parseArguments(arguments);
    QCOMPARE(parsed.action, action);
    QCOMPARE(parsed.projectFile, projectFile);
    QCOMPARE(parsed.error, error);
}

void TestCommandLine::opensTheNamedProject_data()
{
    QTest::addColumn<QString>("switches");
    // Whether Option1 is to be visible. The switch is case-sensitive, so "/C" leaves it hidden.
    QTest::addColumn<bool>("option");
    QTest::newRow("no switch") << "" << false;
    QTest::newRow("/c before the file") << "/c " << true;
    QTest::newRow("/C does not count") << "/C " << false;
}

void TestCommandLine::opensTheNamedProject()
{
    QFETCH(QString, switches);
    QFETCH(bool, option);

    const QString file = dir_.filePath("house.TVD");
    writeProject(file);
    ScriptedDialogs dialogs;
    // The command line goes in as one string, in which the switch is found, and the project file
    // separately. The second row gives "/usr/bin/tarvik /c " followed by the file's path.
    const std::unique_ptr<Windows> windows =
        startWindows("/usr/bin/tarvik " + switches + file, file);
    Form1 &form1 = *windows->form1;
    // Nothing is read before the windows are up.
    QCOMPARE(form1.windowTitle(), Form1::folderCaption());
    QVERIFY(!windows->form2);

    // Turned off beforehand, so that finding it enabled at the end shows that opening the project
    // did it.
    form1.findChild<QAction *>("Anser1")->setEnabled(false);
    form1.show();
    // qWaitFor() keeps the event loop running, which the pending open needs. form2 is tested first
    // because it is null until then.
    QVERIFY(QTest::qWaitFor([&] { return windows->form2 && windows->form2->isVisible(); }));
    Form2 &form2 = *windows->form2;
    QCOMPARE(form2.sheet().text("Edit2"), "40.5");
    QCOMPARE(form2.sheet().text("Edit3"), "61.25");
    QCOMPARE(form2.sheet().text("Edit22"), "12");
    QCOMPARE(form1.windowTitle(), file);
    QCOMPARE(projectcommands::session(form1).CurrentFileName, file);
    QVERIFY(form1.findChild<QAction *>("Anser1")->isEnabled());
    QCOMPARE(form1.findChild<QAction *>("Option1")->isVisible(), option);
    // No file dialog was asked, and no error.
    QVERIFY(dialogs.calls.isEmpty());
}

void TestCommandLine::shiftJisNameOpens()
{
    // tarvik 設計.TVD with the name in Shift-JIS (90 DD 8C 76), as the
    // system hands it over: opened under its bytes, named as read.
    QTemporaryDir dir;
    // The folder is encoded as Qt encodes file names, while the last part is put in as raw bytes,
    // so the whole is the path exactly as the system knows it.
    const QByteArray bytes = QFile::encodeName(dir.path()) + "/\x90\xdd\x8c\x76.TVD";
    writeProject(fileNameFromBytes(bytes));
    // Asks the system directly, past Qt's own name conversion, whether the file really lies under
    // these bytes.
    QVERIFY(::access(bytes.constData(), R_OK) == 0);
    QByteArray argument = bytes;
    char *argv[] = {const_cast<char *>("tarvik"), argument.data()};
    // commandLineArguments() returns the program name as well, and parseArguments() expects the
    // arguments after it, hence mid(1).
    const Arguments parsed = parseArguments(commandLineArguments(2, argv).mid(1));
    QCOMPARE(parsed.action, Arguments::Action::Run);

    ScriptedDialogs dialogs;
    const std::unique_ptr<Windows> windows = startWindows("/usr/bin/tarvik", parsed.projectFile);
    Form1 &form1 = *windows->form1;
    form1.show();
    QVERIFY(QTest::qWaitFor([&] { return windows->form2 && windows->form2->isVisible(); }));
    QCOMPARE(dialogs.errors(), QStringList());
    QCOMPARE(windows->form2->sheet().text("Edit2"), "40.5");
    // The caption shows the readable name, while CurrentFileName must still lead back to the raw
    // bytes, as the save below relies on.
    QCOMPARE(form1.windowTitle(), dir.path() + "/設計.TVD");

    // Saved under the same bytes, not a name of its own.
    dialogs.saveAnswers << projectcommands::session(form1).CurrentFileName;
    // The text must differ from the one first written, or the file read back could not show that
    // the save reached it.
    windows->form2->sheet().setText("Edit2", "41");
    form1.findChild<QAction *>("Save1")->trigger();
    QCOMPARE(dialogs.errors(), QStringList());
    ProjectRecord record;
    QVERIFY(readProjectFile(fileNameFromBytes(bytes), record));
    // The new text has two characters and the old "40.5" four, so the 2 tells the saved record
    // from the first one.
    QCOMPARE(record.bytes[0], std::uint8_t(2)); // "41"
}

void TestCommandLine::failedOpenShowsTheError_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << "missing"
                             << "ﾌｧｲﾙが見つかりません.";
    QTest::newRow("short") << "short"
                           << "ﾌｧｲﾙの末尾以降を読み込みました.";
    QTest::newRow("folder") << "folder"
                            << "ﾌｧｲﾙへのｱｸｾｽが拒否されました.";
}

void TestCommandLine::failedOpenShowsTheError()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);

    QTemporaryDir dir;
    const QString file = dir.filePath("bad.TVD");
    // The "missing" kind matches neither branch, so nothing exists under the name.
    if (kind == "short") {
        QFile bytes(file);
        QVERIFY(bytes.open(QIODevice::WriteOnly));
        // A hundred bytes are fewer than a project needs, so reading runs past the end of the
        // file.
        bytes.write(QByteArray(100, '\x05'));
    } else if (kind == "folder") {
        QVERIFY(QDir(dir.path()).mkdir("bad.TVD"));
    }

    ScriptedDialogs dialogs;
    const std::unique_ptr<Windows> windows = startWindows("/usr/bin/tarvik /c " + file, file);
    Form1 &form1 = *windows->form1;
    // Turned off here as well, this time to show that a failed open leaves it off.
    form1.findChild<QAction *>("Anser1")->setEnabled(false);
    form1.show();
    // Waits for the error box, since after a failure the document window does not become visible
    // and could not end the wait.
    QVERIFY(QTest::qWaitFor([&] { return !dialogs.calls.isEmpty(); }));
    // The box names the file.
    QCOMPARE(dialogs.errors(), QStringList{file + ": " + message});
    QCOMPARE(dialogs.calls.size(), 1);

    // As after a failed 開く: the sheet untouched, the document window not
    // shown, the caption kept, the name kept for the next 保存.
    QVERIFY(windows->form2);
    QVERIFY(!windows->form2->isVisible());
    // The sheet's initial text, as no value from the file may reach it.
    QCOMPARE(windows->form2->sheet().text("Edit2"), "00.00");
    QCOMPARE(form1.windowTitle(), Form1::folderCaption());
    QVERIFY(!form1.findChild<QAction *>("Anser1")->isEnabled());
    QCOMPARE(projectcommands::session(form1).CurrentFileName, file);
    QVERIFY(form1.isVisible());
    // The "/c" on the command line still takes effect when the project cannot be opened.
    QVERIFY(form1.findChild<QAction *>("Option1")->isVisible());
}

void TestCommandLine::helpAndVersionNeedNoDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("firstLine");
    QTest::newRow("--version") << QStringList{"--version"} << QByteArray("tarvik 1.81\n");
    QTest::newRow("-v with a file")
        << QStringList{"/c", "x.TVD", "-v"} << QByteArray("tarvik 1.81\n");
    QTest::newRow("--help") << QStringList{"--help"}
                            << QByteArray("Usage: tarvik [/c] [FILE.TVD]\n");
    // "-platform xcb" is an option of Qt with its value; neither part may be reported as unknown
    // or counted as a project file.
    QTest::newRow("-h among Qt options")
        << QStringList{"-platform", "xcb", "-h"} << QByteArray("Usage: tarvik [/c] [FILE.TVD]\n");
}

void TestCommandLine::helpAndVersionNeedNoDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, firstLine);

    // The X11 platform without a display aborts as soon as a window system
    // is needed.
    const Run run = runProgram(arguments, "xcb");
    QCOMPARE(run.status, 0);
    // Standard error must stay empty too, so a warning printed on the way fails the test even if
    // the answer is right.
    QCOMPARE(run.err, QByteArray());
    QVERIFY2(run.out.startsWith(firstLine), run.out.constData());
    if (firstLine.startsWith("Usage")) {
        // The leading line break and two spaces tie each option to the start of a line of its own,
        // so a mention inside the running text does not count.
        for (const char *part : {"\n  /c ", "\n  -h, --help ", "\n  -v, --version "})
            QVERIFY2(run.out.contains(part), part);
    } else {
        // The version answer is this one line and nothing more, whereas the help text goes on
        // after its first line.
        QCOMPARE(run.out, firstLine);
    }
}

void TestCommandLine::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("unknown option")
        << QStringList{"--bogus"} << QByteArray("tarvik: unknown option '--bogus'\n");
    QTest::newRow("two files") << QStringList{"a.TVD", "b.TVD"}
                               << QByteArray("tarvik: one project file at a time (2 given)\n");
}

void TestCommandLine::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);

    // Under "offscreen" a window could open without a display, so the status 2 shows that the
    // arguments ended the program. One that went on to its windows would run into the 60-second
    // limit and give -1.
    const Run run = runProgram(arguments, "offscreen");
    QCOMPARE(run.status, 2);
    // The message belongs on standard error alone, so that output piped elsewhere stays free of
    // it.
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, message + "Try 'tarvik --help' for more information.\n");
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
