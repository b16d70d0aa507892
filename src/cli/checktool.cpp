/*
 * Turns the command line into one set of options, refuses bad combinations before a project file
 * is read, then takes the files one by one through loading, calculation, output and, on request,
 * storing. Both public entry points wrap their output device in a checked channel and hand over to
 * one parsing function, which builds a tool object for the run. The options change the loaded
 * session in memory (rule, Lw, columns), and this changed session is what --write stores. Failures
 * travel as exceptions whose type decides their reach: a failed write to standard output ends the
 * run, while other errors of a file let the next one proceed. Within a file, storing comes last,
 * so an exception in an earlier step leaves the project file unwritten.
 */
#include "cli/checktool.h"

#include "calc/allcalculations.h"
#include "calc/existinglength.h"
#include "calc/lwbasis.h"
#include "calc/rule2025.h"
#include "calc/sideportion.h"
#include "cli/buildingjson.h"
#include "cli/columnjson.h"
#include "cli/jsonwriter.h"
#include "cli/nvaluejson.h"
#include "cli/outputchannel.h"
#include "cli/rulejson.h"
#include "cli/samefile.h"
#include "cli/sideportionjson.h"
#include "cli/terminaltext.h"
#include "core/cp932.h"
#include "core/errors.h"
#include "core/filenames.h"
#include "core/version.h"
#include "core/fileaccess.h"
#include "core/tempfiles.h"
#include "report/checklistpage.h"
#include "report/calcreport.h"
#include "report/checklistpdf.h"
#include "report/checklisttext.h"
#include "report/textcut.h"
#include "sheet/memorysheet.h"
#include "sheet/project.h"
#include "sheet/projectextension.h"
#include "sheet/projectfile.h"
#include "sheet/projectnvalue.h"
#include "sheet/projectrecord.h"
#include "sheet/sheetfields.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QCoreApplication>
#include <QFileInfo>
#include <optional>
#include <unistd.h>

namespace tarvik::cli {

namespace {

// Filled by runOn and only read afterwards. Tool keeps a reference to it, so it must outlive the
// Tool. The combinations checkFile relies on (a single file with a PDF, no --json beside
// --checklist, Lw only together with rule2025) are enforced in runOn, not here.
struct Options {
    QStringList files;
    bool calculate = true;
    bool checklist = false;
    bool json = false;
    bool cp932 = false;
    // Empty means no PDF, "-" means standard output, anything else is a path. The report member
    // follows the same scheme.
    QString pdf;
    QString report; // the 計算書
    bool write = false;
    // --rule 2025 with --lw2 / --lw1: the rule the files are checked by
    // instead of their own.
    bool rule2025 = false;
    // Unset leaves the Lw of the file in place, while a set but blank text replaces it by a blank
    // one. Test the optional, not the text, to tell the two apart.
    std::optional<QString> lw2;
    std::optional<QString> lw1;
    // --n-value CSV: the N値計算 columns checked instead of the file's own.
    std::optional<QString> nValueCsv;
};

// "--pdf -": the PDF goes to standard output, in place of the verdicts.
const QString kStandardOutput = QStringLiteral("-");

// A failure that belongs to another file than the project in hand: the PDF.
struct OutputFileError {
    // Carried along because the handler for Error in Tool::run names the project file in hand,
    // which would blame the wrong file here.
    QString file;
    QString message;
};

// "FILE: message." on standard error, control characters escaped. Nothing
// more can be done when standard error itself fails.
void reportError(QIODevice &err, const QString &file, const QString &message)
{
    // The name and the message are escaped together, as both can hold text from outside; the line
    // end is added afterwards so that it stays a real one.
    err.write(escapeControls(displayFileName(file) + QStringLiteral(": ") + errorBoxText(message))
                  .toUtf8() +
              '\n');
}

// Whether a line shows control characters escaped (a line with file names
// or field texts) or as they are (the checklist's own layout).
enum class Controls { Escaped, AsTheyAre };

// Writes text lines in UTF-8 with LF, or as the text page saves them: code
// page 932 with CR LF. A write that fails throws OutputError.
class LineWriter {
public:
    LineWriter(OutputChannel &device, bool cp932) : device_(device), cp932_(cp932) {}

    // The line end is written separately after the text, so it passes neither the escaping nor the
    // encoder. With cp932 a line "OK" goes out as the bytes of "OK" and then CR LF, otherwise as
    // "OK" and LF.
    void line(const QString &raw, Controls controls = Controls::Escaped)
    {
        const QString text = controls == Controls::Escaped ? escapeControls(raw) : raw;
        if (cp932_) {
            device_.write(cp932::encode(text));
            device_.write("\r\n");
        } else {
            device_.write(text.toUtf8());
            device_.write("\n");
        }
    }

