/*
 * Turns the floor and projected areas held as sheet text into the wall length each storey and
 * direction needs, and writes it back as text. Each product goes to the sheet as soon as it is
 * formed and is also returned for the later comparison. The coefficient captions written by the
 * two click handlers are inputs to the calculation, so they must be set before it runs.
 */
#include "calc/requiredlength.h"

#include "calc/numbers.h"
#include "sheet/fieldstore.h"
#include "sheet/sheetfields.h"

namespace tarvik {

namespace {

constexpr double kWindCoefficient = 0.5;

// Writes a * b into target; a failed product names the field a was read from.
double writeProduct(FieldStore &sheet, const QString &target, const QString &field, double a,
                    double b)
{
    // Only the multiplication runs inside ForField; the operands were read before, so a failed
    // read of the coefficient is not put down to the area's field.
    const double product = ForField(field, [&] { return MulTrunc2(a, b); });
    sheet.setText(target, NumberText(product));
    return product;
}

// The wind length of a projected area: the area times the wind coefficient.
double windProduct(FieldStore &sheet, const QString &target, const QString &area)
{
    return writeProduct(sheet, target, area, FieldValue(sheet, area), kWindCoefficient);
}

void writeRequired(FieldStore &sheet, double earthquake, double wind, const QString &page0,
                   const QString &page1)
{
    const double required = earthquake >= wind ? earthquake : wind;
    sheet.setText(page0, NumberText(required));
    sheet.setText(page1, NumberText(required));
}

} // namespace

void CalcRequiredLength(FieldStore &sheet)
{
    // Each step reads its fields left to right, then writes its product.
    const double area2 = FieldValue(sheet, QStringLiteral("Edit2"));
    // The area is read in its own statement because C++ leaves the order of argument evaluation
    // open; within one call the coefficient could be read, and fail, first.
    const double e2 = writeProduct(sheet, QStringLiteral("Edit5"), QStringLiteral("Edit2"), area2,
                                   FieldValue(sheet, fields::kCoefficientUpper));
    const double area1 = FieldValue(sheet, QStringLiteral("Edit3"));
    const double e1 = writeProduct(sheet, QStringLiteral("Edit6"), QStringLiteral("Edit3"), area1,
                                   FieldValue(sheet, fields::kCoefficientGround));
    const double w2s = windProduct(sheet, QStringLiteral("Edit13"), QStringLiteral("Edit7"));
    const double w2g = windProduct(sheet, QStringLiteral("Edit15"), QStringLiteral("Edit9"));
    const double w1s = windProduct(sheet, QStringLiteral("Edit14"), QStringLiteral("Edit8"));
    const double w1g = windProduct(sheet, QStringLiteral("Edit16"), QStringLiteral("Edit10"));

    // e2 serves both 2F directions: with e2 7.50, w2s 10.00 and w2g 6.00, Edit17 gets 10.00 and
    // Edit19 gets 7.50.
    writeRequired(sheet, e2, w2s, QStringLiteral("Edit17"), QStringLiteral("Edit50"));
    writeRequired(sheet, e2, w2g, QStringLiteral("Edit19"), QStringLiteral("Edit52"));
    writeRequired(sheet, e1, w1s, QStringLiteral("Edit18"), QStringLiteral("Edit51"));
    writeRequired(sheet, e1, w1g, QStringLiteral("Edit20"), QStringLiteral("Edit53"));
}

// Results already on the sheet stay as they are until CalcRequiredLength reads these captions.
void RadioButton1Click(FieldStore &sheet)
{
    sheet.setText(fields::kCoefficientUpper, QStringLiteral("0.15"));
    sheet.setText(fields::kCoefficientGround, QStringLiteral("0.29"));
}

void RadioButton2Click(FieldStore &sheet)
{
    sheet.setText(fields::kCoefficientUpper, QStringLiteral("0.21"));
    sheet.setText(fields::kCoefficientGround, QStringLiteral("0.33"));
}

} // namespace tarvik
