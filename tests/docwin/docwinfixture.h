#pragma once
// The program's two windows for a document window test, built as at start-up,
// with the dialogs answered from a script.

#include "app/application.h"
#include "app/form1.h"
#include "scripteddialogs.h"
#include "sheet/form2.h"

#include <QAction>
#include <QColor>
#include <QFile>
#include <QImage>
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

// What is wrong with the ink on a white image that should show ink of one
// colour only: every pixel that is not white must be a shade between white
// and the colour (an edge may be blended with the white), and some pixel the
// colour itself. Empty when nothing is wrong.
inline QString inkFault(const QImage &image, const QColor &colour)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int ink[3] = {colour.red(), colour.green(), colour.blue()};
    // The channel that tells the shade: the one farthest from white.
    int k = 0;
    for (int i = 1; i < 3; ++i)
        if (ink[i] < ink[k])
            k = i;
    if (ink[k] == 255)
        return QStringLiteral("white ink cannot be seen");
    bool full = false;
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb pixel = rgb.pixel(x, y);
            const int seen[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
            if (seen[0] == 255 && seen[1] == 255 && seen[2] == 255)
                continue;
            const double shade = (255.0 - seen[k]) / (255 - ink[k]);
            for (int i = 0; i < 3; ++i) {
                if (qAbs(seen[i] - (255 - shade * (255 - ink[i]))) > 12)
                    return QStringLiteral("pixel (%1, %2) is %3, no shade of %4")
                        .arg(x)
                        .arg(y)
                        .arg(QColor(pixel).name(), colour.name());
            }
            full = full || shade > 0.9;
        }
    }
    return full ? QString() : QStringLiteral("no pixel in %1").arg(colour.name());
}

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
