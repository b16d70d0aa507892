/*
 * Converts the data that follows the project record to a ProjectExtension and back. The block is a
 * signature, a four-byte length and one JSON object, whose top-level keys are handed to a reader
 * per section; writing runs the matching writers. Keys that a section's reader does not know are
 * collected beside its values, and the writer starts from them, so data of a program with more
 * keys can outlive an open and save. A value of the wrong type throws ProjectExtensionError, and
 * the file reader then gives the caller its earlier record back.
 */
#include "sheet/projectextension.h"

#include "sheet/projectfile.h"
#include "sheet/projectrecord.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace tarvik {

namespace {

// Data that does not start with these bytes counts as unreadable, not as damaged, so it raises no
// error.
const QByteArray kSignature = QByteArrayLiteral("TVX1");
// Four bytes of signature and four of length, so the JSON starts at offset 8. Reading and writing
// both depend on this layout.
constexpr int kHeaderSize = 8; // signature and length

const QString kFormatKey = QStringLiteral("format");
const QString kSidePortionsKey = QStringLiteral("sidePortions");
const QString kOptionKey = QStringLiteral("option");
const QString kRowsKey = QStringLiteral("rows");
const QString kCoefficientsFilledKey = QStringLiteral("coefficientsFilled");
const QString kRuleKey = QStringLiteral("rule");
const QString kRule2025Value = QStringLiteral("2025");
const QString kRule2025Key = QStringLiteral("rule2025");
const QString kLw2Key = QStringLiteral("lw2");
const QString kLw1Key = QStringLiteral("lw1");
const QString kWindKey = QStringLiteral("windCoefficient");
const QString kAddedTypesKey = QStringLiteral("addedTypes");
const QString kQuasiWallsKey = QStringLiteral("quasiWalls");
const QString kNameKey = QStringLiteral("name");
const QString kMultiplierKey = QStringLiteral("multiplier");
const QString kLengthsKey = QStringLiteral("lengths");
const QString kDetailsKey = QStringLiteral("details");
const QString kFullTextsKey = QStringLiteral("fullTexts");
const QString kNValueKey = QStringLiteral("nValue");
const QString kNValueColumnsKey = QStringLiteral("columns");
const QString kBuildingKey = QStringLiteral("building");
const QString kLwFollowsKey = QStringLiteral("lwFollows");
const QString kLwAssistantKey = QStringLiteral("lwAssistant");
// The same text as the list inside the nValue section. The two do not collide, because this one is
// looked up at the top level and the other within nValue's own object.
const QString kColumnsKey = QStringLiteral("columns"); // the column-size check

// The details' texts by key.
struct DetailsKey {
    const char *key;
    // A pointer to member, so that one loop can reach each text by its key.
    QString ProjectDetails::*text;
};
// readDetails and writeDetails both walk this table, so a text added here is read and written
// without further code. Changing a key's spelling would turn the old key in stored files into an
// unknown one.
constexpr DetailsKey kDetailsKeys[] = {
    {"name", &ProjectDetails::name},
    {"site", &ProjectDetails::site},
    {"designer", &ProjectDetails::designer},
    {"date", &ProjectDetails::date},
};

// The noreturn mark matters to the callers, which go on to use a value right after its check
// without an else or a return.
[[noreturn]] void damaged(const QString &reason)
{
    throw ProjectExtensionError(reason);
}

// What the JSON parser found wrong, in the program's words.
QString jsonErrorText(QJsonParseError::ParseError error)
{
    switch (error) {
    case QJsonParseError::UnterminatedObject: return QStringLiteral("オブジェクトが閉じていません");
    case QJsonParseError::MissingNameSeparator: return QStringLiteral("\":\" がありません");
    case QJsonParseError::UnterminatedArray: return QStringLiteral("配列が閉じていません");
    case QJsonParseError::MissingValueSeparator: return QStringLiteral("\",\" がありません");
    case QJsonParseError::IllegalValue: return QStringLiteral("値が読めません");
    case QJsonParseError::TerminationByNumber: return QStringLiteral("数の途中で終わっています");
    case QJsonParseError::IllegalNumber: return QStringLiteral("数が読めないか大きすぎます");
    case QJsonParseError::IllegalEscapeSequence:
        return QStringLiteral("\\ のあとの文字が読めません");
    case QJsonParseError::IllegalUTF8String: return QStringLiteral("UTF-8 でない文字があります");
    case QJsonParseError::UnterminatedString: return QStringLiteral("文字列が閉じていません");
    case QJsonParseError::MissingObject: return QStringLiteral("オブジェクトがありません");
    case QJsonParseError::DeepNesting: return QStringLiteral("入れ子が深すぎます");
    case QJsonParseError::DocumentTooLarge: return QStringLiteral("大きすぎます");
    case QJsonParseError::GarbageAtEnd: return QStringLiteral("終わりのあとに余分な文字があります");
    case QJsonParseError::NoError: break;
    }
    // Reached for NoError and for an error value the switch does not list.
    return QStringLiteral("読めません");
}

[[noreturn]] void wrongType(const QString &key)
{
    // The key is the dotted path to the value, such as "sidePortions.rows", so the message shows
    // which section is meant.
    damaged(QStringLiteral("\"%1\"の型が違います").arg(key));
}

// A missing option or rows leaves that part of the new grid at its initial value, while rows that
// are present must have exactly the expected shape: kSidePortionRows arrays of kSidePortionColumns
// strings.
SidePortionGrid readSidePortions(const QJsonObject &object, QJsonObject &unknown)
{
    SidePortionGrid grid;
    // A block written before the key existed does not say which
    // coefficients the check filled.
    grid.coefficientFilledKnown = false;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == kCoefficientsFilledKey) {
            const QString key = kSidePortionsKey + QLatin1Char('.') + kCoefficientsFilledKey;
            const QJsonArray filled = it.value().toArray();
            // toArray() gives an empty array for other types, so it can be taken before the type
            // test. A shorter or longer array is refused, which keeps the indexes below in range.
            if (!it.value().isArray() || filled.size() != kSidePortionRows)
                wrongType(key);
            for (int row = 0; row < kSidePortionRows; ++row) {
                if (!filled.at(row).isBool())
                    wrongType(key);
                grid.coefficientFilled[row] = filled.at(row).toBool();
            }
            // writeSidePortions omits the key while this is false, so a grid read without the key
            // is written without it, rather than with flags that look known.
            grid.coefficientFilledKnown = true;
        } else if (it.key() == kOptionKey) {
            if (!it.value().isBool())
                wrongType(kSidePortionsKey + QLatin1Char('.') + kOptionKey);
            grid.option = it.value().toBool();
        } else if (it.key() == kRowsKey) {
            const QString key = kSidePortionsKey + QLatin1Char('.') + kRowsKey;
            if (!it.value().isArray())
                wrongType(key);
            const QJsonArray rows = it.value().toArray();
            if (rows.size() != kSidePortionRows)
                wrongType(key);
            for (int row = 0; row < kSidePortionRows; ++row) {
                if (!rows.at(row).isArray())
                    wrongType(key);
                const QJsonArray cells = rows.at(row).toArray();
                if (cells.size() != kSidePortionColumns)
                    wrongType(key);
                for (int column = 0; column < kSidePortionColumns; ++column) {
                    if (!cells.at(column).isString())
                        wrongType(key);
                    // No number is parsed here: the cell's text is taken as it stands.
                    grid.cells[row][column] = cells.at(column).toString();
                }
            }
        } else {
            unknown.insert(it.key(), it.value());
        }
    }
    return grid;
}

