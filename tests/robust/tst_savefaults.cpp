// Saving a project or a text where the save must fail: the command shows the
// right message, the file that was there keeps every byte, no temporary file
// is left behind, and the sheet, the caption and the text page's unsaved
// changes stay as they were.

#include "app/application.h"
#include "app/form1.h"
#include "faultplaces.h"
#include "scripteddialogs.h"
#include "sheet/fieldstore.h"
#include "sheet/form2.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTextEdit>

using namespace tarvik;
using tarvik::test::FaultPlaces;
using tarvik::test::ScriptedDialogs;

namespace {

// The two messages a project save may show here: the disk is full, and access to the file was
// denied. The data rows pair each place with one of them.
const QString kDiskFull = QStringLiteral("ﾃﾞｨｽｸがいっぱいです.");
const QString kDenied = QStringLiteral("ﾌｧｲﾙへのｱｸｾｽが拒否されました.");

// The file that was there before: not what this save would write.
const QByteArray kOldFile = QByteArray(486, 'o') + "tail";

// Each value needs its own branch in both switches of prepare().
enum class Place { FullDisk, ReadOnlyMount, ImmutableFile, ImmutableFolder, FullDevice };

} // namespace

// Lets a Place be stored in a test data column and fetched again with QFETCH.
Q_DECLARE_METATYPE(Place)

class TestSaveFaults : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name: initTestCase() runs once, init() and cleanup() run around
    // each data row, and a slot ending in _data fills the rows for the test of the same name.
    void initTestCase();
    void init();
    void cleanup();
    void projectSave_data();
    void projectSave();
    void textSave_data();
    void textSave();

private:
    // Makes the place; returns the folder it is in (empty for a device) and
    // skips the test when this system cannot make it.
    QString prepare(Place place, const QString &name, bool withOldFile, QString *target);

    std::unique_ptr<FaultPlaces> places_;
    std::unique_ptr<Windows> windows_;
};

void TestSaveFaults::initTestCase()
{
    // This object is replaced by the first init(), but the namespace it made belongs to the
    // process and stays.
    places_ = std::make_unique<FaultPlaces>(); // the mount namespace, before any thread
    initApplication();
}

void TestSaveFaults::init()
{
    // Each row gets new places and new windows, so a fault or an edited sheet does not reach the
    // next row.
    places_ = std::make_unique<FaultPlaces>();
    windows_ = std::make_unique<Windows>(createWindows(QStringLiteral("/usr/bin/tarvik")));
}

void TestSaveFaults::cleanup()
{
    // The windows go before the folders they may have been working in.
    windows_.reset();
    places_.reset();
}

// Returns the reason to skip, or an empty string when the place is ready; the file to save to
// comes back through target. The steps are: make the folder, write the old file, then switch the
// fault on.
QString TestSaveFaults::prepare(Place place, const QString &name, bool withOldFile, QString *target)
{
    QString folder;
    switch (place) {
    case Place::FullDisk:
    case Place::ReadOnlyMount:
        if (!places_->whyNoMounts().isEmpty())
            return places_->whyNoMounts();
        folder = places_->mountTmpfs(QStringLiteral("mnt"));
        if (folder.isEmpty())
            return QStringLiteral("mounting a tmpfs failed");
        break;
    case Place::ImmutableFile:
    case Place::ImmutableFolder:
        if (!places_->whyNoImmutable().isEmpty())
            return places_->whyNoImmutable();
        folder = places_->folder(QStringLiteral("plain"));
        break;
    case Place::FullDevice:
        // A device like /dev/full under the name the user picks.
        folder = places_->folder(QStringLiteral("device"));
        *target = folder + QLatin1Char('/') + name;
        // The node itself is the target, so this case returns early and withOldFile plays no part.
        return places_->makeFullDevice(*target) ? QString()
                                                : QStringLiteral("cannot make a device node here");
    }
    *target = folder + QLatin1Char('/') + name;
    // This must come before the fault, which would refuse this write too. An immutable file also
    // has to exist before it can be flagged.
    if (withOldFile)
        test::writeBytes(*target, kOldFile);
    bool made = true;
    switch (place) {
    case Place::FullDisk: made = places_->fill(folder); break;
    case Place::ReadOnlyMount: made = places_->remountReadOnly(folder); break;
    case Place::ImmutableFile: made = places_->makeImmutable(*target); break;
    case Place::ImmutableFolder: made = places_->makeImmutable(folder); break;
    // Already returned above; the case keeps the switch complete.
    case Place::FullDevice: break;
    }
    return made ? QString() : QStringLiteral("the fault could not be set up");
}

