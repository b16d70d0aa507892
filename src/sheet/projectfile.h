#pragma once
// The project file "*.TVD": one 486-byte project record, optionally followed
// by the extension block (sheet/projectextension.h), which the file steps
// carry as opaque bytes.
//
// Every file step is checked; a failure raises InOutError with the number
// the user sees: 2 not found, 3 invalid path or name, 4 too many open files,
// 5 access denied, 100 read past the end (a file of 1..485 bytes), 101 disk
// full, any other system error by its own number.

#include <QByteArray>
#include <QString>

namespace tarvik {

class FieldStore;
struct ProjectRecord;

// Reads the first 486 bytes of the file at path into the record and returns
// true. An empty file reads nothing and returns false. A file of 1..485 bytes
// leaves the bytes it holds over the record's start and fails with 100. The
// file is opened for reading and writing, so a file the user may not write
// fails with 5. When afterRecord is given and the record was read whole, the
// bytes after it, up to the end of the file, are appended to it.
bool readProjectFile(const QString &path, ProjectRecord &record, QByteArray *afterRecord = nullptr);

// Writes the record as the whole content of the file at path. The record goes
// to a temporary file beside the target, which then replaces the target, so a
// failed save leaves the file that was there as it was; the new file keeps
// the old one's permissions. A path naming a device or pipe is written in
// place. afterRecord (the extension block, empty for none) follows the record
// in the same write.
void writeProjectFile(const QString &path, const ProjectRecord &record,
                      const QByteArray &afterRecord = {});

// Reads the file into the record and, when it held a record, shows it on the
// sheet. Returns false for an empty file (nothing read, the sheet unchanged).
// A failed read leaves the sheet as it was.
bool LoadProjectRecord(const QString &path, ProjectRecord &record, FieldStore &sheet);

// The number the user sees for a system error of a file step (errno; on
// Windows the GetLastError number).
int ioErrorNumber(int osError);

} // namespace tarvik
