/*
 * Sets up what a fuzz run needs before the code under test is called, then turns fuzzer bytes into
 * sheet contents. The application and the scratch folder are function-local statics, made on the
 * first call and kept until the process exits. fillSheet draws its values in a fixed order, so the
 * same bytes give the same sheet again.
 */
#include "fuzzsupport.h"

#include "core/cp932.h"
#include "core/fonts.h"
#include "sheet/fieldstore.h"
#include "sheet/sheetfields.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdlib>

namespace tarvik::fuzz {

void initGuiApplication()
{
    // Must come before the QGuiApplication is constructed, which picks its platform then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps a reference to argc and uses argv later, so these must live as long as
    // the application.
    static int argc = 1;
    static char name[] = "tarvik-fuzz";
    static char *argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    fonts::installSubstitutions();
}

QString scratchFolder()
{
    const QString memory = QStringLiteral("/dev/shm");
    static QTemporaryDir folder(QDir(memory).exists()
                                    ? memory + QStringLiteral("/tarvik-fuzz-XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/tarvik-fuzz-XXXXXX"));
    if (!folder.isValid())
        std::abort();
    return folder.path();
}

static QString anyText(FuzzedDataProvider &input)
{
    // At most 64 bytes are taken, which leaves input for the fields that follow.
    const std::string bytes = input.ConsumeRandomLengthString(64);
    return cp932::decode(QByteArray(bytes.data(), qsizetype(bytes.size())));
}

void fillSheet(FuzzedDataProvider &input, FieldStore &sheet)
{
    QStringList names = fields::numberFields();
    names << fields::kCoefficientUpper << fields::kCoefficientGround;
    for (const QString &name : names)
        sheet.setText(name, anyText(input));
    for (int column = 0; column < fields::kGridColumns; ++column)
        for (int row = 1; row < fields::kGridRows; ++row)
            sheet.setCell(column, row, anyText(input));
    // Both ends are included, so negative indexes are tried too.
    sheet.setComboIndex(input.ConsumeIntegralInRange(-2, 4));
    if (input.ConsumeBool())
        sheet.setComboText(anyText(input));
    sheet.setRoofChoice(input.ConsumeBool() ? RoofChoice::Light : RoofChoice::Heavy);
    for (int column = 0; column < 4; ++column)
        sheet.setShort(column, input.ConsumeBool());
}

} // namespace tarvik::fuzz
