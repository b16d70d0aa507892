// The sheet's state through sequences of what the user and the commands do:
// whether it changed since it was saved, and which results are out of date.

#include "sheet/sheetstate.h"

#include <QSignalSpy>
#include <QTest>

using namespace tarvik;

namespace {

// Runs one step named as in the tables below.
void apply(SheetState &state, const QString &step)
{
    // The names must match the step lists in sequences_data() exactly. "required" and "required,
    // new lengths" make the same call and differ only in its flag, which decides whether a current
    // verdict goes out of date. An unknown name records a failure and leaves only this helper, so
    // the loop in sequences() still goes on to the next step.
    if (step == "type required")
        state.edited(SheetState::Group::Required);
    else if (step == "type length")
        state.edited(SheetState::Group::Existing);
    else if (step == "side entry")
        state.projectEdited();
    else if (step == "calc ran")
        state.calculationRan();
    else if (step == "required")
        state.requiredCalculated(false);
    else if (step == "required, new lengths")
        state.requiredCalculated(true);
    else if (step == "existing")
        state.existingCalculated();
    else if (step == "clear")
        state.cleared();
    else if (step == "new")
        state.newProject();
    else if (step == "open")
        state.loaded();
    else if (step == "save")
        state.saved();
    else
        QFAIL(qPrintable("unknown step " + step));
}

// "changed", "required stale", "existing stale", joined by spaces; "-" for
// none.
QString flags(const SheetState &state)
{
    // The checks run in a fixed order, so an expected string must list its flags in that order, as
    // in "changed required-stale existing-stale". The hyphens keep each flag one word in the
    // space-separated result.
    QStringList set;
    if (state.changedSinceSave())
        set << "changed";
    if (state.requiredOutOfDate())
        set << "required-stale";
    if (state.existingOutOfDate())
        set << "existing-stale";
    return set.isEmpty() ? QStringLiteral("-") : set.join(' ');
}

} // namespace

// Qt Test runs the private slots as tests, except that sequences_data() supplies the rows and
// sequences() runs once for each of them. Every test builds its own SheetState, so nothing carries
// over from one row to the next.
class TestSheetState : public QObject {
    Q_OBJECT

private slots:
    void atStart();
    void sequences_data();
    void sequences();
    void signalsOnlyOnChange();
};

void TestSheetState::atStart()
{
    SheetState state;
    QCOMPARE(flags(state), "-");
    QVERIFY(!state.resultsOutOfDate());
}