QJsonObject writeSidePortions(const SidePortionGrid &grid, const QJsonObject &unknown)
{
    // Starting from the unknown keys and inserting the known ones afterwards lets the current
    // values win if a key is in both, since insert replaces. The other section writers follow the
    // same order.
    QJsonObject object = unknown;
    object.insert(kOptionKey, grid.option);
    QJsonArray rows;
    for (const auto &row : grid.cells) {
        QJsonArray cells;
        for (const QString &cell : row)
            cells.append(cell);
        rows.append(cells);
    }
    object.insert(kRowsKey, rows);
    if (grid.coefficientFilledKnown) {
        QJsonArray filled;
        for (bool byCheck : grid.coefficientFilled)
            filled.append(byCheck);
        object.insert(kCoefficientsFilledKey, filled);
    }
    return object;
}

// An absent key arrives as an undefined value, which is not a string, so a caller that passes
// object.value() directly makes the key mandatory.
QString readString(const QJsonValue &value, const QString &key)
{
    if (!value.isString())
        wrongType(key);
    return value.toString();
}

// [{"name": "...", "multiplier": "...", "lengths": [4 strings]}, ...]
QList<ExtraWall> readExtraWalls(const QJsonValue &value, const QString &key)
{
    if (!value.isArray())
        wrongType(key);
    QList<ExtraWall> walls;
    for (const QJsonValue &item : value.toArray()) {
        if (!item.isObject())
            wrongType(key);
        const QJsonObject object = item.toObject();
        ExtraWall wall;
        // Each wall carries its own unknown keys, so they stay with that wall whatever its place
        // in the list.
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.key() != kNameKey && it.key() != kMultiplierKey && it.key() != kLengthsKey)
                wall.unknown.insert(it.key(), it.value());
        }
        // Name, multiplier and lengths are all required, unlike the keys of the enclosing section.
        // Under the key "rule2025.addedTypes", a missing name is reported as
        // "rule2025.addedTypes.name".
        wall.name = readString(object.value(kNameKey), key + QLatin1Char('.') + kNameKey);
        wall.multiplier =
            readString(object.value(kMultiplierKey), key + QLatin1Char('.') + kMultiplierKey);
        const QString lengthsKey = key + QLatin1Char('.') + kLengthsKey;
        const QJsonValue lengths = object.value(kLengthsKey);
        // The lengths are stored by column index, so the count must match exactly; a missing
        // column is not filled up with an empty text.
        if (!lengths.isArray() || lengths.toArray().size() != kLengthColumns)
            wrongType(lengthsKey);
        for (int column = 0; column < kLengthColumns; ++column)
            wall.lengths[std::size_t(column)] =
                readString(lengths.toArray().at(column), lengthsKey);
        walls.append(wall);
    }
    return walls;
}

