// The desktop entry and the project files' MIME type: valid for the desktop's
// own tools, and together they make a file manager open *.TVD with Tarvik.

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The folder comes from the environment of the test run. With the variable unset the path becomes
// "/data/tarvik.desktop", which the first check in initTestCase() then stops at.
QString sourceFile(const QString &relative)
{
    return QString::fromLocal8Bit(qgetenv("TARVIK_SOURCE_DIR")) + QLatin1Char('/') + relative;
}

struct Run {
    // Stays -1 for a tool that did not start, did not end in time or crashed. A tool that ended by
    // itself gives 0 or more, so the tests can tell a refusal from a tool that never ran.
    int status = -1;
    QByteArray output; // standard output and error together
};

Run runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    // Puts errors and normal output into one text, so that a failed check can print everything the
    // tool said.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Run run;
    // Also false when the program could not be started, so a tool that is not installed ends up
    // here as well.
    if (!process.waitForFinished(60000))
        return run;
    // The exit code means something only after a normal end; a crash is turned into -1.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = process.readAll();
    return run;
}

} // namespace

// initTestCase() builds a private MIME folder and points the environment at it; the later tests
// query QMimeDatabase against that folder. It must stay in place for the whole run, so it is a
// member and not a local.
class TestDesktopFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void desktopEntryIsValid();
    void desktopEntryOpensProjects();
    void mimeTypeIsValid();
    void schemaRejectsFaults_data();
    void schemaRejectsFaults();
    void projectFilesHaveTheType_data();
    void projectFilesHaveTheType();
    void commentInBothLanguages();

private:
    QTemporaryDir data_;
};

void TestDesktopFiles::initTestCase()
{
    QVERIFY(QFile::exists(sourceFile("data/tarvik.desktop")));
    QVERIFY(data_.isValid());
    // The type installed as a package would install it, in a data folder of
    // its own that the MIME database reads before the system's.
    QVERIFY(QDir(data_.path()).mkpath("mime/packages"));
    QVERIFY(QFile::copy(sourceFile("data/tarvik.xml"), data_.filePath("mime/packages/tarvik.xml")));
    // Set before the first use of QMimeDatabase in this program, so the type is found in the
    // private folder and nothing is installed for the user.
    qputenv("XDG_DATA_HOME", data_.path().toLocal8Bit());
    qputenv("XDG_DATA_DIRS", "/usr/share");
    const Run update = runTool("update-mime-database", {data_.filePath("mime")});
    QVERIFY2(update.status == 0, update.output.constData());
    // The tool can warn about a type and still end with 0, so any output counts as a failure.
    QVERIFY2(update.output.isEmpty(), update.output.constData());
    QVERIFY(QFile::exists(data_.filePath("mime/mime.cache")));
}

void TestDesktopFiles::desktopEntryIsValid()
{
    const Run run = runTool("desktop-file-validate", {sourceFile("data/tarvik.desktop")});
    QVERIFY2(run.status == 0, run.output.constData());
    QCOMPARE(run.output, QByteArray()); // not even a hint
}

void TestDesktopFiles::desktopEntryOpensProjects()
{
    QFile file(sourceFile("data/tarvik.desktop"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // The list holds whole lines, so the entry must match from start to end; an extra option after
    // %f would fail.
    QVERIFY(lines.contains("Exec=tarvik %f"));
    QVERIFY(lines.contains("MimeType=application/x-tarvik-project;"));
}

void TestDesktopFiles::mimeTypeIsValid()
{
    const Run run =
        runTool("xmllint", {"--noout", "--schema", sourceFile("tests/app/mime-info.xsd"),
                            sourceFile("data/tarvik.xml")});
    QVERIFY2(run.status == 0, run.output.constData());
}

void TestDesktopFiles::schemaRejectsFaults_data()
{
    QTest::addColumn<QByteArray>("xml");
    // Opens the root element with the right namespace. The rows that use it add their one fault
    // and close the element themselves, so that the fault is the only reason for a refusal.
    const QByteArray head = "<?xml version=\"1.0\"?>\n<mime-info "
                            "xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">";
    QTest::newRow("not well-formed") << head + "<mime-type type=\"application/x-a\"></mime-info>";
    QTest::newRow("no type") << head + "<mime-type><glob pattern=\"*.a\"/></mime-type></mime-info>";
    QTest::newRow("glob without pattern")
        << head + "<mime-type type=\"application/x-a\"><glob/></mime-type></mime-info>";
    QTest::newRow("unknown element")
        << head + "<mime-type type=\"application/x-a\"><globe pattern=\"*.a\"/></mime-type>"
                  "</mime-info>";
    // Written without the shared head because the fault is the absent namespace itself.
    QTest::newRow("other namespace")
        << QByteArray("<?xml version=\"1.0\"?>\n<mime-info><mime-type type=\"application/x-a\"/>"
                      "</mime-info>");
    QTest::newRow("no mime-type") << head + "</mime-info>";
}

void TestDesktopFiles::schemaRejectsFaults()
{
    QFETCH(QByteArray, xml);
    QTemporaryDir dir;
    QFile file(dir.filePath("bad.xml"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(xml);
    file.close();
    const Run run = runTool(
        "xmllint", {"--noout", "--schema", sourceFile("tests/app/mime-info.xsd"), file.fileName()});
    // Greater than 0, not merely different from 0: -1 means that xmllint did not run properly, and
    // that must not pass as a refusal.
    QVERIFY(run.status > 0);
}

void TestDesktopFiles::projectFilesHaveTheType_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::newRow("upper case") << "house.TVD"
                                << "application/x-tarvik-project";
    QTest::newRow("lower case") << "house.tvd"
                                << "application/x-tarvik-project";
    QTest::newRow("mixed case") << "house.Tvd"
                                << "application/x-tarvik-project";
    // The text page's files must not be taken for projects. No pattern matches this name, so the
    // database falls back to its default type.
    QTest::newRow("text page file") << "house.TVT"
                                    << "application/octet-stream";
}

void TestDesktopFiles::projectFilesHaveTheType()
{
    QFETCH(QString, name);
    QFETCH(QString, type);
    // Matching by extension looks only at the name, so none of these files has to exist.
    const QMimeType found = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    QCOMPARE(found.name(), type);
}

void TestDesktopFiles::commentInBothLanguages()
{
    const QMimeType type = QMimeDatabase().mimeTypeForName("application/x-tarvik-project");
    QVERIFY(type.isValid());
    // comment() chooses its language by the default locale at the time of the call, so the one
    // type object gives both texts.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(type.comment(), "Tarvik project");
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    QCOMPARE(type.comment(), "Tarvik 壁量計算データ");
    QLocale::setDefault(QLocale::c());
}

QTEST_MAIN(TestDesktopFiles)
#include "tst_desktopfiles.moc"
