// Where the tool's standard output goes, as the system hands it over: into a
// file of its own it holds the verdicts whole; appended onto a project file
// it is refused before a byte is written, on Linux as on Windows.
#include "toolrun.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tarvik::test;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<cannot open>");
}

} // namespace

class TestCheckToolOutput : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void intoAFile_data();
    void intoAFile();

private:
    QTemporaryDir dir_;
    QByteArray example_;
};

void TestCheckToolOutput::initTestCase()
{
    QVERIFY(dir_.isValid());
    example_ = readAll(qEnvironmentVariable("TARVIK_SOURCE_DIR") + "/data/examples/house.TVD");
    QCOMPARE(example_.size(), 486);
}

void TestCheckToolOutput::intoAFile_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output"); // the file standard output goes into
    QTest::addColumn<bool>("refused");
    QTest::newRow("verdicts into a file of their own")
        << QStringList{"p.TVD"} << "verdicts.txt" << false;
    QTest::newRow("the checklist into a file of its own")
        << QStringList{"--checklist", "p.TVD"} << "checklist.txt" << false;
    QTest::newRow("appended onto the project") << QStringList{"--write", "p.TVD"} << "p.TVD" << true;
    QTest::newRow("appended onto the second project")
        << QStringList{"--checklist", "q.TVD", "p.TVD"} << "p.TVD" << true;
}

void TestCheckToolOutput::intoAFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    QFETCH(bool, refused);
    const QString outputPath = dir_.filePath(output);
    const auto writeProjects = [&] {
        for (const char *name : {"p.TVD", "q.TVD"}) {
            QFile file(dir_.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(example_);
        }
    };
    QFile::remove(outputPath);
    writeProjects();
    // What the run shows on a pipe (only where the run is not refused: it
    // may write the projects).
    const Run shown = refused ? Run() : runTool(arguments, dir_.path());
    writeProjects();

    const Run run = runTool(arguments, dir_.path(), [&](QProcess &process) {
        process.setStandardOutputFile(outputPath, QIODevice::Append);
    });
    if (refused) {
        QCOMPARE(run.status, 2);
        QCOMPARE(QString::fromUtf8(run.err),
                 "tarvik-check: standard output is the project file p.TVD\n"
                 "Try 'tarvik-check --help' for more information.\n");
        QCOMPARE(readAll(outputPath), example_);
    } else {
        QCOMPARE(run.status, shown.status);
        QCOMPARE(run.err, QByteArray());
        QVERIFY(!shown.out.isEmpty());
        QCOMPARE(readAll(outputPath), shown.out);
    }
}

QTEST_GUILESS_MAIN(TestCheckToolOutput)
#include "tst_checktooloutput.moc"