QJsonArray writeExtraWalls(const QList<ExtraWall> &walls)
{
    QJsonArray array;
    for (const ExtraWall &wall : walls) {
        QJsonArray lengths;
        for (const QString &length : wall.lengths)
            lengths.append(length);
        QJsonObject object = wall.unknown;
        object.insert(kNameKey, wall.name);
        object.insert(kMultiplierKey, wall.multiplier);
        object.insert(kLengthsKey, lengths);
        array.append(object);
    }
    return array;
}

// A missing key leaves that value as Rule2025 initialises it. The two wall lists share one format
// and differ here just in their key and the member they fill.
Rule2025 readRule2025(const QJsonObject &object, QJsonObject &unknown)
{
    Rule2025 rule;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = kRule2025Key + QLatin1Char('.') + it.key();
        if (it.key() == kLw2Key)
            rule.lw2 = readString(it.value(), key);
        else if (it.key() == kLw1Key)
            rule.lw1 = readString(it.value(), key);
        else if (it.key() == kWindKey)
            rule.windCoefficient = readString(it.value(), key);
        else if (it.key() == kAddedTypesKey)
            rule.addedTypes = readExtraWalls(it.value(), key);
        else if (it.key() == kQuasiWallsKey)
            rule.quasiWalls = readExtraWalls(it.value(), key);
        else
            unknown.insert(it.key(), it.value());
    }
    return rule;
}

QJsonObject writeRule2025(const Rule2025 &rule, const QJsonObject &unknown)
{
    QJsonObject object = unknown;
    object.insert(kLw2Key, rule.lw2);
    object.insert(kLw1Key, rule.lw1);
    object.insert(kWindKey, rule.windCoefficient);
    object.insert(kAddedTypesKey, writeExtraWalls(rule.addedTypes));
    object.insert(kQuasiWallsKey, writeExtraWalls(rule.quasiWalls));
    return object;
}

// True for values of the new rule even while the older rule is chosen. isEmpty and the writer both
// ask this, so such values are stored under either rule.
bool hasRule2025Data(const ProjectExtension &extension)
{
    return extension.rule2025 != Rule2025() || !extension.rule2025Unknown.isEmpty();
}

