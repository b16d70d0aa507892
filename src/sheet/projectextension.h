#pragma once
// The project file's extension block: what a project holds beyond the
// 486-byte record, kept after it so that older installations, which read and
// write only the record, still open the file.
//
//   bytes 486..489  "TVX1"
//   bytes 490..493  N, unsigned 32-bit little-endian
//   bytes 494..     N bytes of UTF-8 JSON: one object, "format": 1, and the
//                   project's extension data by key
//
//   file bytes after the record ──> ReadProjectExtension ──> ProjectExtension
//   ProjectExtension ──> WriteProjectExtension ──> bytes after the record
//
// This is the one place that reads and writes the block. Each feature is a
// typed member of ProjectExtension with its own key; keys this version does
// not know are kept in `unknown` and written back as they were read.
// Keys: "format" (1), "sidePortions" (the wall-ratio page: "option", the
// option "告示の計算をする" as a boolean, "rows", 8 arrays of 6 cell
// texts each, and "coefficientsFilled", 8 booleans: the row's coefficient
// was filled by the check), "rule" ("2025" for the rule in force since April 2025;
// absent for the older rule), "rule2025" (that rule's own inputs: Lw,
// the wind value, the added wall types and quasi-bearing walls) and
// "details" (the project's details: "name", "site", "designer", "date",
// texts), "fullTexts" (texts longer than their fields of the record,
// whole, by field name), "nValue" (the N値計算 page: "columns", an array
// of one object per column), "building" (the building data that
// Lw can be computed from, texts and the flag "lwFollows"), "lwAssistant"
// (the Lw assistant's inputs, texts) and "columns" (the column-size check's
// inputs, texts; empty means the default). docs/project-file.md describes
// every key.

#include "calc/buildingload.h"
#include "calc/columnsize.h"
#include "calc/lwassistant.h"
#include "calc/nvalue.h"
#include "calc/rule2025.h"
#include "calc/sideportion.h"
#include "core/errors.h"
#include "sheet/projectdetails.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <optional>

namespace tarvik {

constexpr int kExtensionFormat = 1;

struct ProjectExtension {
    SidePortionGrid sidePortions;
    QJsonObject sidePortionsUnknown; // keys of "sidePortions" not known here
    WallRule rule = WallRule::Before2025;
    Rule2025 rule2025;           // kept also while the older rule is chosen
    QJsonObject rule2025Unknown; // keys of "rule2025" not known here
    ProjectDetails details;
    QJsonObject detailsUnknown; // keys of "details" not known here
    NValueData nValue;
    QJsonObject nValueUnknown; // keys of "nValue" not known here
    QJsonObject unknown;        // top-level keys not known here
    // Texts longer than their fields of the record, whole, by field name
    // ("Edit50", "StrGrid1[0,1]", "ComboBox2.text"); the record holds them
    // cut for older installations.
    QMap<QString, QString> fullTexts;
    // Bytes after the record that are no block this version reads (another
    // signature: a later version's block, a damaged one). They are not
    // written back: a save drops them, so the program says so first.
    qsizetype unreadableBytes = 0;

    std::optional<Building> building; // absent until the building data is used
    QJsonObject buildingUnknown;      // keys of "building" not known here
    std::optional<LwWeights> lwAssistant; // absent until the assistant adopted Lw
    QJsonObject lwAssistantUnknown;       // keys of "lwAssistant" not known here
    std::optional<Columns> columns; // absent until the column-size check is used
    QJsonObject columnsUnknown;     // keys of "columns" not known here

    // True when nothing needs the block: the older rule, no values of the new
    // rule, no side-portion entries, no details, no text longer than its
    // field, no columns of the N値計算, no building data, no inputs
    // of the Lw assistant, no column-size inputs and no unknown keys (bytes
    // that were unreadable do not count). Such a project is saved as the bare
    // 486-byte record.
    bool isEmpty() const;
    ProjectRule projectRule() const { return {rule, rule2025, QString()}; }
    bool operator==(const ProjectExtension &) const = default;
};

// A block that cannot be read: "拡張ブロックが壊れています: ...".
class ProjectExtensionError : public Error {
public:
    explicit ProjectExtensionError(const QString &reason);
    // More bytes after the record than are read (kLargestAfterRecord):
    // "拡張ブロックが大きすぎます (64 MiB を越えています)".
    static ProjectExtensionError tooLarge();

private:
    struct Whole {};
    ProjectExtensionError(Whole, const QString &message) : Error(message) {}
};

// Reads the bytes that follow the 486-byte record. Without bytes the
// project has no extension (an empty one); bytes that do not begin with
// "TVX1" give an empty extension whose unreadableBytes counts them. Throws
// ProjectExtensionError when the length is past the end of the file or
// short of it, the JSON is not an object, "format" is not 1, or a known key
// has a value of the wrong type.
ProjectExtension ReadProjectExtension(const QByteArray &afterRecord);

// The bytes to write after the record: empty when the extension isEmpty(),
// otherwise the signature, the length and the JSON object.
QByteArray WriteProjectExtension(const ProjectExtension &extension);

struct ProjectRecord;

// Reads the record and the extension block of the file at path, as
// readProjectFile reads the record. A damaged block throws
// ProjectExtensionError and leaves record and extension as they were; a
// file without a block gives an empty extension. Returns false for an empty
// file (nothing changes).
bool ReadProjectFileWithExtension(const QString &path, ProjectRecord &record,
                                  ProjectExtension &extension);

// Writes the record followed by the block (none when the extension is
// empty) in one atomic write.
void WriteProjectFileWithExtension(const QString &path, const ProjectRecord &record,
                                   const ProjectExtension &extension);

} // namespace tarvik
