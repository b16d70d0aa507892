#pragma once
// The program's two windows for a document window test, built as at start-up,
// with the dialogs answered from a script.

#include "app/application.h"
#include "app/form1.h"
#include "scripteddialogs.h"
#include "sheet/form2.h"

#include <QAction>
#include <QFile>
#include <QTest>
#include <QTextEdit>
#include <memory>

namespace tarvik::test {

class DocWindowFixture {
public:
    DocWindowFixture() : windows_(createWindows(QStringLiteral("/usr/bin/tarvik"))) {}

    Form2 &form() { return *windows_.form2; }
    Form1 &form1() { return *windows_.form1; }
    QTextEdit &memo() { return *windows_.form2->memo(); }
    ScriptedDialogs dialogs;

    QAction *item(const char *name)
    {
        auto *found = form().findChild<QAction *>(QLatin1String(name));
        if (!found)
            qFatal("no item %s", name);
        return found;
    }
    // Chooses a menu item as the user does.
    void choose(const char *name) { item(name)->trigger(); }

private:
    Windows windows_;
};

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

inline bool putBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace tarvik::test
