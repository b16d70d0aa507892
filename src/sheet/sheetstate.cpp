/*
 * Keeps the flags behind the sheet's marks and questions. The changed flag and the two result
 * groups pass through set(), which signals at most once per event; the side-portion flags are kept
 * apart and signal for themselves.
 */
#include "sheet/sheetstate.h"

namespace tarvik {

// The flags are stored before the signal, so a listener reads the new state. The parameter hides
// the signal of the same name, hence this->changed().
void SheetState::set(bool changed, bool requiredHas, bool requiredStale, bool existingHas,
                     bool existingStale)
{
    const bool differs = changed != changed_ || requiredHas != requiredHas_ ||
                         requiredStale != requiredStale_ || existingHas != existingHas_ ||
                         existingStale != existingStale_;
    changed_ = changed;
    requiredHas_ = requiredHas;
    requiredStale_ = requiredStale;
    existingHas_ = existingHas;
    existingStale_ = existingStale;
    if (differs)
        emit this->changed();
}

// Existing results go stale for either group, required ones for their own only, and neither unless
// it was calculated or loaded before.
void SheetState::edited(Group group)
{
    const bool required = group == Group::Required;
    set(true, requiredHas_, requiredStale_ || (required && requiredHas_), existingHas_,
        existingStale_ || existingHas_);
}

void SheetState::projectEdited()
{
    set(true, requiredHas_, requiredStale_, existingHas_, existingStale_);
}

void SheetState::calculationRan()
{
    set(true, requiredHas_, requiredStale_, existingHas_, existingStale_);
}

// A verdict already stale stays so even when the lengths come out the same.
void SheetState::requiredCalculated(bool requiredLengthsChanged)
{
    set(true, true, false, existingHas_,
        existingStale_ || (existingHas_ && requiredLengthsChanged));
}

void SheetState::existingCalculated()
{
    set(true, requiredHas_, requiredStale_, true, false);
}

void SheetState::cleared()
{
    set(true, false, false, false, false);
}

void SheetState::newProject()
{
    const bool sidesWere = sidesStale_;
    sidesHas_ = false;
    sidesStale_ = false;
    set(false, false, false, false, false);
    // set() does not look at the side-portion flags, so their change needs its own signal.
    if (sidesWere)
        emit changed();
}

void SheetState::loaded()
{
    // The file's side-portion results count as current, as its other results.
    const bool sidesWere = sidesStale_;
    sidesHas_ = true;
    sidesStale_ = false;
    // Taken before set() signals, because a listener that compares the basis would otherwise mark
    // the loaded results stale.
    sideBasis_ = sideBasisOf_ ? sideBasisOf_() : QString();
    set(false, true, false, true, false);
    if (sidesWere)
        emit changed();
}

void SheetState::setSidePortionBasis(std::function<QString()> basis)
{
    sideBasisOf_ = std::move(basis);
    sideBasis_ = sideBasisOf_ ? sideBasisOf_() : QString();
}

void SheetState::sidePortionsChecked()
{
    sidesHas_ = true;
    const bool was = sidesStale_;
    sidesStale_ = false;
    sideBasis_ = sideBasisOf_ ? sideBasisOf_() : QString();
    if (was)
        emit changed();
}

void SheetState::sidePortionInputChanged()
{
    if (!sidesHas_ || sidesStale_ || !sideBasisOf_ || sideBasisOf_() == sideBasis_)
        return;
    // Set before the signal, so that a listener calling back in here returns at once.
    sidesStale_ = true;
    emit changed();
}

void SheetState::saved()
{
    set(false, requiredHas_, requiredStale_, existingHas_, existingStale_);
}

} // namespace tarvik
