// What material selection, the design modes' forms and the calculation's callers in the command
// layer work with: the user-interface parts and the one open table (the material tables).
#pragma once

#include "base/numfmt.h"
#include "tables/context.h"

namespace velk {

using CalcContext = TableContext;

// The calculation of the document with its number settings (CalculateSpring).
void CalculateSpring(CalcContext ws);
// RoundUpDin2076 on the document; x unchanged while the abort flag is set.
Real RoundUpDin2076(CalcContext ws, Real x);

}  // namespace velk