    // Bytes as they are (a PDF).
    void bytes(const QByteArray &bytes) { device_.write(bytes); }

private:
    OutputChannel &device_;
    bool cp932_;
};

// {"name":...,"site":...,"designer":...,"date":...}: the project's details,
// empty texts when it has none.
QString detailsJson(const ProjectDetails &details)
{
    JsonObject object;
    object.addString(QStringLiteral("name"), details.name);
    object.addString(QStringLiteral("site"), details.site);
    object.addString(QStringLiteral("designer"), details.designer);
    object.addString(QStringLiteral("date"), details.date);
    return object.text();
}

// What the PDF says of itself: titled with the project's name (物件名), or
// while it has none with the file's name, as the program titles its PDFs.
PdfInfo pdfInfoOf(const QString &file, const ProjectDetails &details)
{
    // A name of nothing but format characters and blanks counts as none. The fallback cuts the
    // file name at its last dot only: house.v2.TVD gives the title "house.v2".
    const QString name = DropFormatCharacters(details.name).trimmed();
    PdfInfo info;
    info.title = name.isEmpty() ? QFileInfo(file).completeBaseName() : name;
    return info;
}

// The details with their control characters escaped, for a terminal.
ProjectDetails escapedDetails(const ProjectDetails &details)
{
    // The braces fill the struct by position, so this order must stay that of its members.
    return {escapeControls(details.name), escapeControls(details.site),
            escapeControls(details.designer), escapeControls(details.date)};
}

// Only puts into JSON what checkFile has worked out before. The sheet must be the one the
// calculations have run on, since the fields, totals and short marks are read from it.
// "columnSize" and "nValue" are left out entirely when there is nothing to show, while "details"
// is written even with empty texts.
QString jsonRecord(const QString &file, const FieldStore &sheet, const QStringList &messages,
                   const SidePortionResult &sidePortions, const ProjectRule &rule,
                   const std::optional<Existing2025> &existing, const ProjectDetails &details,
                   const std::optional<BuildingWorking> &building,
                   const std::optional<QList<ColumnCheck>> &columnChecks,
                   const QList<NColumn> &columns, const QList<NValueResult> &nValues)
{
    JsonObject fieldsObject;
    for (const auto &[name, value] : ProjectRecordFields(sheet)) {
        // This one value goes in through add, as the finished objects and arrays below do, so it
        // stands in the record as it is and not as a quoted text.
        if (name == QLatin1String("ComboBox2.index"))
            fieldsObject.add(name, value);
        else
            fieldsObject.addString(name, value);
    }
    // The checks in verdict order: span 2F, span 1F, girder 2F, girder 1F.
    QStringList checks;
    // The column number carries both storey and direction: an even one is the 2F, and the first
    // two are the span. Column 2, for example, is even and not below 2, so it is girder 2F; column
    // 1 is span 1F.
    for (int column = 0; column < fields::kGridColumns; ++column) {
        JsonObject check;
        check.addString(QStringLiteral("storey"),
                        column % 2 == 0 ? QStringLiteral("2F") : QStringLiteral("1F"));
        check.addString(QStringLiteral("direction"),
                        column < 2 ? QStringLiteral("span") : QStringLiteral("girder"));
        check.addString(QStringLiteral("required"), sheet.text(fields::requiredField(column)));
        check.addString(QStringLiteral("existing"), sheet.text(fields::totalField(column)));
        check.addBool(QStringLiteral("short"), sheet.isShort(column));
        checks << check.text();
    }
    // jsonArray gets elements that are JSON already, like the check objects above, so plain
    // messages are quoted first.
    QStringList rawMessages;
    for (const QString &message : messages)
        rawMessages << jsonString(message);
    JsonObject object;
    object.addString(QStringLiteral("file"), displayFileName(file));
    object.add(QStringLiteral("fields"), fieldsObject.text());
    object.add(QStringLiteral("checks"), jsonArray(checks));
    object.add(QStringLiteral("messages"), jsonArray(rawMessages));
    object.add(QStringLiteral("sidePortions"), sidePortionsJson(sidePortions));
    object.add(QStringLiteral("sidePortionChecks"), sidePortionChecksJson(sidePortions));
    addRuleJson(object, rule, existing);
    addBuildingJson(object, building, rule);
    if (columnChecks)
        object.add(QStringLiteral("columnSize"), columnSizeJson(*columnChecks));
    if (!columns.isEmpty())
        object.add(QStringLiteral("nValue"), nValueJson(columns, nValues));
    object.add(QStringLiteral("details"), detailsJson(details));
    return object.text();
}

// Holds what the files of one run share: the options, the columns of the CSV and the two outputs.
// The sheet and session are local to checkFile, so a file that fails leaves nothing of its own
// behind for the next.
class Tool {
public:
    Tool(const Options &options, OutputChannel &out, QIODevice &err)
        : options_(options), out_(out, options.cp932), err_(err)
    {
    }

