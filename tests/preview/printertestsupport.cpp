/*
 * Finds the PDF files that a test print job leaves in the folder named by TARVIK_PDF_DIR and reads
 * them back. A test takes a title from uniqueJobTitle(), prints under it and passes it to
 * waitForPrintout(), which watches the folder and asks CUPS about the job and its printer. The
 * paths it returns go to pdfInfo(), pdfWords() or renderPdf(), which run the tools pdfinfo,
 * pdftotext and pdftoppm. Failures come back as empty or default results, not as exceptions.
 */
#include "printertestsupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cups/cups.h>

namespace tarvik::test {

namespace {

QString pdfDir()
{
    return qEnvironmentVariable("TARVIK_PDF_DIR");
}

QStringList printouts(const QString &title)
{
    QDir dir(pdfDir());
    QStringList paths;
    // The title is part of a wildcard pattern, so it must not hold wildcard characters. The dash
    // after it keeps similar titles apart: "tvk-a-12-1" matches "tvk-a-12-1-7.pdf" but not
    // "tvk-a-12-10-7.pdf".
    for (const QString &name : dir.entryList({title + QStringLiteral("-*.pdf")}, QDir::Files))
        paths << dir.filePath(name);
    return paths;
}

// What the printing system knows of the job titled title.
struct JobState {
    // The defaults describe a job CUPS does not list; the empty printer then makes
    // printerStopped() ask for the default one.
    bool found = false;
    ipp_jstate_t state = IPP_JSTATE_PENDING;
    QString printer;
};

JobState jobState(const QString &title)
{
    JobState job;
    cups_job_t *jobs = nullptr;
    // Jobs of all printers and users are asked for, finished ones included, so that an ended job
    // can still be told from one never made. Without a positive count the loop is skipped and the
    // job counts as not found.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < count; ++i) {
        if (QString::fromUtf8(jobs[i].title) == title) {
            job.found = true;
            job.state = jobs[i].state;
            job.printer = QString::fromUtf8(jobs[i].dest);
        }
    }
    cupsFreeJobs(count, jobs);
    return job;
}

// Why the printer does not print: empty while it accepts and prints jobs.
QString printerStopped(const QString &printer)
{
    // A null name asks CUPS for the default printer. The result belongs to the caller and is freed
    // below, after its strings have been copied into reason.
    cups_dest_t *dest = cupsGetNamedDest(
        CUPS_HTTP_DEFAULT, printer.isEmpty() ? nullptr : qPrintable(printer), nullptr);
    if (!dest)
        return QStringLiteral("no printer %1").arg(printer);
    QString reason;
    const char *state = cupsGetOption("printer-state", dest->num_options, dest->options);
    // CUPS hands option values over as text, so the enum value is turned into decimal digits to
    // compare. A missing state does not count as stopped.
    if (state && QByteArray(state) == QByteArray::number(int(IPP_PSTATE_STOPPED))) {
        const char *message =
            cupsGetOption("printer-state-message", dest->num_options, dest->options);
        reason = QStringLiteral("the printer %1 stopped: %2")
                     .arg(QString::fromUtf8(dest->name), QString::fromUtf8(message ? message : ""));
    }
    cupsFreeDests(1, dest);
    return reason;
}

QString jobStateName(ipp_jstate_t state)
{
    switch (state) {
    case IPP_JSTATE_HELD: return QStringLiteral("held");
    case IPP_JSTATE_STOPPED: return QStringLiteral("stopped");
    case IPP_JSTATE_CANCELED: return QStringLiteral("cancelled");
    case IPP_JSTATE_ABORTED: return QStringLiteral("aborted");
    case IPP_JSTATE_COMPLETED: return QStringLiteral("completed");
    default: return QStringLiteral("state %1").arg(int(state));
    }
}

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // waitForFinished() also returns false when the program could not be started. Callers get an
    // empty string in either case and parse it like any other output.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QString uniqueJobTitle(const QString &what)
{
    static int counter = 0;
    // The process id separates test programs running at the same time, the counter the calls
    // within one. The argument goes in unchanged, so it must itself keep to characters fit for a
    // file name pattern.
    return QStringLiteral("tvk-%1-%2-%3")
        .arg(what)
        .arg(QCoreApplication::applicationPid())
        .arg(++counter);
}

QStringList waitForPrintout(const QString &title)
{
    // The document appears in the folder; the job's state is looked at
    // between its changes, at least every quarter of a second.
    QFileSystemWatcher watcher({pdfDir()});
    QSignalSpy changed(&watcher, &QFileSystemWatcher::directoryChanged);
    // After one job that never finished, the printer is not waited for again.
    static bool printerHangs = false;
    const QDeadlineTimer deadline(printerHangs ? 2000 : kPrintoutBound);
    // The job is handed to the printing system before printing returns; a
    // job not seen within a few seconds was never made.
    const QDeadlineTimer unseen(3000);
    bool seen = false;
    QString failure;
    while (failure.isEmpty()) {
        if (const QStringList paths = printouts(title); !paths.isEmpty())
            return paths;
        const JobState job = jobState(title);
        // Remembered across rounds, because a job that was listed and is gone has ended, while one
        // not listed yet may still come.
        seen = seen || job.found;
        // The tests never hold a job: a held job could not be printed and
        // waits to be tried again.
        if (job.found && (job.state == IPP_JSTATE_HELD || job.state >= IPP_JSTATE_STOPPED)) {
            // A completed job has written its document before it ended.
            if (const QStringList paths = printouts(title); !paths.isEmpty())
                return paths;
            // Held is tested by name because IPP numbers it below processing; from stopped upwards
            // come stopped, cancelled, aborted and completed. Pending and processing jobs are
            // waited for.
            failure =
                QStringLiteral("the job is %1 and has no document").arg(jobStateName(job.state));
            if (const QString stopped = printerStopped(job.printer); !stopped.isEmpty())
                failure += QStringLiteral("; ") + stopped;
        } else if (!job.found && seen) {
            // A second look is needed: the document may have arrived between the look at the top
            // of the loop and the query that no longer found the job.
            if (const QStringList paths = printouts(title); !paths.isEmpty())
                return paths;
            failure = QStringLiteral("the job ended without a document");
        } else if (!job.found && unseen.hasExpired()) {
            failure = QStringLiteral("no job was made");
        } else if (const QString stopped = printerStopped(job.printer); !stopped.isEmpty()) {
            failure = stopped;
        } else if (deadline.hasExpired()) {
            failure = QStringLiteral("the job is not done in time");
            // Static, so later calls in this test program wait 2 seconds instead of 20.
            printerHangs = true;
        } else {
            // Waiting runs the event loop, which the watcher needs to deliver its signal. With
            // 20000 ms left it waits at most 250, with 100 left at most 100, and never less than
            // 1.
            changed.wait(int(qBound(qint64(1), deadline.remainingTime(), qint64(250))));
        }
    }
    qWarning("no printout of %s: %s", qPrintable(title), qPrintable(failure));
    return {};
}

PdfInfo pdfInfo(const QString &path)
{
    PdfInfo info;
    const QString text = run(QStringLiteral("pdfinfo"), {path});
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // Only the first colon separates key from value, so a title such as "a:b" stays whole.
        // Without any output the page count remains -1.
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString key = line.left(colon);
        const QString value = line.mid(colon + 1).trimmed();
        if (key == QLatin1String("Pages"))
            info.pages = value.toInt();
        else if (key == QLatin1String("Page size"))
            info.pageSize = value;
        else if (key == QLatin1String("Title"))
            info.title = value;
    }
    return info;
}

