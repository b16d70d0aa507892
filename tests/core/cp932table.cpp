// Prints the program's code page 932 tables as it builds them from the
// system's converter: for every double-byte code its character and the code
// the encoder writes for that character, one line each ("8175 33A1 8775").
// The Windows build's table (from MultiByteToWideChar) is compared with the
// Linux build's (from ICU) line for line by scripts/windows/compare-with-linux.sh.
#include "core/cp932.h"
#include "core/fileaccess.h"

#include <cstdio>

int main()
{
    tarvik::fileaccess::prepareStandardStreams(); // the same bytes on Windows
    for (unsigned code = 0x8140; code <= 0xFCFC; ++code) {
        const char16_t c = tarvik::cp932::characterOf(quint16(code));
        if (c == 0)
            continue;
        const QByteArray written = tarvik::cp932::encode(QString(QChar(c)));
        std::printf("%04X %04X %s\n", code, unsigned(c), written.toHex().toUpper().constData());
    }
    return 0;
}
