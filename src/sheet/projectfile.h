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
// file is opened for reading only: a file the user may read but not write
// opens (saving it then fails with 5). Nothing waits: a named pipe, a socket or anything else that
// is neither a regular file nor a device fails at once with 5. When
// afterRecord is given and the record was read whole, the bytes after it, up
// to the end of the file (at most 64 MiB and one byte), are appended to it.
bool readProjectFile(const QString &path, ProjectRecord &record, QByteArray *afterRecord = nullptr);

// Writes the record as the whole content of the file at path; afterRecord
// (the extension block, empty for none) follows the record in the same
// write. The bytes go to a temporary file beside the target, which then
// replaces the target, so a failed save leaves the file that was there as it
// was (a failed sync, close or rename included); the new file keeps the old
// one's owner, group and mode. Where the owner cannot be kept, the file has
// other hard links or an access list, or its folder takes no new file, the
// file is written in place after a synced backup copy was made
// (core/fileaccess.h). A device is written in place; a named pipe or socket
// fails with 5. A temporary file that cannot be made in an existing folder
// fails with 5.
void writeProjectFile(const QString &path, const ProjectRecord &record,
                      const QByteArray &afterRecord = {});

// Writes bytes as the whole content of the file at path by the same steps
// as a project file (the one writer of every file the program makes: project
// files, PDFs, reports): a failed save, a failed sync, close or rename
// included, leaves the file that was there as it was. Failures throw
// InOutError with the numbers above; the message says more where the number
// alone would not help: a folder that does not exist (3), a loop of symbolic
// links (40), a named pipe or socket (5).
void WriteFileAtomically(const QString &path, const QByteArray &bytes);

// Reads the file into the record and, when it held a record, shows it on the
// sheet. Returns false for an empty file (nothing read, the sheet unchanged).
// A failed read leaves the sheet as it was.
bool LoadProjectRecord(const QString &path, ProjectRecord &record, FieldStore &sheet);

// The number the user sees for a system error of a file step (errno; on
// Windows the GetLastError number).
int ioErrorNumber(int osError);

} // namespace tarvik
