// The command-line tool on any argument list: options, project files, PDF
// targets (files, links to the projects, "-", /dev/full, folders, names of
// any bytes) and a standard output that may fill up at any byte. Whatever the
// arguments, the tool keeps its word:
//   - the status is 0, 1 or 2, and it is 2 exactly when something was written
//     to standard error;
//   - a standard output that fails makes the status 2 with the line
//     "standard output: ﾃﾞｨｽｸがいっぱいです.";
//   - neither stream carries a raw control character (only line ends, and the
//     checklist's own tab), whatever the names and fields hold;
//   - no output lands on a file named as an input; another file becomes a
//     PDF only whole (a failed PDF leaves it as it was), a project changes
//     only with --write and into a record of its size, links stay links, and
//     no temporary file remains.
// The files are made once; a run that changed one is undone after the checks
// so that every input starts from the same files.

#include "fuzzsupport.h"

#include "cli/checktool.h"
#include "sheet/memorysheet.h"
#include "sheet/projectfile.h"
#include "sheet/projectrecord.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace tarvik;

// The folder the tool runs in and the files in it before every run: four
// projects, a hard link to one of them, a symbolic link to another, a PDF
// made before and a folder with a link back up.
QString folder;
std::map<QString, QByteArray> files; // name -> bytes, read through the links
const QByteArray kKeptPdf = "%PDF-1.4 a PDF made before, to be replaced whole or kept";
const QStringList kFixtures{"a.TVD",    "b.TVD",    "bad.TVD",  "cut.TVD",
                            "hard.TVD", "keep.pdf", "link.TVD", "sub"};

// Arguments the fuzzer picks from: options, and names in the folder (made
// absolute: the fuzzer's own working folder is left alone), besides names of
// any bytes.
const QStringList kOptions{"--pdf",     "--pdf=",           "--pdf=-",   "--json", "--checklist",
                           "--no-calc", "--encoding",       "cp932",     "utf-8",  "--write",
                           "--help",    "--encoding=cp932", "--version", "--"};
const QStringList kNames{"a.TVD",    "b.TVD",       "bad.TVD",       "cut.TVD",     "link.TVD",
                         "hard.TVD", "./a.TVD",     "sub/up/b.TVD",  "missing.TVD", "keep.pdf",
                         "out.pdf",  "sub/out.pdf", "nodir/out.pdf", "sub",         "."};

// A name in the folder.
QString at(const QString &name)
{
    return folder + QLatin1Char('/') + name;
}

// A standard output that takes at most limit bytes, as a full disk would.
class LimitedDevice : public QIODevice {
public:
    explicit LimitedDevice(qint64 limit) : limit_(limit) { open(QIODevice::WriteOnly); }
    QByteArray bytes;
    bool failed = false;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        if (limit_ >= 0 && bytes.size() + size > limit_) {
            failed = true;
            setErrorString(QStringLiteral("ﾃﾞｨｽｸがいっぱいです"));
            return -1;
        }
        bytes.append(data, size);
        return size;
    }

private:
    qint64 limit_;
};

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void putFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

QByteArray record(void (*fill)(FieldStore &))
{
    MemorySheet sheet;
    fill(sheet);
    ProjectRecord made;
    StoreProjectRecord(sheet, made);
    return QByteArray(reinterpret_cast<const char *>(made.bytes.data()), kProjectRecordSize);
}

// (Re)makes every file of the folder as it was at the start.
void makeFiles()
{
    for (const QString &name : {"a.TVD", "b.TVD", "bad.TVD", "cut.TVD", "hard.TVD", "keep.pdf"})
        QFile::remove(at(name));
    for (const QString &name : {"a.TVD", "b.TVD", "bad.TVD", "cut.TVD", "keep.pdf"})
        putFile(at(name), files.at(name));
    if (::link(QFile::encodeName(at("b.TVD")).constData(),
               QFile::encodeName(at("hard.TVD")).constData()) != 0)
        std::abort();
}

// The file a path leads to (through links), or 0.
ino_t fileId(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// The files the arguments name as projects: every argument that is not an
// option's value, so at least all the inputs.
std::set<ino_t> inputIds(const QStringList &arguments)
{
    std::set<ino_t> ids;
    bool optionsEnd = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (!optionsEnd &&
            (argument == QLatin1String("--pdf") || argument == QLatin1String("--encoding"))) {
            ++i; // its value
            continue;
        }
        if (argument == QLatin1String("--"))
            optionsEnd = true;
        if (const ino_t id = fileId(argument))
            ids.insert(id);
    }
    return ids;
}

bool isWholePdf(const QByteArray &bytes)
{
    return bytes.startsWith("%PDF-1.4\n") && bytes.endsWith("%%EOF\n");
}

// No byte below a blank but the allowed ones, no DEL; in UTF-8 no C1 code.
bool showsNoControls(const QByteArray &bytes, bool tabs, bool utf8)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = uchar(bytes.at(i));
        if (byte == 0x7f)
            return false;
        if (byte < 0x20 && byte != '\n' && !(tabs && byte == '\t') &&
            !(byte == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n'))
            return false;
        if (utf8 && byte == 0xc2 && i + 1 < bytes.size() && uchar(bytes.at(i + 1)) < 0xa0)
            return false;
    }
    return true;
}

// Whether the output may be in code page 932, where bytes C2 80..C2 9F are
// characters.
bool mayBeCodePage932(const QStringList &arguments)
{
    const QString all = arguments.join(QLatin1Char(' ')).toLower();
    for (const char *name : {"cp932", "windows-31j", "shift_jis", "sjis"}) {
        if (all.contains(QLatin1String(name)))
            return true;
    }
    return false;
}