ProjectDetails readDetails(const QJsonObject &object, QJsonObject &unknown)
{
    ProjectDetails details;
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Stays false when no table entry matches, and the key then goes to the unknown ones
        // below.
        bool known = false;
        for (const DetailsKey &key : kDetailsKeys) {
            if (it.key() != QLatin1String(key.key))
                continue;
            known = true;
            if (!it.value().isString())
                wrongType(kDetailsKey + QLatin1Char('.') + it.key());
            details.*key.text = it.value().toString();
        }
        if (!known)
            unknown.insert(it.key(), it.value());
    }
    return details;
}

QJsonObject writeDetails(const ProjectDetails &details, const QJsonObject &unknown)
{
    QJsonObject object = unknown;
    for (const DetailsKey &key : kDetailsKeys)
        object.insert(QLatin1String(key.key), details.*key.text);
    return object;
}

// {"Edit50": "123.456", ...}
QMap<QString, QString> readFullTexts(const QJsonValue &value)
{
    // Field names are not checked against the sheet: each key is kept as given, so this section
    // has no unknown keys to carry.
    if (!value.isObject())
        wrongType(kFullTextsKey);
    QMap<QString, QString> texts;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        texts.insert(it.key(), readString(it.value(), kFullTextsKey + QLatin1Char('.') + it.key()));
    return texts;
}

QJsonObject writeFullTexts(const QMap<QString, QString> &texts)
{
    QJsonObject object;
    for (auto it = texts.begin(); it != texts.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

// {"columns": [{"name": "X1-Y1", "storey": "1F", "corner": true, "left": "3.0",
// "right": "", "leftBrace": "", "rightBrace": "30-single-top", "above": ""}, ...]}
NColumn readNColumn(const QJsonValue &value, const QString &key)
{
    if (!value.isObject())
        wrongType(key);
    const QJsonObject object = value.toObject();
    // An absent key gives an empty text, but a present value of another type, null included, is an
    // error.
    const auto text = [&](const char *name) {
        const QString itemKey = key + QLatin1Char('.') + QLatin1String(name);
        const QJsonValue item = object.value(QLatin1String(name));
        return item.isUndefined() ? QString() : readString(item, itemKey);
    };
    const auto unreadable = [&](const char *name) {
        damaged(QStringLiteral("\"%1.%2\"の値が読めません").arg(key, QLatin1String(name)));
    };
    NColumn column;
    // Must name the keys read below and written by writeNValue. One left out would be kept in
    // column.unknown as well as in its own member.
    static const QStringList kKnown{"name",     "storey",    "corner",     "left",
                                    "right",    "leftBrace", "rightBrace", "above"};
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!kKnown.contains(it.key()))
            column.unknown.insert(it.key(), it.value());
    }
    column.name = text("name");
    // An absent storey reaches StoreyFromCode as an empty text. Where that function returns no
    // storey, reading stops instead of choosing a default; the two braces are treated the same
    // way.
    const std::optional<NStorey> storey = StoreyFromCode(text("storey"));
    if (!storey)
        unreadable("storey");
    // Dereferencing is possible here because unreadable() ends in a throw, although the lambda
    // itself is not marked noreturn.
    column.storey = *storey;
    const QJsonValue corner = object.value(QLatin1String("corner"));
    // An absent corner means false, through toBool() on an undefined value; null or a number is
    // refused.
    if (!corner.isUndefined() && !corner.isBool())
        wrongType(key + QStringLiteral(".corner"));
    column.corner = corner.toBool();
    column.left = text("left");
    column.right = text("right");
    const std::optional<Brace> leftBrace = BraceFromCode(text("leftBrace"));
    if (!leftBrace)
        unreadable("leftBrace");
    column.leftBrace = *leftBrace;
    const std::optional<Brace> rightBrace = BraceFromCode(text("rightBrace"));
    if (!rightBrace)
        unreadable("rightBrace");
    column.rightBrace = *rightBrace;
    column.above = text("above");
    return column;
}

