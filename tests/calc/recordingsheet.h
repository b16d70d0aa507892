#pragma once
// An in-memory sheet that records every write in order, for the tests of the
// calculations: "text Edit5= 15.00", "cell 0,2= 15.00", "short 0=1".

#include "sheet/memorysheet.h"

#include <QStringList>

namespace tarvik::test {

class RecordingSheet : public MemorySheet {
public:
    QStringList writes;

    void setText(const QString &name, const QString &text) override
    {
        writes << QStringLiteral("text %1=%2").arg(name, text);
        MemorySheet::setText(name, text);
    }
    void setCell(int column, int row, const QString &text) override
    {
        writes << QStringLiteral("cell %1,%2=%3").arg(column).arg(row).arg(text);
        MemorySheet::setCell(column, row, text);
    }
    void setShort(int column, bool isShort) override
    {
        writes << QStringLiteral("short %1=%2").arg(column).arg(isShort ? 1 : 0);
        MemorySheet::setShort(column, isShort);
    }

    // The names of the fields written with setText, in order.
    QStringList writtenFields() const
    {
        QStringList names;
        for (const QString &w : writes)
            if (w.startsWith(QLatin1String("text ")))
                names << w.mid(5, w.indexOf(QLatin1Char('=')) - 5);
        return names;
    }
};

// Sets fields from "Edit2=100;Edit7=40" (the text after "=" as it stands).
inline void setFields(FieldStore &sheet, const QString &assignments)
{
    for (const QString &a : assignments.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = a.indexOf(QLatin1Char('='));
        sheet.setText(a.left(eq), a.mid(eq + 1));
    }
}

} // namespace tarvik::test