void TestSheetState::sequences_data()
{
    // Column names and types must match the QFETCH lines in sequences(). outOfDate is true in
    // exactly those rows whose expected flags include a stale one.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("outOfDate");

    // Never calculated: typing only changes the sheet.
    QTest::newRow("typing into a new sheet")
        << QStringList{"new", "type required", "type length"} << "changed" << false;
    QTest::newRow("saved after typing") << QStringList{"type required", "save"} << "-" << false;
    QTest::newRow("a calculation changes the sheet")
        << QStringList{"calc ran", "required", "calc ran", "existing"} << "changed" << false;
    // Running a calculation marks the sheet as changed even when no result follows.
    QTest::newRow("a calculation that stopped early")
        << QStringList{"calc ran"} << "changed" << false;

    // Typing after a calculation.
    QTest::newRow("length typed after all calculations")
        << QStringList{"required", "existing", "type length"} << "changed existing-stale" << true;
    // A required entry puts both results out of date, while the length typed in the row above
    // touches only the verdict.
    QTest::newRow("area typed after all calculations")
        << QStringList{"required", "existing", "type required"}
        << "changed required-stale existing-stale" << true;
    QTest::newRow("area typed after the required lengths only")
        << QStringList{"required", "type required"} << "changed required-stale" << true;
    // There is no verdict yet, and the required lengths do not depend on a typed length, so
    // nothing goes stale.
    QTest::newRow("length typed after the required lengths only")
        << QStringList{"required", "type length"} << "changed" << false;
    QTest::newRow("area typed after the verdict only")
        << QStringList{"existing", "type required"} << "changed existing-stale" << true;

    // Calculating again.
    QTest::newRow("all calculated again")
        << QStringList{"required", "existing", "type required", "required, new lengths", "existing"}
        << "changed" << false;
    // The save clears the first "changed", so the one expected here comes from the last step
    // alone. Its new lengths also put the verdict out of date.
    QTest::newRow("required lengths changed under a verdict")
        << QStringList{"required", "existing", "save", "required, new lengths"}
        << "changed existing-stale" << true;
    QTest::newRow("required lengths recalculated unchanged")
        << QStringList{"required", "existing", "save", "required"} << "changed" << false;
    // Typing marks both results and the recalculation clears only the first mark. The verdict
    // stays stale although the lengths came out the same, because the entry itself had changed.
    QTest::newRow("area typed, required lengths recalculated")
        << QStringList{"required", "existing", "type required", "required"}
        << "changed existing-stale" << true;
    QTest::newRow("length typed, verdict recalculated")
        << QStringList{"required", "existing", "type length", "existing"} << "changed" << false;
    QTest::newRow("a calculation that stops keeps the mark")
        << QStringList{"required", "existing", "save", "type length", "calc ran"}
        << "changed existing-stale" << true;

    // The side-portion page: part of the project, no results of the groups.
    QTest::newRow("side-portion entry after all calculations")
        << QStringList{"required", "existing", "save", "side entry"} << "changed" << false;
    QTest::newRow("side-portion entry, saved") << QStringList{"side entry", "save"} << "-" << false;

    // New, Clear, Open and Save.
    QTest::newRow("save keeps the mark")
        << QStringList{"required", "existing", "type length", "save"} << "existing-stale" << true;
    QTest::newRow("clear: nothing left to be out of date")
        << QStringList{"required", "existing", "type required", "clear"} << "changed" << false;
    // Clearing drops both results, so typing has nothing left to put out of date.
    QTest::newRow("typing after clear")
        << QStringList{"required", "existing", "clear", "type required"} << "changed" << false;
    QTest::newRow("new after a changed sheet")
        << QStringList{"required", "existing", "type required", "new"} << "-" << false;
    QTest::newRow("open takes the results as stored")
        << QStringList{"type required", "required", "type length", "open"} << "-" << false;
    // After an open both results count as present, although no calculation ran in this state, so
    // typing can make them stale.
    QTest::newRow("typing after open")
        << QStringList{"open", "type length"} << "changed existing-stale" << true;
    QTest::newRow("area typed after open")
        << QStringList{"open", "type required"} << "changed required-stale existing-stale" << true;
    // The new project drops the results that the open brought in, so the same entry as in the row
    // above only changes the sheet.
    QTest::newRow("typing after new")
        << QStringList{"open", "new", "type required"} << "changed" << false;
}

void TestSheetState::sequences()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, expected);
    QFETCH(bool, outOfDate);

    SheetState state;
    for (const QString &step : steps)
        apply(state, step);
    // Only the state after the last step is compared; a row that must check a stage in between
    // needs a shorter list of its own.
    QCOMPARE(flags(state), expected);
    QCOMPARE(state.resultsOutOfDate(), outOfDate);
}

void TestSheetState::signalsOnlyOnChange()
{
    SheetState state;
    // The spy records from here on. It is cleared after each expected signal, so that every check
    // covers only the step just before it.
    QSignalSpy spy(&state, &SheetState::changed);
    state.newProject(); // nothing differs from the start
    QVERIFY(spy.isEmpty());
    state.edited(SheetState::Group::Existing);
    QVERIFY(!spy.isEmpty());
    spy.clear();
    state.edited(SheetState::Group::Existing); // no results: still only changed
    QVERIFY(spy.isEmpty());
    state.loaded();
    QVERIFY(!spy.isEmpty());
    spy.clear();
    // The sheet goes from no flags to "changed existing-stale", because the open made a result
    // present that this entry outdates.
    state.edited(SheetState::Group::Existing); // now out of date
    QVERIFY(!spy.isEmpty());
    spy.clear();
    // Saving drops "changed" but keeps the stale verdict, and that one difference is enough for a
    // signal. The second save below finds nothing to alter and must stay silent.
    state.saved();
    QVERIFY(!spy.isEmpty());
    spy.clear();
    state.saved();
    QVERIFY(spy.isEmpty());
}

// The state needs no windows, so a main without a GUI application is enough. The moc include must
// follow because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSheetState)
#include "tst_sheetstate.moc"