// Without the columns key the list stays empty. Columns are appended in the order of the file, and
// the first bad one ends the reading of the whole block.
NValueData readNValue(const QJsonObject &object, QJsonObject &unknown)
{
    NValueData data;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() != kNValueColumnsKey) {
            unknown.insert(it.key(), it.value());
            continue;
        }
        const QString key = kNValueKey + QLatin1Char('.') + kNValueColumnsKey;
        if (!it.value().isArray())
            wrongType(key);
        for (const QJsonValue &item : it.value().toArray())
            data.columns.append(readNColumn(item, key));
    }
    return data;
}

QJsonObject writeNValue(const NValueData &data, const QJsonObject &unknown)
{
    QJsonArray columns;
    for (const NColumn &column : data.columns) {
        // The column's unknown keys go in first, so that the members' current values replace any
        // of the same name. The eight known keys are written for each column, empty texts
        // included.
        QJsonObject object = column.unknown;
        object.insert(QStringLiteral("name"), column.name);
        object.insert(QStringLiteral("storey"), StoreyCode(column.storey));
        object.insert(QStringLiteral("corner"), column.corner);
        object.insert(QStringLiteral("left"), column.left);
        object.insert(QStringLiteral("right"), column.right);
        object.insert(QStringLiteral("leftBrace"), BraceCode(column.leftBrace));
        object.insert(QStringLiteral("rightBrace"), BraceCode(column.rightBrace));
        object.insert(QStringLiteral("above"), column.above);
        columns.append(object);
    }
    QJsonObject object = unknown;
    object.insert(kNValueColumnsKey, columns);
    return object;
}

// The building data: its texts by key, and the flag lwFollows.
struct BuildingKey {
    const char *key;
    QString Building::*text;
};
// The table holds pointers to QString members, which is why the flag lwFollows is not in it and is
// handled separately by both readBuilding and writeBuilding.
constexpr BuildingKey kBuildingKeys[] = {
    {"roof", &Building::roof},
    {"solar", &Building::solar},
    {"solarMassKg", &Building::solarMassKg},
    {"ceilingInsulation", &Building::ceilingInsulation},
    {"wall", &Building::wall},
    {"wallInsulation", &Building::wallInsulation},
    {"storeyHeight2", &Building::storeyHeight2},
    {"storeyHeight1", &Building::storeyHeight1},
    {"roofRise", &Building::roofRise},
    {"eaves", &Building::eaves},
    {"pitch", &Building::pitch},
    {"roofLoad", &Building::roofLoad},
    {"c0", &Building::c0},
};

// Keys missing from the file keep the defaults.
Building readBuilding(const QJsonObject &object, QJsonObject &unknown)
{
    // The defaults come from Building itself. A key that is present with an empty text replaces
    // its default by that empty text.
    Building building;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = kBuildingKey + QLatin1Char('.') + it.key();
        if (it.key() == kLwFollowsKey) {
            if (!it.value().isBool())
                wrongType(key);
            building.lwFollows = it.value().toBool();
            continue;
        }
        bool known = false;
        for (const BuildingKey &k : kBuildingKeys) {
            if (it.key() == QLatin1String(k.key)) {
                building.*k.text = readString(it.value(), key);
                known = true;
            }
        }
        if (!known)
            unknown.insert(it.key(), it.value());
    }
    return building;
}

QJsonObject writeBuilding(const Building &building, const QJsonObject &unknown)
{
    QJsonObject object = unknown;
    for (const BuildingKey &k : kBuildingKeys)
        object.insert(QLatin1String(k.key), building.*k.text);
    object.insert(kLwFollowsKey, building.lwFollows);
    return object;
}

// The Lw assistant's inputs by key.
struct LwAssistantKey {
    const char *key;
    QString LwWeights::*text;
};
// The stored keys are shorter than the members: "h" is height and "af2" is area2. This table is
// where the two are paired, for reading and writing alike.
constexpr LwAssistantKey kLwAssistantKeys[] = {
    {"h", &LwWeights::height},   {"co", &LwWeights::co},     {"w2", &LwWeights::weight2},
    {"w1", &LwWeights::weight1}, {"af2", &LwWeights::area2}, {"af1", &LwWeights::area1},
};

