/*
 * Chooses which Dialogs implementation answers, and converts file filters and names for the file
 * dialogs.
 */
#include "app/dialogs.h"

#include "app/realdialogs.h"

#include <QFileInfo>
#include <QStringList>

namespace tarvik {

namespace {
// Not owned: whoever installs it must reset it before destroying the object.
Dialogs *g_override = nullptr;
}

Dialogs &Dialogs::instance()
{
    static RealDialogs real;
    return g_override ? *g_override : real;
}

void Dialogs::setInstance(Dialogs *dialogs)
{
    g_override = dialogs;
}

QStringList qtNameFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    // Takes label and pattern in pairs: "Text|*.txt;*.log" becomes "Text (*.txt *.log)". A last
    // label without a pattern is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        result << QStringLiteral("%1 (%2)").arg(parts.at(i), patterns);
    }
    return result;
}

QString withDefaultExtension(const QString &path, const QString &extension)
{
    if (path.isEmpty() || extension.isEmpty())
        return path;
    // With "txt", "notes" becomes "notes.txt", while "notes.doc" stays as typed.
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + extension;
}

} // namespace tarvik