    // Takes the files in the order given and reduces them to one exit status. A stop signal comes
    // first, then any error, then any shortage: a short file and an unreadable one together give
    // 2, not 1. An empty list would give 0, which is why runOn refuses it beforehand.
    int run()
    {
        bool anyShort = false;
        bool anyError = false;
        bool firstBlock = true;
        // A batch that rewrites files finishes the file in hand when SIGINT,
        // SIGTERM or SIGHUP comes, then stops with 128 + the signal's number.
        if (options_.write)
            tempfiles::deferSignals();
        // Read once and before the first project file, so a CSV that is refused ends the run
        // before any project file is opened. Each file later gets a copy of these columns.
        if (options_.nValueCsv) {
            try {
                nValueColumns_ = ReadNValueCsvFile(*options_.nValueCsv);
            } catch (const Error &error) {
                reportError(*options_.nValueCsv, error.message());
                return kError;
            }
        }
        for (const QString &file : options_.files) {
            // Asked between files, so the file in hand is complete, its storing included, and the
            // message names the first file that was not begun. SIGINT (2) gives status 130,
            // SIGTERM (15) gives 143.
            if (const int signal = tempfiles::stopSignal()) {
                err_.write(QStringLiteral("tarvik-check: stopped by signal %1 before %2\n")
                               .arg(signal)
                               .arg(escapeControls(displayFileName(file)))
                               .toUtf8());
                return 128 + signal;
            }
            try {
                // The |= keeps a shortage found earlier and still calls checkFile; a
                // short-circuiting || with the flag in front would skip the files after the first
                // short one. When checkFile throws, the flag keeps its value.
                anyShort |= checkFile(file, firstBlock);
            } catch (const OutputError &error) {
                // Nothing more can be shown: stop here.
                reportError(error.where(), error.message());
                return kError;
            } catch (const OutputFileError &error) {
                // The exception has left checkFile before the storing step, so under --write a PDF
                // that fails also leaves the project file as it was.
                anyError = true;
                reportError(error.file, error.message);
            } catch (const Error &error) {
                anyError = true;
                reportError(file, error.message());
            } catch (const std::exception &error) {
                anyError = true;
                reportError(file, QString::fromLocal8Bit(error.what()));
            }
            firstBlock = false;
        }
        // Asked once more because a signal that came during the last file finds no further turn of
        // the loop to notice it.
        if (const int signal = tempfiles::stopSignal()) {
            err_.write(QStringLiteral("tarvik-check: stopped by signal %1\n").arg(signal).toUtf8());
            return 128 + signal;
        }
        if (anyError)
            return kError;
        return anyShort ? kSomeShort : kAllSufficient;
    }

private:
    void reportError(const QString &file, const QString &message)
    {
        // The qualification is needed: inside the class the plain name finds this two-parameter
        // member, which hides the free function.
        cli::reportError(err_, file, message);
    }

    // Under --rule 2025 an Lw the file does not hold must come with the
    // options: the error names the option to give.
    void requireLw(const Rule2025 &values, const FieldStore &sheet) const
    {
        // Expects the Lw of the command line to be in the values already, so a blank here means
        // that neither the file nor the options gave one. The 1F is required in every case, the 2F
        // only when its floor area is not zero: with a blank 2F Lw, an area of 60.5 is refused and
        // an area of 0 passes.
        if (values.lw1.trimmed().isEmpty())
            throw GeneralError(QStringLiteral(
                "１階のLwがファイルにありません。--rule 2025 では --lw1 で指定してください"));
        if (!values.lw2.trimmed().isEmpty())
            return;
        bool upperFloor = false;
        try {
            upperFloor = !Decimal::fromText(sheet.text(QStringLiteral("Edit2"))).isZero();
        } catch (const Error &) {
            return; // the calculation names the field
        }
        if (upperFloor)
            throw GeneralError(QStringLiteral("２階の床面積があり、２階のLwがファイルにありません。"
                                              "--rule 2025 では --lw2 で指定してください"));
    }