// Missing inputs keep the initial texts of LwWeights. The texts are not tested for being numbers,
// just for being JSON strings.
LwWeights readLwAssistant(const QJsonObject &object, QJsonObject &unknown)
{
    LwWeights weights;
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const LwAssistantKey &k : kLwAssistantKeys) {
            if (it.key() == QLatin1String(k.key)) {
                weights.*k.text =
                    readString(it.value(), kLwAssistantKey + QLatin1Char('.') + it.key());
                known = true;
            }
        }
        if (!known)
            unknown.insert(it.key(), it.value());
    }
    return weights;
}

QJsonObject writeLwAssistant(const LwWeights &weights, const QJsonObject &unknown)
{
    QJsonObject object = unknown;
    for (const LwAssistantKey &k : kLwAssistantKeys)
        object.insert(QLatin1String(k.key), weights.*k.text);
    return object;
}

// The column-size check's texts by key.
struct ColumnsKey {
    const char *key;
    QString Columns::*text;
};
constexpr ColumnsKey kColumnsKeys[] = {
    {"fc", &Columns::fc},
    {"size2", &Columns::size2},
    {"size1", &Columns::size1},
    {"clearHeight2", &Columns::clearHeight2},
    {"clearHeight1", &Columns::clearHeight1},
};

// Works like readLwAssistant, over its own table. An empty object still returns a Columns, which
// the caller then stores as present.
Columns readColumns(const QJsonObject &object, QJsonObject &unknown)
{
    Columns columns;
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const ColumnsKey &k : kColumnsKeys) {
            if (it.key() == QLatin1String(k.key)) {
                columns.*k.text = readString(it.value(), kColumnsKey + QLatin1Char('.') + it.key());
                known = true;
            }
        }
        if (!known)
            unknown.insert(it.key(), it.value());
    }
    return columns;
}

QJsonObject writeColumns(const Columns &columns, const QJsonObject &unknown)
{
    QJsonObject object = unknown;
    for (const ColumnsKey &k : kColumnsKeys)
        object.insert(QLatin1String(k.key), columns.*k.text);
    return object;
}

} // namespace

ProjectExtensionError::ProjectExtensionError(const QString &reason)
    : Error(QStringLiteral("拡張ブロックが壊れています: ") + reason)
{
}

// Takes the constructor with the Whole tag instead of the one above, whose prefix speaks of a
// damaged block: a block over the limit is reported by its size, the byte limit being divided down
// to MiB.
ProjectExtensionError ProjectExtensionError::tooLarge()
{
    return {Whole{}, QStringLiteral("拡張ブロックが大きすぎます (%1 MiB を越えています)")
                         .arg(kLargestAfterRecord / (1024 * 1024))};
}

// Decides whether a block is written at all. A new section has to be tested here too, or a project
// holding nothing else would lose it on saving. unreadableBytes is left out because it is a count,
// not content. The unknown keys of building, lwAssistant and columns are not tested, as the writer
// stores them just together with their section.
bool ProjectExtension::isEmpty() const
{
    return rule == WallRule::Before2025 && !hasRule2025Data(*this) && !sidePortions.hasEntries() &&
           sidePortionsUnknown.isEmpty() && details.isEmpty() && detailsUnknown.isEmpty() &&
           fullTexts.isEmpty() && nValue.isEmpty() && nValueUnknown.isEmpty() && unknown.isEmpty() &&
           !building && !lwAssistant && !columns;
}

