#pragma once
// What the program knows about the project sheet beyond its texts:
//
// - changed since the last New, Open or Save (typing, a calculation, Clear):
//   ending the program, New and Open ask before such a sheet is lost;
// - results out of date: an input changed after the results were calculated
//   or loaded. The input pages fade such results, and every output of the
//   sheet (text checklist, preview, print, PDF) offers to calculate first.
//
// The results come in two groups. The required lengths (Edit5, Edit6,
// Edit13..Edit20, Edit50..Edit53) follow the floor areas, the projected
// areas and the coefficients. The effective lengths (StrGrid1) and the totals
// with their verdict colours (Edit46..Edit49) follow the lengths laid, the
// type 6 multiplier and the required lengths Edit50..Edit53.
//
//   typing, radio, list ──> edited(group) ──────────┐
//   side-portion page ──> projectEdited ─────────────┤
//   calculations ──> calculationRan, *Calculated ────┼──> SheetState ──> changed()
//   New, Clear, Open, Save ──> newProject, cleared, ─┘        │
//                              loaded, saved                  ├──> the pages' marks
//                                                             └──> the questions
// A sheet never calculated (since New, Clear or the start) has no results to
// be out of date: typing into it changes nothing but the changed flag.
//
// The side-portion results (the wall-ratio page's (a), b/a, marks and
// verdicts) follow the coefficients the check takes: the rule, Lw and the
// sheet's coefficients. Their basis, a text naming those, is taken when the
// check runs and when a file is opened; a change of it leaves them behind.

#include <QObject>

#include <functional>

namespace tarvik {

class SheetState : public QObject {
    Q_OBJECT

public:
    enum class Group {
        Required, // Edit2, Edit3, Edit7..Edit10, the coefficients
        Existing, // the 24 lengths laid, the type 6 multiplier Edit54
    };

    using QObject::QObject;

    bool changedSinceSave() const { return changed_; }
    // Either group out of date.
    bool resultsOutOfDate() const { return requiredStale_ || existingStale_; }
    // The required lengths no longer follow their inputs.
    bool requiredOutOfDate() const { return requiredStale_; }
    // The effective lengths and totals no longer follow the lengths laid, or
    // the verdict no longer follows the required lengths.
    bool existingOutOfDate() const { return existingStale_; }
    // The side-portion results no longer follow the coefficients they were
    // checked with.
    bool sidePortionsOutOfDate() const { return sidesStale_; }

    // What the side-portion results depend on, as a text (the document
    // window sets it; without it they never count as out of date).
    void setSidePortionBasis(std::function<QString()> basis);
    // The side-portion check wrote its results.
    void sidePortionsChecked();
    // The rule, Lw or a coefficient may have changed: when the basis now
    // differs from the one checked with, the side-portion results are out of
    // date until the next check.
    void sidePortionInputChanged();

    // The user changed an input of the group. A required input also leaves the
    // verdict behind, since the verdict compares with the required lengths.
    void edited(Group group);
    // A project entry outside both groups changed (the side-portion page's
    // cells and its option): only the changed flag follows.
    void projectEdited();
    // A calculation wrote into the sheet (also one that stopped at a field
    // that is not a number), or the side-portion check into its page.
    void calculationRan();
    // The required lengths were calculated in full. When that gave them new
    // values, a verdict formed before is behind them.
    void requiredCalculated(bool requiredLengthsChanged);
    // The effective lengths, totals and verdict were calculated in full.
    void existingCalculated();

    // Clear: every number is zero again, so nothing is out of date; the sheet
    // differs from what was saved.
    void cleared();
    // New: a cleared sheet that counts as unchanged.
    void newProject();
    // Open read a record: its results are taken as stored and count as
    // current; the sheet is what the file holds.
    void loaded();
    // Save wrote the sheet; whether its results are current does not change.
    void saved();

signals:
    // Any of the flags above changed.
    void changed();

private:
    void set(bool changed, bool requiredHas, bool requiredStale, bool existingHas,
             bool existingStale);

    bool changed_ = false;
    bool requiredHas_ = false; // the required lengths were calculated or loaded
    bool requiredStale_ = false;
    bool existingHas_ = false; // the verdict was calculated or loaded
    bool existingStale_ = false;
    std::function<QString()> sideBasisOf_;
    QString sideBasis_; // the basis of the side-portion results shown
    bool sidesHas_ = false;
    bool sidesStale_ = false;
};

} // namespace tarvik