    // Returns true when any check of the file is short.
    bool checkFile(const QString &file, bool firstBlock)
    {
        // The steps build on each other: load, let the options change the session, calculate,
        // print, store. The refusals for unreadable data, for a missing Lw and for the columns'
        // joints stand before the first output, so a file refused there prints no partial result.
        MemorySheet sheet;
        ProjectSession session;
        session.CurrentFileName = file;
        // When this returns false the sheet is not filled, and the steps below go on with it as
        // constructed.
        if (ReadProjectFileWithExtension(file, session.record, session.extension)) {
            ShowProjectRecord(session.record, sheet);
            ShowLongTexts(session.record, session.extension.fullTexts, sheet);
        }
        // Writing would drop what follows the record and cannot be read.
        if (options_.write && session.extension.unreadableBytes > 0)
            throw GeneralError(QStringLiteral("記録の後ろに読めないデータ (%1 バイト) があります。"
                                              "書き込むと失われるので書き込みません")
                                   .arg(session.extension.unreadableBytes));
        // Coefficients an older version filled follow the rule checked by.
        InferFilledCoefficients(session.extension.sidePortions,
                                sheet.text(fields::kCoefficientGround),
                                sheet.text(fields::kCoefficientUpper));
        // Coefficients an older version filled follow the rule checked by.
        InferFilledCoefficients(session.extension.sidePortions,
                                sheet.text(fields::kCoefficientGround),
                                sheet.text(fields::kCoefficientUpper));

        // A building data of the building is checked whenever the file holds
        // one; with "lwFollows" its Lw are the ones checked, unless --lw2 or
        // --lw1 name others.
        std::optional<BuildingWorking> building;
        // The floor areas of the 2F and the 1F, kept as the texts of the sheet before the
        // calculations. They are passed in this order, upper storey first, both to the building
        // data's working and to the note on Lw.
        const QString area2 = sheet.text(QStringLiteral("Edit2"));
        const QString area1 = sheet.text(QStringLiteral("Edit3"));
        if (const std::optional<Building> &stored = session.extension.building) {
            const LwFromBuilding result = ComputeLwFromBuilding(*stored, area2, area1);
            building = BuildingWorking{ReadBuilding(*stored, result.twoStoreys), result};
            // Either option alone switches the following off for both storeys. With only --lw1
            // given, the 2F Lw is the one the file holds in its rule values, not the one worked
            // out from the building data.
            if (stored->lwFollows && !options_.lw2 && !options_.lw1) {
                // A one-storey house gets an empty text, the same form an empty --lw2 leaves
                // behind.
                session.extension.rule2025.lw2 =
                    result.twoStoreys ? result.lw2.toString() : QString();
                session.extension.rule2025.lw1 = result.lw1.toString();
            }
        }
        // The column-size check, when the file holds its inputs and a
        // building data; an NG counts as a short check.
        std::optional<QList<ColumnCheck>> columnChecks;
        // Needs both the working above and the stored columns. Otherwise the optional stays unset,
        // and the lines, the JSON member and the verdict all leave this check out.
        if (building && session.extension.columns)
            columnChecks = CheckColumns(building->values, building->result,
                                   ReadColumns(*session.extension.columns, building->values,
                                               building->result.twoStoreys));
        // Comes after the Lw of the building data, so a value from the command line replaces what
        // is there, and before requireLw, which must see the final values. The changes are made in
        // the session itself, so --write stores the rule and these Lw in the file.
        if (options_.rule2025) {
            session.extension.rule = WallRule::Since2025;
            if (options_.lw2)
                session.extension.rule2025.lw2 = *options_.lw2;
            if (options_.lw1)
                session.extension.rule2025.lw1 = *options_.lw1;
            requireLw(session.extension.rule2025, sheet);
        }
        // Built only now that the rule and both Lw in the session are settled; the calculations,
        // the JSON record and the PDFs all work from this one object.
        ProjectRule rule = session.extension.projectRule();
        // A copy, so that clearing lwFollows below reaches the note and the pages but not
        // session.extension, which --write stores with its flag unchanged.
        std::optional<Building> basis = session.extension.building;
        if (basis && (options_.lw2 || options_.lw1))
            basis->lwFollows = false; // Lw named on the command line
        rule.lwBasis =
            LwBasisNote(rule.values, basis, session.extension.lwAssistant, area2, area1);
        // The columns' joints before any output: a refused row stops the file.
        if (options_.nValueCsv)
            session.extension.nValue.columns = nValueColumns_;
        // Bound after the CSV has replaced the file's own columns, so the results, the printed
        // lines and the JSON record speak of the same list.
        const QList<NColumn> &columns = session.extension.nValue.columns;
        const QList<NValueResult> nValues = CalcProjectNValues(session.extension);

        QStringList messages;
        // Appends to messages in the order the calculations report. The side-portion lines are
        // added further down, so they follow the verdicts in every form of output that shows them.
        const auto collect = [&messages](const QString &text) { messages << text; };
        std::optional<Existing2025> existing;
        // With --no-calc the existing values of the 2025 rule stay unset, and the JSON record is
        // built from the unset optional.
        if (options_.calculate)
            existing = RunAllCalculations(sheet, rule, collect);
        else
            CheckStoredLengths(sheet, collect);
        // The side-portion check after the others; without calculating, its
        // results as stored.
        const SidePortionResult sidePortions =
            options_.calculate ? RunSidePortionCheck(session.extension.sidePortions, sheet, rule)
                               : StoredSidePortions(session.extension.sidePortions);
        // The grid that comes back replaces the one in the session, so the project below and the
        // storing step both get it together with its results.
        session.extension.sidePortions = sidePortions.grid;
        // A pair that was not checked gives no line.
        for (const SidePortionPair &pair : sidePortions.pairs) {
            if (pair.checked)
                messages << pair.line();
        }

        // Gathers the state after the calculations for the checklist and the two PDFs. Filled any
        // earlier, it would hold the sheet without its results. The JSON record does not use it
        // but takes the same values directly.
        Project project;
        project.sheet = sheet;
        project.rule = rule;
        project.sidePortionGrid = session.extension.sidePortions;
        project.sidePortions = sidePortions;
        project.details = session.extension.details;
        project.building = basis; // without lwFollows when Lw are named on the command line
        project.lwAssistant = session.extension.lwAssistant;
        project.columns = session.extension.columns;
        project.nValue = session.extension.nValue;

        // With more than one file each verdict line starts with the name of its file, as in
        // "a.TVD: ...", and each checklist gets a heading; a single file is printed without
        // either.
        const bool several = options_.files.size() > 1;
        // At most one of the text forms is printed for a file. The verdict lines give way only to
        // a PDF on standard output; a PDF into a named file is written in addition to them.
        if (options_.json) {
            out_.line(jsonRecord(file, sheet, messages, sidePortions, rule, existing,
                                 session.extension.details, building, columnChecks, columns,
                                 nValues));
        } else if (options_.checklist) {
            if (several) {
                Q_UNUSED(firstBlock);
                out_.line(QStringLiteral("==> %1 <==").arg(displayFileName(file)));
            }
            // The field texts are escaped before the page is laid out, because the finished lines
            // hold control characters of the layout that must reach the output unchanged. This is
            // done on a copy, so the PDFs still get the texts as entered.
            Project escaped = project;
            escaped.sheet = MemorySheet::copyOf(EscapedSheet(sheet));
            escaped.details = escapedDetails(project.details);
            for (const QString &line : ChecklistLines(escaped))
                out_.line(line, Controls::AsTheyAre);
        } else if (options_.pdf != kStandardOutput && options_.report != kStandardOutput) {
            for (const QString &message : messages)
                out_.line(several ? displayFileName(file) + QStringLiteral(": ") + message : message);
            if (columnChecks) {
                for (const QString &line : ColumnStoreyLines(*columnChecks))
                    out_.line(several ? displayFileName(file) + QStringLiteral(": ") + line : line);
            }
            // Result n belongs to column n, so the two lists are walked by one index.
            for (int row = 0; row < columns.size(); ++row) {
                const QString line = nValueLine(columns.at(row), nValues.at(row));
                out_.line(several ? displayFileName(file) + QStringLiteral(": ") + line : line);
            }
        }

        // The bytes go past the line encoder, so --encoding cp932 has no effect on the PDF.
        if (options_.pdf == kStandardOutput) {
            out_.bytes(ChecklistPdf(project, pdfInfoOf(file, project.details)));
        } else if (!options_.pdf.isEmpty()) {
            // Only an InOutError is turned into an error of the output path. Other errors pass
            // through to the loop in run and are reported against the project file.
            try {
                WriteChecklistPdf(options_.pdf, project, pdfInfoOf(file, project.details));
            } catch (const InOutError &error) {
                throw OutputFileError{options_.pdf, error.message()};
            }
        }
        // Not an alternative to --pdf: one run can write both documents, as long as no more than
        // one of them goes to standard output.
        if (!options_.report.isEmpty()) {
            // Titled as the program titles it: the 物件名, else the file's name.
            const QString name = project.details.name.trimmed();
            const PdfInfo info{name.isEmpty() ? QFileInfo(file).completeBaseName() : name,
                               QStringLiteral("Tarvik %1").arg(ProgramVersion())};
            if (options_.report == kStandardOutput) {
                out_.bytes(CalcReportPdf(project, info));
            } else {
                try {
                    WriteCalcReportPdf(options_.report, project, info);
                } catch (const InOutError &error) {
                    throw OutputFileError{options_.report, error.message()};
                }
            }
        }
        // Comes last, so that a field that cannot be calculated, a PDF that fails or a broken
        // standard output leaves the project file as it was. What is stored is the sheet after the
        // calculations and the session with the changes the options made, including the columns of
        // --n-value.
        if (options_.write) {
            StoreProjectRecord(sheet, session.record);
            // Taken again from the same sheet as the record just above, so that the long texts and
            // the record agree.
            session.extension.fullTexts = LongTexts(sheet);
            WriteProjectFileWithExtension(file, session.record, session.extension);
        }

        // One shortage among the side portions, the column sizes or the four grid columns is
        // enough for status 1. The lines on the columns' joints have no part in it.
        bool anyShort = sidePortions.anyShort();
        if (columnChecks) {
            for (const ColumnCheck &c : *columnChecks)
                anyShort |= !c.ok;
        }
        for (int column = 0; column < fields::kGridColumns; ++column)
            anyShort |= sheet.isShort(column);
        return anyShort;
    }