// Reads the whole block or throws. The result is a local value, so a failure part-way hands
// nothing half-filled to the caller. The checks run from the outside in: signature, size, length,
// JSON, format, then the sections.
ProjectExtension ReadProjectExtension(const QByteArray &afterRecord)
{
    ProjectExtension extension;
    // Also the path for a record with nothing after it, which gives zero unreadable bytes. Foreign
    // data of any size ends here as well, before the size limit applies.
    if (!afterRecord.startsWith(kSignature)) {
        extension.unreadableBytes = afterRecord.size();
        return extension;
    }
    // Tested before the JSON is copied and parsed, so an oversized block costs no such work.
    if (afterRecord.size() > kLargestAfterRecord)
        throw ProjectExtensionError::tooLarge();
    // Guards the reads of p[0] to p[3] and keeps the subtraction below from going negative, which
    // as quint64 would become a huge number.
    if (afterRecord.size() < kHeaderSize)
        damaged(QStringLiteral("長さがファイルの末尾を越えています"));
    // Unsigned bytes are needed: a plain char may be signed, and a byte from 0x80 up would then
    // spoil the assembled length.
    const auto *p = reinterpret_cast<const uchar *>(afterRecord.constData()) + kSignature.size();
    // Lowest byte first, whatever the machine: the bytes 2C 01 00 00 give 0x2C + 0x01 * 256 = 300,
    // and afterRecord must then be 308 bytes long.
    const quint64 length =
        quint64(p[0]) | quint64(p[1]) << 8 | quint64(p[2]) << 16 | quint64(p[3]) << 24;
    const quint64 available = quint64(afterRecord.size() - kHeaderSize);
    // The JSON has to fill the rest of the data exactly. A block cut short and one with bytes
    // after it are both refused, each with its own message.
    if (length > available)
        damaged(QStringLiteral("長さがファイルの末尾を越えています"));
    if (length < available)
        damaged(QStringLiteral("長さがファイルの末尾に届きません"));

    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(afterRecord.mid(kHeaderSize), &error);
    // The parser counts from the start of the JSON. Adding the record's size and the header turns
    // that into a position in the file, so an error at 10 is reported as kProjectRecordSize + 18.
    if (error.error != QJsonParseError::NoError)
        damaged(QStringLiteral("JSONが読めません: %1 (ファイルのオフセット %2)")
                    .arg(jsonErrorText(error.error))
                    .arg(kProjectRecordSize + kHeaderSize + error.offset));
    // An array is a valid JSON document too, so successful parsing alone does not mean there are
    // keys to read.
    if (!document.isObject())
        damaged(QStringLiteral("JSONのオブジェクトではありません"));
    const QJsonObject object = document.object();

    const QJsonValue format = object.value(kFormatKey);
    // A missing format is an undefined value and fails here as well, so a block must state its
    // format.
    if (!format.isDouble())
        wrongType(kFormatKey);
    // Tested before the sections, so that keys of another format are not read by the rules of this
    // one.
    if (format.toDouble() != kExtensionFormat)
        damaged(QStringLiteral("形式 %1 は読めません").arg(format.toDouble()));

    // The sections do not depend on each other while being read, so the order of the keys has no
    // effect.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == kFormatKey)
            continue;
        if (it.key() == kSidePortionsKey) {
            if (!it.value().isObject())
                wrongType(kSidePortionsKey);
            extension.sidePortions =
                readSidePortions(it.value().toObject(), extension.sidePortionsUnknown);
        } else if (it.key() == kRuleKey) {
            // Only the new rule is named; the older rule is the absence of the key.
            if (!it.value().isString() || it.value().toString() != kRule2025Value)
                damaged(QStringLiteral("\"%1\"の値が読めません").arg(kRuleKey));
            extension.rule = WallRule::Since2025;
        } else if (it.key() == kRule2025Key) {
            if (!it.value().isObject())
                wrongType(kRule2025Key);
            extension.rule2025 = readRule2025(it.value().toObject(), extension.rule2025Unknown);
        } else if (it.key() == kDetailsKey) {
            if (!it.value().isObject())
                wrongType(kDetailsKey);
            extension.details = readDetails(it.value().toObject(), extension.detailsUnknown);
        } else if (it.key() == kFullTextsKey) {
            extension.fullTexts = readFullTexts(it.value());
        } else if (it.key() == kNValueKey) {
            if (!it.value().isObject())
                wrongType(kNValueKey);
            extension.nValue = readNValue(it.value().toObject(), extension.nValueUnknown);
        } else if (it.key() == kBuildingKey) {
            if (!it.value().isObject())
                wrongType(kBuildingKey);
            // Assigning makes the optional present even for an empty object, which yields a
            // Building of defaults. isEmpty counts that as content. The same holds for lwAssistant
            // and columns below.
            extension.building = readBuilding(it.value().toObject(), extension.buildingUnknown);
        } else if (it.key() == kLwAssistantKey) {
            if (!it.value().isObject())
                wrongType(kLwAssistantKey);
            extension.lwAssistant =
                readLwAssistant(it.value().toObject(), extension.lwAssistantUnknown);
        } else if (it.key() == kColumnsKey) {
            if (!it.value().isObject())
                wrongType(kColumnsKey);
            extension.columns = readColumns(it.value().toObject(), extension.columnsUnknown);
        } else {
            // Kept rather than refused; WriteProjectExtension starts its object from these.
            extension.unknown.insert(it.key(), it.value());
        }
    }
    return extension;
}

