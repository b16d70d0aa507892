// The checklist page as a PDF file: what the file holds and the error each
// place where it cannot be written gives, the file that was there kept.

#include "core/errors.h"
#include "report/checklistpdf.h"
#include "sheet/project.h"
#include "sheet/memorysheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace tarvik;

// Writes checklist PDFs to real paths and checks the outcome on disk: the bytes, the mode, the
// link and the directory listing after a success, the error number and an unchanged listing after
// a failure. Both tests share one temporary directory, which goes when the object is destroyed.
// The failure rows compare listings taken before and after the call, so files left by the earlier
// test do no harm.
class TestChecklistPdf : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void writesTheWholePdf();
    void failures_data();
    void failures();

private:
    QTemporaryDir dir_;
};

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so the caller's first
// content check fails in either case.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

void TestChecklistPdf::initTestCase()
{
    QVERIFY(dir_.isValid());
    // The /Creator check below spells this name out in UTF-16, so the two must change together.
    QCoreApplication::setApplicationName(QStringLiteral("Tarvik"));
}

void TestChecklistPdf::writesTheWholePdf()
{
    MemorySheet sheet;
    sheet.setText(QStringLiteral("Edit2"), QStringLiteral("47.11"));
    // Over a file of another mode, through a symbolic link.
    const QString target = dir_.filePath(QStringLiteral("page.pdf"));
    put(target, "old");
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    // The link's target is relative, so it is resolved from the link's own directory and leads to
    // page.pdf beside it.
    QVERIFY(QFile::link(QStringLiteral("page.pdf"), dir_.filePath(QStringLiteral("link.pdf"))));

    WriteChecklistPdf(dir_.filePath(QStringLiteral("link.pdf")), Project{.sheet = sheet});

    const QByteArray pdf = bytesOf(target);
    QVERIFY(pdf.startsWith("%PDF-1.4\n"));
    QVERIFY(pdf.endsWith("%%EOF\n"));
    QVERIFY(pdf.contains("/MediaBox [0 0 595.000000 842.000000]")); // A4 in points
    QVERIFY(pdf.contains("/Count 1\n"));                            // one page
    // The title "構 造 チ ェ ッ ク リ ス ト" and the maker, in UTF-16 with a
    // byte-order mark.
    QVERIFY(pdf.contains(QByteArray::fromHex("2f5469746c652028 feff 69cb 0020 9020 0020 30c1 0020 "
                                             "30a7 0020 30c3 0020 30af 0020 30ea 0020 30b9 0020 "
                                             "30c8 29")));
    // fromHex skips the spaces, which only part the code units for reading: 0054 is T, 0061 is a.
    QVERIFY(pdf.contains(QByteArray::fromHex("2f43726561746f722028 feff 0054 0061 0072 0076 0069 "
                                             "006b 29")));
    QVERIFY(QFileInfo(dir_.filePath(QStringLiteral("link.pdf"))).isSymLink());
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &info), 0);
    // The mask drops the file type bits and keeps the permissions, which must still be the owner's
    // read and write set above.
    QCOMPARE(info.st_mode & 07777, mode_t(0600));
    // Hidden entries are listed too, so a leftover temporary file would show even with a leading
    // dot.
    QCOMPARE(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"link.pdf", "page.pdf"}));
}

void TestChecklistPdf::failures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("number");

    QTest::newRow("a full device") << "/dev/full" << 101;
    QTest::newRow("a file of /proc") << "/proc/version" << 5;
    QTest::newRow("a missing folder") << "nothere/x.pdf" << 3;
    QTest::newRow("a folder") << "." << 5;
    QTest::newRow("a name ending in a slash") << "x.pdf/" << 3;
    QTest::newRow("no name") << "" << 3;
}

void TestChecklistPdf::failures()
{
    QFETCH(QString, path);
    QFETCH(int, number);
    // An empty path must stay empty, because filePath would turn it into the directory and repeat
    // the "." row.
    const QString target =
        path.startsWith(QLatin1Char('/')) || path.isEmpty() ? path : dir_.filePath(path);
    const QStringList before =
        QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    MemorySheet sheet;
    try {
        WriteChecklistPdf(target, Project{.sheet = sheet});
        // Reached only when nothing was thrown.
        QFAIL("the PDF was written");
    } catch (const InOutError &error) {
        QCOMPARE(error.number(), number);
    }
    QCOMPARE(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             before);
}

QTEST_MAIN(TestChecklistPdf)
#include "tst_checklistpdf.moc"
