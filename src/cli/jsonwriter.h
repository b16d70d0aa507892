#pragma once
// A small JSON writer that keeps keys in the order they are written (the
// fields in record order), one object per line.

#include <QString>

namespace tarvik::cli {

// The text as a JSON string: every control character (U+0000..U+001F,
// U+007F..U+009F) escaped, "\n", "\r" and "\t" in their short forms, the
// others as "\u00XX" with lower-case hex digits.
QString jsonString(const QString &text);

class JsonObject {
public:
    JsonObject &add(const QString &key, const QString &rawValue);
    JsonObject &addString(const QString &key, const QString &value);
    JsonObject &addBool(const QString &key, bool value);
    JsonObject &addInt(const QString &key, int value);
    QString text() const { return QLatin1Char('{') + body_ + QLatin1Char('}'); }

private:
    QString body_;
};

// "[a,b,c]" from values already written as JSON.
QString jsonArray(const QStringList &rawValues);

} // namespace tarvik::cli