QByteArray WriteProjectExtension(const ProjectExtension &extension)
{
    // An empty extension gives no bytes at all, not a block with an empty object.
    if (extension.isEmpty())
        return {};
    QJsonObject object = extension.unknown;
    object.insert(kFormatKey, kExtensionFormat);
    const SidePortionGrid &sides = extension.sidePortions;
    if (sides.hasEntries() || sides.option || !extension.sidePortionsUnknown.isEmpty())
        object.insert(kSidePortionsKey,
                      writeSidePortions(extension.sidePortions, extension.sidePortionsUnknown));
    if (extension.rule == WallRule::Since2025)
        object.insert(kRuleKey, kRule2025Value);
    // Under the new rule the section is written even when its values are untouched; under the
    // older one it is written just when it holds something, so that entered values are not lost.
    if (extension.rule == WallRule::Since2025 || hasRule2025Data(extension))
        object.insert(kRule2025Key, writeRule2025(extension.rule2025, extension.rule2025Unknown));
    // Unknown keys alone are reason enough to write the section, as they would otherwise vanish on
    // saving. fullTexts has no such second test because its reader accepts any key.
    if (!extension.details.isEmpty() || !extension.detailsUnknown.isEmpty())
        object.insert(kDetailsKey, writeDetails(extension.details, extension.detailsUnknown));
    if (!extension.fullTexts.isEmpty())
        object.insert(kFullTextsKey, writeFullTexts(extension.fullTexts));
    if (!extension.nValue.isEmpty() || !extension.nValueUnknown.isEmpty())
        object.insert(kNValueKey, writeNValue(extension.nValue, extension.nValueUnknown));
    // An optional without a value writes nothing, and the unknown keys of its section are then
    // left out with it.
    if (extension.building)
        object.insert(kBuildingKey, writeBuilding(*extension.building, extension.buildingUnknown));
    if (extension.lwAssistant)
        object.insert(kLwAssistantKey,
                      writeLwAssistant(*extension.lwAssistant, extension.lwAssistantUnknown));
    if (extension.columns)
        object.insert(kColumnsKey, writeColumns(*extension.columns, extension.columnsUnknown));
    const QByteArray json = QJsonDocument(object).toJson(QJsonDocument::Compact);
    // Counts the bytes of the UTF-8 text, not its characters, which is what the reader compares
    // with the bytes left after the header.
    const auto length = quint32(json.size());
    QByteArray block = kSignature;
    // Lowest byte first, to match the reader: 300 is 0x12C and is appended as 2C 01 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        block.append(char((length >> shift) & 0xff));
    return block + json;
}

bool ReadProjectFileWithExtension(const QString &path, ProjectRecord &record,
                                  ProjectExtension &extension)
{
    // readProjectFile works on the caller's record before the block is examined, so a copy is kept
    // to undo that if the block turns out damaged.
    const ProjectRecord before = record;
    QByteArray afterRecord;
    // The extension is not touched when this returns false.
    if (!readProjectFile(path, record, &afterRecord))
        return false;
    try {
        // The assignment happens after a complete read, so when ReadProjectExtension throws,
        // extension still holds what the caller passed in.
        extension = ReadProjectExtension(afterRecord);
    } catch (...) {
        record = before;
        // Rethrown as it is, so the caller still gets the original error with its text.
        throw;
    }
    return true;
}

void WriteProjectFileWithExtension(const QString &path, const ProjectRecord &record,
                                   const ProjectExtension &extension)
{
    // The block is built before writeProjectFile is entered, so an exception while building it
    // comes before any writing starts.
    writeProjectFile(path, record, WriteProjectExtension(extension));
}

} // namespace tarvik