void TestSaveFaults::projectSave_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<bool>("withOldFile");
    QTest::addColumn<QString>("message");

    QTest::newRow("full disk, over a file") << Place::FullDisk << true << kDiskFull;
    QTest::newRow("full disk, new file") << Place::FullDisk << false << kDiskFull;
    QTest::newRow("read-only mount, over a file") << Place::ReadOnlyMount << true << kDenied;
    QTest::newRow("read-only mount, new file") << Place::ReadOnlyMount << false << kDenied;
    // The flag is set on the target itself, so this row needs the old file.
    QTest::newRow("immutable file") << Place::ImmutableFile << true << kDenied;
    QTest::newRow("immutable folder, new file") << Place::ImmutableFolder << false << kDenied;
    // No old file here, which also keeps projectSave() from reading the node back: a device like
    // /dev/full gives zero bytes without end.
    QTest::newRow("/dev/full") << Place::FullDevice << false << kDiskFull;
}

void TestSaveFaults::projectSave()
{
    QFETCH(Place, place);
    QFETCH(bool, withOldFile);
    QFETCH(QString, message);

    QString target;
    const QString skip = prepare(place, QStringLiteral("HOUSE.TVD"), withOldFile, &target);
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
    const QString folder = QFileInfo(target).absolutePath();
    // Listed after the fault is set up, so the filler of a full disk is in the list and a leftover
    // temporary file would be the difference.
    const QStringList before = test::entries(folder);

    Form1 &form1 = *windows_->form1;
    FieldStore &sheet = windows_->form2->sheet();
    // Seven characters in a five-character field: a save that went through
    // would show them cut.
    sheet.setText(QStringLiteral("Edit2"), QStringLiteral("1234567"));
    const QString caption = form1.windowTitle();

    ScriptedDialogs dialogs;
    // The answer must be queued before trigger(), which runs the whole save before it returns.
    dialogs.saveAnswers.enqueue(target);
    form1.findChild<QAction *>(QStringLiteral("Save1"))->trigger();

    // Compares the whole list, so a second error box fails the test as well as a wrong text.
    QCOMPARE(dialogs.errors(), QStringList{message});
    QCOMPARE(sheet.text(QStringLiteral("Edit2")), QStringLiteral("1234567"));
    QCOMPARE(form1.windowTitle(), caption);
    QCOMPARE(test::entries(folder), before);
    if (withOldFile)
        QCOMPARE(test::fileBytes(target), kOldFile);
}

void TestSaveFaults::textSave_data()
{
    // The same places serve both tests. The message column stays unread in textSave(), which
    // expects one message for every fault.
    projectSave_data();
}

void TestSaveFaults::textSave()
{
    QFETCH(Place, place);
    QFETCH(bool, withOldFile);

    QString target;
    const QString skip = prepare(place, QStringLiteral("NOTE.Txt"), withOldFile, &target);
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
    const QString folder = QFileInfo(target).absolutePath();
    const QStringList before = test::entries(folder);

    Form2 &form2 = *windows_->form2;
    QTextEdit &memo = *form2.memo();
    memo.setPlainText(QStringLiteral("壁量の計算\nｹﾀ行 12.50"));
    // setPlainText() leaves the document unmodified, so the unsaved state has to be set by hand.
    memo.document()->setModified(true);

    ScriptedDialogs dialogs;
    dialogs.saveAnswers.enqueue(target);
    form2.findChild<QAction *>(QStringLiteral("Saveas1"))->trigger();

    // The text page names the chosen path and not the cause, for a full disk as for a denied
    // access.
    QCOMPARE(dialogs.errors(),
             QStringList{QStringLiteral("ﾌｧｲﾙ %1 を作成できません.").arg(target)});
    // A failed save must not mark the text as saved, or the user could close it and lose the
    // changes.
    QVERIFY(memo.document()->isModified());
    QCOMPARE(memo.toPlainText(), QStringLiteral("壁量の計算\nｹﾀ行 12.50"));
    QCOMPARE(test::entries(folder), before);
    if (withOldFile)
        QCOMPARE(test::fileBytes(target), kOldFile);
}

QTEST_MAIN(TestSaveFaults)
#include "tst_savefaults.moc"
