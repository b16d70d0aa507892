#pragma once
// The project record: one fixed record of 486 bytes that mirrors the input
// sheet field by field, and the one copy of it the program works on.
//
// Two kinds of field, laid one after the other with no gaps:
//   counted text of capacity N  N + 1 bytes: the length L (0..N), then the
//                               text in code page 932; bytes after the text
//                               mean nothing and are left as they were.
//   item index                  signed 32-bit, little-endian (ComboBox2's
//                               selected item, -1 for none).
// Offsets: Edit2 0, Edit3 6, ZkeisuPl2 12, ZkeisuPl1 17, Edit5..Edit10 22..52,
// Edit13..Edit20 58..100, Edit54 106 (capacity 3), item index 110, the
// lengths laid 114..257 and StrGrid1 rows 1..6 258..401 (both column by
// column: span 2F, span 1F, girder 2F, girder 1F, wall types 1..6 each),
// Edit50..Edit53 402..420, Edit46..Edit49 426..444, ComboBox2's text 450
// (capacity 35). Not stored: the radio choice, the totals' colours.

#include "sheet/projectextension.h"

#include <QList>
#include <QMap>
#include <QString>
#include <array>
#include <cstdint>
#include <utility>

namespace tarvik {

class FieldStore;

constexpr int kProjectRecordSize = 486;

struct ProjectRecord {
    std::array<std::uint8_t, kProjectRecordSize> bytes{}; // all zero at start
};

// What the project commands keep for the whole run: the record buffer and the
// path last chosen in the open or save dialog. The GUI keeps one; the
// command-line tool makes its own.
struct ProjectSession {
    ProjectRecord record;
    ProjectExtension extension; // what the file holds after the record
    QString CurrentFileName;
};

// Copies the sheet into the record. A text longer than its field's capacity
// N is cut to its first N bytes (even inside a double-byte character); the
// bytes after each text keep what the record held there.
void StoreProjectRecord(const FieldStore &sheet, ProjectRecord &record);

// Copies every field of the record into the sheet: edits, value boxes and
// grid cells take their texts, ComboBox2 its item index (outside 0..2 means
// no selection; no change handler runs) and, last of all, its text. A length
// byte above the field's capacity is read as the capacity.
void ShowProjectRecord(const ProjectRecord &record, FieldStore &sheet);

// The record's fields as they stand on the sheet, in file order, each by
// its name: the edit or value box, "StrGrid1[column,row]",
// "ComboBox2.index" (the item index as a decimal number) and
// "ComboBox2.text".
QList<std::pair<QString, QString>> ProjectRecordFields(const FieldStore &sheet);

// The sheet's texts that are longer than their fields and lose more than
// zeros of their decimals when cut (" 24.00" stored as " 24.0" loses
// nothing), by the names ProjectRecordFields gives them: the record holds
// them cut, the extension block ("fullTexts") whole.
QMap<QString, QString> LongTexts(const FieldStore &sheet);

// Shows the whole texts kept for fields whose cut the record still holds
// byte for byte; a field whose text changed since (an older installation
// edited and saved the file) keeps the record's text.
void ShowLongTexts(const ProjectRecord &record, const QMap<QString, QString> &texts,
                   FieldStore &sheet);

} // namespace tarvik
