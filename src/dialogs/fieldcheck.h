// The check of a typed number before a form stores it: a text that is no number or lies outside
// its field's range is refused with a message naming the field and the accepted range, and the
// field keeps its previous value.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/numfmt.h"

namespace velk {

struct UiContext;

// A number field as the form shows it: its name (code page 850), the accepted range and the unit
// text, all in the units shown (the range converted like the value).
struct NumberField {
  std::string name;
  Real lowest = 0;
  Real highest = 0;
  std::string unit;
};

// The outcome of a check: the value in the units shown, or the refusal's message (code page 850).
struct FieldCheck {
  std::optional<Real> value;
  std::string refusal;
};

// Reads text as the program reads every number, without regard to the process locale: blanks
// around it are ignored, a decimal comma is taken for the point ("1,5" is 1.5), an exponent is
// allowed ("1e3"). Empty text, "nan", "inf", anything with trailing characters and a value beyond
// the range of the field are refused; the message is German or English by language (every other
// language reads English).
// The bounds in the message are written with the number settings n.
FieldCheck CheckNumberField(const NumberField& field, std::string_view text, const NumberSettings& n, int language);

// Shows a refusal as an error message box, also while calculation messages are held back (an
// open online form): the user's own input is concerned, not a calculation.
void RefuseInput(UiContext ws, const std::string& message);
// The messages of several refused fields in one box, one a line; nothing when there is none.
void RefuseInputs(UiContext ws, const std::vector<std::string>& messages);

}  // namespace velk
