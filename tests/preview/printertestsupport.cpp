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
    for (const QString &name : dir.entryList({title + QStringLiteral("-*.pdf")}, QDir::Files))
        paths << dir.filePath(name);
    return paths;
}

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QString uniqueJobTitle(const QString &what)
{
    static int counter = 0;
    return QStringLiteral("tvk-%1-%2-%3")
        .arg(what)
        .arg(QCoreApplication::applicationPid())
        .arg(++counter);
}

QStringList waitForPrintout(const QString &title)
{
    QFileSystemWatcher watcher({pdfDir()});
    QSignalSpy changed(&watcher, &QFileSystemWatcher::directoryChanged);
    const QDeadlineTimer deadline(60000);
    QStringList paths = printouts(title);
    while (paths.isEmpty() && !deadline.hasExpired()) {
        changed.wait(int(qMax<qint64>(1, deadline.remainingTime())));
        paths = printouts(title);
    }
    return paths;
}

PdfInfo pdfInfo(const QString &path)
{
    PdfInfo info;
    const QString text = run(QStringLiteral("pdfinfo"), {path});
    for (const QString &line : text.split(QLatin1Char('\n'))) {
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
            word.text = xml.readElementText();
            words << word;
        }
    }
    return words;
}

QImage renderPdf(const QString &path, int dpi, Rendering rendering)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    QStringList arguments{"-r", QString::number(dpi)};
    if (rendering == Rendering::Grey)
        arguments << QStringLiteral("-gray");
    arguments << QStringList{"-aa", "no", "-aaVector", "no", "-png", "-singlefile", path, prefix};
    run(QStringLiteral("pdftoppm"), arguments);
    const QImage image(prefix + QStringLiteral(".png"));
    return image.convertToFormat(rendering == Rendering::Grey ? QImage::Format_Grayscale8
                                                              : QImage::Format_RGB32);
}

} // namespace tarvik::test
