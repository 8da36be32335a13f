// The phase of a state as a window shows it: the words of the phase rule,
// in the label's text colour for a stable state and in the warning colour
// for one that is not (metastable against ice or against liquid + vapour,
// or unstable).
#pragma once

#include "Procedures.h"

#include <QString>

class QLabel;

namespace Kit {

inline constexpr const char* WarningColour = "#FF0000";
inline constexpr const char* PlainColour = "#000000";

// Shows the phase words, with `more` after them where given; empties the
// label for no state.
void showPhase(QLabel* label, const Procedures::PhaseState& state, const QString& more = {});

// A warning message in the warning colour.
void showWarning(QLabel* label, const QString& text);

// A value outside the equation's range (Procedures::Status::OutOfRange) is
// extrapolated: shown in the warning colour, with these words beside it;
// any other value in the plain colour.
void colourForRange(QLabel* value, Procedures::Status status);
QString extrapolatedWords();   // "extrapolated: outside the range of the equation (…)"

} // namespace Kit