    const Options &options_;
    // Stays empty without --n-value. checkFile looks at the option and not at this list, so a list
    // without rows would still replace the file's own columns.
    QList<NColumn> nValueColumns_;
    LineWriter out_;
    QIODevice &err_;
};

} // namespace

namespace {

// What the tool knows of the device its output goes to.
struct OutputTarget {
    QString file;          // a path naming it, to compare with the inputs (empty: none)
    bool terminal = false; // a PDF is not written to a terminal
};

// Checks in stages: syntax, help and version, single values, combinations, and last the comparison
// of paths. The first problem found ends the run with status 2, before a project file is read or
// an output written. Help and version come ahead of the other checks, so they work without a
// project file. An OutputError from printing them is left to the caller.
int runOn(const QStringList &arguments, OutputChannel &out, QIODevice &err,
          const OutputTarget &target)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Checks Tarvik project files (*.TVD): runs all the calculations and prints the four "
        "verdicts of each file."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption noCalc(
        QStringLiteral("no-calc"),
        QStringLiteral("Judge the results as stored in the file; calculate nothing."));
    const QCommandLineOption checklist(
        QStringLiteral("checklist"),
        QStringLiteral("Print the 62-line text checklist instead of the verdicts."));
    const QCommandLineOption json(
        QStringLiteral("json"),
        QStringLiteral("Print one JSON object per file: details, fields, checks, messages."));
    const QCommandLineOption encoding(
        QStringLiteral("encoding"),
        QStringLiteral("Output encoding: utf-8 (LF, the default) or cp932 (CR LF)."),
        QStringLiteral("name"), QStringLiteral("utf-8"));
    const QCommandLineOption pdf(
        QStringLiteral("pdf"),
        QStringLiteral("Also draw the checklist page into an A4 PDF (one file only); "
                       "'-' writes it to standard output in place of the verdicts."),
        QStringLiteral("file"));
    const QCommandLineOption report(
        QStringLiteral("report"),
        QStringLiteral("Also write the 計算書 (the wall-quantity report of several A4 pages) as a "
                       "PDF (one file only); '-' writes it to standard output in place of the "
                       "verdicts."),
        QStringLiteral("file"));
    const QCommandLineOption write(
        QStringLiteral("write"),
        QStringLiteral("Store the sheet back into the file as the program's Save does."));
    const QCommandLineOption ruleOption(
        QStringLiteral("rule"),
        QStringLiteral("Check under the wall-quantity rule in force since April 2025 (2025) "
                       "instead of the file's own rule; the file changes only with --write."),
        QStringLiteral("rule"));
    const QCommandLineOption lw2(QStringLiteral("lw2"),
                                 QStringLiteral("With --rule 2025: Lw of the 2F (cm/m2)."),
                                 QStringLiteral("value"));
    const QCommandLineOption lw1(QStringLiteral("lw1"),
                                 QStringLiteral("With --rule 2025: Lw of the 1F (cm/m2)."),
                                 QStringLiteral("value"));
    const QCommandLineOption nValue(
        QStringLiteral("n-value"),
        QStringLiteral("Check the columns of a CSV file (name,storey,corner,left,right,leftBrace,"
                       "rightBrace,above) for their joints (N値計算) in place of the file's own; "
                       "with --write they are stored in the file."),
        QStringLiteral("csv"));
    parser.addOptions(
        {noCalc, checklist, json, encoding, pdf, report, write, ruleOption, lw2, lw1, nValue});
    parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("Project files."),
                                 QStringLiteral("FILE.TVD..."));

