/*
 * Builds JSON text by joining strings. jsonString() quotes and escapes, JsonObject gathers
 * "key":value members in one growing string, and jsonArray() joins finished values. Values passed
 * as raw must already be JSON, since nothing here parses or checks them.
 */
#include "cli/jsonwriter.h"

#include "report/textcut.h"

#include <QStringList>

namespace tarvik::cli {

QString jsonString(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A format or separator character (U+202E, U+2028, ...) is written
        // as its escape, both halves of a surrogate pair: the JSON keeps it,
        // and a terminal showing the JSON is not steered by it.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() &&
            IsFormatCharacter(QChar::surrogateToUcs4(c, text.at(i + 1)))) {
            out += QStringLiteral("\\u%1\\u%2")
                       .arg(c.unicode(), 4, 16, QLatin1Char('0'))
                       .arg(text.at(i + 1).unicode(), 4, 16, QLatin1Char('0'));
            // The low half is already written; without this step the loop would output it a second
            // time.
            ++i;
            continue;
        }
        if (IsFormatCharacter(c.unicode())) {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            continue;
        }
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

// Only the key is escaped here. A key added twice appears twice, as earlier members are not
// searched.
JsonObject &JsonObject::add(const QString &key, const QString &rawValue)
{
    // An empty body means the first member, which takes no comma: adding a = 1, then b = true
    // gives "a":1,"b":true.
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

// An empty list joins to nothing and gives "[]".
QString jsonArray(const QStringList &rawValues)
{
    return QLatin1Char('[') + rawValues.join(QLatin1Char(',')) + QLatin1Char(']');
}

} // namespace tarvik::cli
