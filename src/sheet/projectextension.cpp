#include "sheet/projectextension.h"

#include "sheet/projectfile.h"
#include "sheet/projectrecord.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace tarvik {

namespace {

const QByteArray kSignature = QByteArrayLiteral("TVX1");
constexpr int kHeaderSize = 8; // signature and length

const QString kFormatKey = QStringLiteral("format");
const QString kSidePortionsKey = QStringLiteral("sidePortions");
const QString kOptionKey = QStringLiteral("option");
const QString kRowsKey = QStringLiteral("rows");
const QString kDetailsKey = QStringLiteral("details");

// The details' texts by key.
struct DetailsKey {
    const char *key;
    QString ProjectDetails::*text;
};
constexpr DetailsKey kDetailsKeys[] = {
    {"name", &ProjectDetails::name},
    {"site", &ProjectDetails::site},
    {"designer", &ProjectDetails::designer},
    {"date", &ProjectDetails::date},
};

[[noreturn]] void damaged(const QString &reason)
{
    throw ProjectExtensionError(reason);
}

[[noreturn]] void wrongType(const QString &key)
{
    damaged(QStringLiteral("\"%1\"の型が違います").arg(key));
}

SidePortionGrid readSidePortions(const QJsonObject &object, QJsonObject &unknown)
{
    SidePortionGrid grid;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == kOptionKey) {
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
    return object;
}

ProjectDetails readDetails(const QJsonObject &object, QJsonObject &unknown)
{
    ProjectDetails details;
    for (auto it = object.begin(); it != object.end(); ++it) {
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

} // namespace

ProjectExtensionError::ProjectExtensionError(const QString &reason)
    : Error(QStringLiteral("拡張ブロックが壊れています: ") + reason)
{
}

bool ProjectExtension::isEmpty() const
{
    return !sidePortions.hasEntries() && sidePortionsUnknown.isEmpty() && details.isEmpty() &&
           detailsUnknown.isEmpty() && unknown.isEmpty();
}

ProjectExtension ReadProjectExtension(const QByteArray &afterRecord)
{
    ProjectExtension extension;
    if (!afterRecord.startsWith(kSignature))
        return extension;
    if (afterRecord.size() < kHeaderSize)
        damaged(QStringLiteral("長さがファイルの末尾を越えています"));
    const auto *p = reinterpret_cast<const uchar *>(afterRecord.constData()) + kSignature.size();
    const quint64 length =
        quint64(p[0]) | quint64(p[1]) << 8 | quint64(p[2]) << 16 | quint64(p[3]) << 24;
    const quint64 available = quint64(afterRecord.size() - kHeaderSize);
    if (length > available)
        damaged(QStringLiteral("長さがファイルの末尾を越えています"));
    if (length < available)
        damaged(QStringLiteral("長さがファイルの末尾に届きません"));

    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(afterRecord.mid(kHeaderSize), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        damaged(QStringLiteral("JSONのオブジェクトではありません"));
    const QJsonObject object = document.object();

    const QJsonValue format = object.value(kFormatKey);
    if (!format.isDouble())
        wrongType(kFormatKey);
    if (format.toDouble() != kExtensionFormat)
        damaged(QStringLiteral("形式 %1 は読めません").arg(format.toDouble()));

    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == kFormatKey)
            continue;
        if (it.key() == kSidePortionsKey) {
            if (!it.value().isObject())
                wrongType(kSidePortionsKey);
            extension.sidePortions =
                readSidePortions(it.value().toObject(), extension.sidePortionsUnknown);
        } else if (it.key() == kDetailsKey) {
            if (!it.value().isObject())
                wrongType(kDetailsKey);
            extension.details = readDetails(it.value().toObject(), extension.detailsUnknown);
        } else {
            extension.unknown.insert(it.key(), it.value());
        }
    }
    return extension;
}

QByteArray WriteProjectExtension(const ProjectExtension &extension)
{
    if (extension.isEmpty())
        return {};
    QJsonObject object = extension.unknown;
    object.insert(kFormatKey, kExtensionFormat);
    const SidePortionGrid &sides = extension.sidePortions;
    if (sides.hasEntries() || sides.option || !extension.sidePortionsUnknown.isEmpty())
        object.insert(kSidePortionsKey,
                      writeSidePortions(extension.sidePortions, extension.sidePortionsUnknown));
    if (!extension.details.isEmpty() || !extension.detailsUnknown.isEmpty())
        object.insert(kDetailsKey, writeDetails(extension.details, extension.detailsUnknown));
    const QByteArray json = QJsonDocument(object).toJson(QJsonDocument::Compact);
    const auto length = quint32(json.size());
    QByteArray block = kSignature;
    for (int shift = 0; shift < 32; shift += 8)
        block.append(char((length >> shift) & 0xff));
    return block + json;
}

bool ReadProjectFileWithExtension(const QString &path, ProjectRecord &record,
                                  ProjectExtension &extension)
{
    const ProjectRecord before = record;
    QByteArray afterRecord;
    if (!readProjectFile(path, record, &afterRecord))
        return false;
    try {
        extension = ReadProjectExtension(afterRecord);
    } catch (...) {
        record = before;
        throw;
    }
    return true;
}

void WriteProjectFileWithExtension(const QString &path, const ProjectRecord &record,
                                   const ProjectExtension &extension)
{
    writeProjectFile(path, record, WriteProjectExtension(extension));
}

} // namespace tarvik