    // Messages can quote arguments as typed, hence the escaping. The result is converted to int so
    // that the lambda fits the return type of runOn and a caller can print and return in one
    // statement.
    auto usageError = [&err](const QString &message) {
        err.write(escapeControls(QStringLiteral("tarvik-check: ") + message).toUtf8() + '\n');
        err.write("Try 'tarvik-check --help' for more information.\n");
        return int(kError);
    };

    // parse is used rather than process, because process would print its own message and exit the
    // application, past the given devices and the caller's status.
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        out.write(parser.helpText().toUtf8());
        return kAllSufficient;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        out.write(QStringLiteral("tarvik-check %1\n")
                      .arg(QCoreApplication::applicationVersion())
                      .toUtf8());
        return kAllSufficient;
    }

    // An option the tool takes once, given twice, is refused rather than one
    // of its values silently dropped.
    for (const QCommandLineOption *once : {&ruleOption, &lw2, &lw1}) {
        if (parser.values(*once).size() > 1)
            return usageError(
                QStringLiteral("--%1 given more than once").arg(once->names().constFirst()));
    }

    Options options;
    options.files = parser.positionalArguments();
    options.calculate = !parser.isSet(noCalc);
    options.checklist = parser.isSet(checklist);
    options.json = parser.isSet(json);
    options.pdf = parser.value(pdf);
    options.report = parser.value(report);
    options.write = parser.isSet(write);
    if (parser.isSet(ruleOption)) {
        if (parser.value(ruleOption) != QLatin1String("2025"))
            return usageError(
                QStringLiteral("unknown rule '%1' (use 2025)").arg(parser.value(ruleOption)));
        options.rule2025 = true;
    }
    // checkFile takes the mere presence of either option as a sign that the Lw are named by hand
    // and stops following the building data, yet it applies their values only under the 2025 rule.
    // Without this refusal they would switch the one off and put nothing in its place.
    if ((parser.isSet(lw2) || parser.isSet(lw1)) && !options.rule2025)
        return usageError(QStringLiteral("--lw2 and --lw1 need --rule 2025"));
    if (parser.isSet(lw2))
        options.lw2 = parser.value(lw2);
    if (parser.isSet(lw1))
        options.lw1 = parser.value(lw1);
    // An Lw given is checked before any file is read; an empty --lw2 stands
    // for a one-storey house.
    try {
        // ReadLw is called for its check alone: the number is dropped and the text kept as typed.
        // A blank --lw1 goes through the check as well, since there is no house without a 1F.
        if (options.lw2 && !options.lw2->trimmed().isEmpty())
            ReadLw(*options.lw2, QStringLiteral("--lw2"));
        if (options.lw1)
            ReadLw(*options.lw1, QStringLiteral("--lw1"));
    } catch (const GeneralError &error) {
        return usageError(error.message());
    }
    if (parser.isSet(nValue))
        options.nValueCsv = parser.value(nValue);
    // Compared in lower case, so "CP932" and "Shift_JIS" are accepted too; the error message
    // quotes the name as it was typed.
    const QString encodingName = parser.value(encoding).toLower();
    if (encodingName == QLatin1String("cp932") || encodingName == QLatin1String("windows-31j") ||
        encodingName == QLatin1String("shift_jis") || encodingName == QLatin1String("sjis"))
        options.cp932 = true;
    else if (encodingName != QLatin1String("utf-8") && encodingName != QLatin1String("utf8"))
        return usageError(QStringLiteral("unknown encoding '%1' (use utf-8 or cp932)")
                              .arg(parser.value(encoding)));
    if (options.files.isEmpty())
        return usageError(QStringLiteral("no project file given"));
    if (options.checklist && options.json)
        return usageError(QStringLiteral("--checklist and --json cannot be used together"));
    // There is a single output path, so with several files each PDF would replace the one before.
    if (parser.isSet(pdf) && options.files.size() != 1)
        return usageError(QStringLiteral("--pdf takes exactly one project file"));
    // Tested with isSet, because an empty value looks to the rest of the code like an option that
    // was not given, and the request would be dropped without a word.
    if (parser.isSet(pdf) && options.pdf.isEmpty())
        return usageError(QStringLiteral("--pdf needs a file name"));
    if (parser.isSet(report) && options.files.size() != 1)
        return usageError(QStringLiteral("--report takes exactly one project file"));
    if (parser.isSet(report) && options.report.isEmpty())
        return usageError(QStringLiteral("--report needs a file name"));
    // The PDF must have standard output to itself, as text or a second PDF among its bytes would
    // spoil the document.
    if (options.report == kStandardOutput) {
        if (options.checklist || options.json || options.pdf == kStandardOutput)
            return usageError(QStringLiteral("--report - writes the PDF to standard output; it "
                                             "cannot be used with --checklist, --json or --pdf -"));
        if (target.terminal)
            return usageError(QStringLiteral("--report - would write the PDF to the terminal"));
    }
    // The two are written one after the other, so the report would replace the checklist page.
    if (!options.report.isEmpty() && options.report != kStandardOutput && !options.pdf.isEmpty() &&
        sameFile(options.report, options.pdf))
        return usageError(
            QStringLiteral("--report and --pdf name the same file %1").arg(options.report));
    if (options.pdf == kStandardOutput) {
        if (options.checklist || options.json)
            return usageError(QStringLiteral("--pdf - writes the PDF to standard output; it "
                                             "cannot be used with --checklist or --json"));
        if (target.terminal)
            return usageError(QStringLiteral("--pdf - would write the PDF to the terminal"));
    }
    // An output must never land on a project file.
    for (const QString &file : std::as_const(options.files)) {
        // The dash is left out because it names standard output and not a file; that case is
        // covered by the comparison with target.file below.
        if (!options.pdf.isEmpty() && options.pdf != kStandardOutput && sameFile(options.pdf, file))
            return usageError(
                QStringLiteral("--pdf %1 is the project file %2").arg(options.pdf, file));
        if (!options.report.isEmpty() && options.report != kStandardOutput &&
            sameFile(options.report, file))
            return usageError(
                QStringLiteral("--report %1 is the project file %2").arg(options.report, file));
        // Catches a redirection such as ">> a.TVD" with a.TVD among the inputs, where the shell
        // has opened the file and no option names it.
        if (!target.file.isEmpty() && sameFile(target.file, file))
            return usageError(QStringLiteral("standard output is the project file %1").arg(file));
    }

    return Tool(options, out, err).run();
}

} // namespace