QList<PdfWord> pdfWords(const QString &path)
{
    QList<PdfWord> words;
    // The option -bbox makes pdftotext write XML with a box for each word, and the final "-" sends
    // it to standard output, where run() collects it.
    QXmlStreamReader xml(run(QStringLiteral("pdftotext"), {"-bbox", path, "-"}));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QLatin1String("word")) {
            const auto a = xml.attributes();
            PdfWord word{{},
                         a.value("xMin").toDouble(),
                         a.value("yMin").toDouble(),
                         a.value("xMax").toDouble(),
                         a.value("yMax").toDouble()};
            // Read after the attributes were copied, since readElementText() moves the reader on
            // to the end of the element.
            word.text = xml.readElementText();
            words << word;
        }
    }
    return words;
}

QImage renderPdf(const QString &path, int dpi, Rendering rendering)
{
    // The folder and the PNG in it are removed on return; the image has been loaded into memory by
    // then.
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    QStringList arguments{"-r", QString::number(dpi)};
    if (rendering == Rendering::Grey)
        arguments << QStringLiteral("-gray");
    // With -singlefile only the first page is written, and without a page number in its name, so
    // the path below is known. At 144 dpi one point of a PdfWord box equals two pixels.
    arguments << QStringList{"-aa", "no", "-aaVector", "no", "-png", "-singlefile", path, prefix};
    run(QStringLiteral("pdftoppm"), arguments);
    const QImage image(prefix + QStringLiteral(".png"));
    // Converted to a fixed format so that callers can rely on the pixel layout whatever the PNG
    // holds. If no PNG was written, the result is a null image.
    return image.convertToFormat(rendering == Rendering::Grey ? QImage::Format_Grayscale8
                                                              : QImage::Format_RGB32);
}

} // namespace tarvik::test
