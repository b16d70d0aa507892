#include "cli/jsonwriter.h"

#include <QStringList>

namespace tarvik::cli {

QString jsonString(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default:
            if (c.category() == QChar::Other_Control) // U+0000..U+001F, U+007F..U+009F
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

JsonObject &JsonObject::add(const QString &key, const QString &rawValue)
{
    if (!body_.isEmpty())
        body_ += QLatin1Char(',');
    body_ += jsonString(key) + QLatin1Char(':') + rawValue;
    return *this;
}

JsonObject &JsonObject::addString(const QString &key, const QString &value)
{
    return add(key, jsonString(value));
}

JsonObject &JsonObject::addBool(const QString &key, bool value)
{
    return add(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

JsonObject &JsonObject::addInt(const QString &key, int value)
{
    return add(key, QString::number(value));
}

QString jsonArray(const QStringList &rawValues)
{
    return QLatin1Char('[') + rawValues.join(QLatin1Char(',')) + QLatin1Char(']');
}

} // namespace tarvik::cli