// The target is left empty, since nothing is known of a device handed in: the comparison of
// standard output with the inputs is skipped, and a PDF is not refused as going to a terminal.
int run(const QStringList &arguments, QIODevice &out, QIODevice &err)
{
    OutputChannel channel(out, QStringLiteral("standard output"));
    try {
        return runOn(arguments, channel, err, OutputTarget());
    } catch (const OutputError &error) { // the help or version text
        reportError(err, error.where(), error.message());
        return kError;
    }
}

// Adds to the other overload what only the real descriptors allow: the name behind standard
// output, the question whether it is a terminal, and a close whose result is checked. The devices
// are declared before the channel because it refers to them and must not outlive them.
int run(const QStringList &arguments)
{
    DescriptorDevice out(STDOUT_FILENO);
    DescriptorDevice err(STDERR_FILENO);
    OutputChannel channel(out, QStringLiteral("standard output"));
    OutputTarget target;
    target.file = fileNameFromBytes(fileaccess::standardOutputName());
    target.terminal = ::isatty(STDOUT_FILENO) == 1;
    int status = kError;
    try {
        status = runOn(arguments, channel, err, target);
    } catch (const OutputError &error) { // the help or version text
        reportError(err, error.where(), error.message());
        return kError;
    }
    // Data the system took but could not store shows when the file is closed.
    if (!out.hasFailed() && !out.closeDescriptor()) {
        // Reached even when all the checks were sufficient, so a late storage error turns status 0
        // into 2. A device that had failed before does not come here, which keeps one failure from
        // being reported twice.
        reportError(err, channel.name(), out.errorString());
        return kError;
    }
    return status;
}

} // namespace tarvik::cli
