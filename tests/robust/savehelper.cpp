// Saves once and reports: "saved", or the error's number (project files) or
// message. Run by the tests in a process of its own, with a preloaded shim
// or to be ended by a signal.
//
//   savehelper project PATH   writes a record of "N" bytes
//   savehelper text PATH      writes the text "new text" and a line break

#include "core/errors.h"
#include "docwin/textfile.h"
#include "sheet/projectfile.h"
#include "sheet/projectrecord.h"

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    using namespace tarvik;
    if (argc != 3)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[2]);
    try {
        if (std::strcmp(argv[1], "project") == 0) {
            ProjectRecord record;
            record.bytes.fill('N');
            writeProjectFile(path, record);
        } else {
            textfile::write(path, QStringLiteral("new text\n"));
        }
    } catch (const InOutError &error) {
        std::printf("%d\n", error.number());
        return 1;
    } catch (const Error &error) {
        std::printf("%s\n", error.message().toUtf8().constData());
        return 1;
    }
    std::printf("saved\n");
    return 0;
}
