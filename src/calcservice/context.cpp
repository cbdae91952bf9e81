// The calculation for callers that hold the session.
#include "calcservice/context.h"

#include "calc/calculate.h"
#include "calc/material.h"

namespace velk {

void CalculateSpring(CalcContext ws) { CalculateSpring(ws, ws.settings.num()); }

Real RoundUpDin2076(CalcContext ws, Real x) {
  if (ws.interaction.abort) return x;
  return RoundUpDin2076(ws.doc.messages, x);
}

}  // namespace velk