QString anyName(FuzzedDataProvider &input)
{
    const std::string bytes = input.ConsumeRandomLengthString(24);
    // Names stay in the tool's folder and never look like its temporary files.
    QString name = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    name.remove(QChar(0)); // no argument of a real command line holds one
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    if (name.startsWith(QLatin1String(".tarvik-")))
        name.prepend(QLatin1Char('_'));
    return at(name);
}

// Checks what the run left in a folder against what was there, and removes
// what it made (a PDF, whole).
void checkLeftovers(const QString &path, const QStringList &fixtures)
{
    const QStringList now =
        QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : now) {
        if (fixtures.contains(name))
            continue;
        const QString file = path + QLatin1Char('/') + name;
        if (name.startsWith(QLatin1String(".tarvik-")) || !isWholePdf(fileBytes(file)))
            std::abort();
        QFile::remove(file);
    }
}

} // namespace

// Qt keeps the font pattern that fontconfig matched for a fall-back font (a
// text with a control character in it needs one) and never frees it
// (QFontEngineMultiFontConfig::getMatchPatternForFallback calls FcFontMatch).
// The fast unwinder stops inside fontconfig, so the library is named.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initGuiApplication();
    folder = fuzz::scratchFolder();
    files["a.TVD"] = record([](FieldStore &sheet) {
        sheet.setText("Edit2", "40");
        sheet.setText("Edit7", "20");
        for (const char *name : {"Edit22", "Edit27", "Edit32", "Edit37"})
            sheet.setText(name, "12");
    });
    files["b.TVD"] = record([](FieldStore &sheet) {
        sheet.setText("Edit3", "60");
        sheet.setText("Edit50", "20");
        sheet.setText("Edit46", "15");
    });
    files["bad.TVD"] = record([](FieldStore &sheet) { sheet.setText("Edit9", "\x1b[2J"); });
    files["cut.TVD"] = files["a.TVD"].left(100);
    files["hard.TVD"] = files["b.TVD"];
    files["link.TVD"] = files["a.TVD"];
    files["keep.pdf"] = kKeptPdf;
    makeFiles();
    if (!QFile::link("a.TVD", at("link.TVD")) || !QDir().mkdir(at("sub")) ||
        !QFile::link("..", at("sub/up")))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const bool limited = input.ConsumeBool();
    LimitedDevice out(limited ? input.ConsumeIntegralInRange<qint64>(0, 4096) : -1);
    QStringList arguments{QStringLiteral("tarvik-check")};
    const int count = input.ConsumeIntegralInRange(0, 7);
    for (int i = 0; i < count; ++i) {
        // The PDF's name is never an option word: "--pdf --json" would write
        // a PDF named "--json" into the fuzzer's own working folder.
        const bool pdfName =
            arguments.last() == QLatin1String("--pdf") && !arguments.contains(QLatin1String("--"));
        switch (input.ConsumeIntegralInRange(pdfName ? 1 : 0, 3)) {
        case 0:
            arguments << kOptions.at(
                input.ConsumeIntegralInRange<int>(0, int(kOptions.size()) - 1));
            break;
        case 1:
            arguments << at(
                kNames.at(input.ConsumeIntegralInRange<int>(0, int(kNames.size()) - 1)));
            break;
        case 2:
            // A device is an output here: reading one as a project is the
            // project-file reader's matter.
            arguments << (pdfName && input.ConsumeBool() ? "/dev/full" : "-");
            break;
        default: arguments << anyName(input);
        }
    }

    std::map<QString, ino_t> ids;
    for (const auto &[name, bytes] : files)
        ids[name] = fileId(at(name));
    const std::set<ino_t> inputs = inputIds(arguments);

    QByteArray errBytes;
    QBuffer err(&errBytes);
    err.open(QIODevice::WriteOnly);
    const int status = cli::run(arguments, out, err);

    if (status < 0 || status > 2 || (status == 2) != !errBytes.isEmpty())
        std::abort();
    if (out.failed &&
        (status != 2 || !errBytes.contains("standard output: ﾃﾞｨｽｸがいっぱいです.\n")))
        std::abort();
    if (!showsNoControls(errBytes, false, true))
        std::abort();
    if (out.bytes.startsWith("%PDF-")) {
        if (!out.failed && !isWholePdf(out.bytes))
            std::abort();
    } else {
        if (!showsNoControls(out.bytes, true, !mayBeCodePage932(arguments)))
            std::abort();
    }

    // Each file is as it was, or a whole PDF where no input was, or (with
    // --write) a project record.
    const bool writes = arguments.contains(QLatin1String("--write"));
    bool changed = false;
    for (const auto &[name, bytes] : files) {
        const QByteArray now = fileBytes(at(name));
        if (now == bytes)
            continue;
        changed = true;
        if (isWholePdf(now) ? inputs.count(ids.at(name)) != 0
                            : !writes || now.size() != kProjectRecordSize)
            std::abort();
    }
    const QFileInfo link(at("link.TVD"));
    if (!link.isSymLink() || link.symLinkTarget() != at("a.TVD"))
        std::abort();
    struct stat info {};
    if (changed || ::stat(QFile::encodeName(at("b.TVD")).constData(), &info) != 0 ||
        info.st_nlink != 2) // a save split the hard link
        makeFiles();
    checkLeftovers(folder, kFixtures);
    checkLeftovers(at("sub"), {"up"});
    return 0;
}
