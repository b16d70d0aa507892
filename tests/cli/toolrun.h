#pragma once
// Runs the built tarvik-check (TARVIK_CHECK_PATH) for the tool's end-to-end
// tests and keeps its status and both outputs.

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <functional>

namespace tarvik::test {

struct Run {
    int status = -1; // -1: the tool crashed or did not end within a minute
    QByteArray out;
    QByteArray err;
};

// Runs the tool in folder; prepare may redirect its output first.
inline Run runTool(const QStringList &arguments, const QString &folder,
                   const std::function<void(QProcess &)> &prepare = {})
{
    QProcess process;
    process.setWorkingDirectory(folder);
    if (prepare)
        prepare(process);
    process.start(QStringLiteral(TARVIK_CHECK_PATH), arguments);
    Run run;
    if (!process.waitForFinished(60000))
        return run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// The lines as UTF-8, each ended by a newline.
inline QByteArray utf8Lines(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + '\n';
    return bytes;
}

} // namespace tarvik::test
