// The three input forms of the edit menu: calculation settings (TForm_velkconf), spring ends
// (TForm_federenden) and application (TEingabeEinsatzfall): filling their requests from the spring
// and storing what the user left in them. The requests themselves are in ui/inputforms.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/numfmt.h"
#include "data/spring.h"
#include "dialogs/captions.h"
#include "ui/inputforms.h"

namespace velk {

// What every form needs from the program besides the spring: the application title for the
// caption, the help level that decides about tool tips, and the tool-tip text of a help number
// (the help text lookup; may be empty, then the tool tips carry their numbers only).
struct InputFormContext {
  std::string appTitle = "VELK";
  int helpLevel = 1;
  std::function<std::string(uint16_t helpNumber)> hint;
};

// What applying the settings changed; a changed cross-section makes the caller choose a
// material of the new cross-section and recalculate.
struct CalcSettingsOutcome {
  bool crossSectionChanged = false;
  bool unitsChanged = false;
};

CalcSettingsRequest buildCalcSettingsRequest(const Spring& s, const NumberSettings& num, const InputFormContext& ctx,
                                             std::function<void()> showHelpImages = {});

// Stores crossSection (item + 1) and units (item). Indices outside the lists keep the stored value.
CalcSettingsOutcome applyCalcSettings(Spring& s, NumberSettings& num, const CalcSettingsResult& r);

// The switch callback keeps a reference to num: num must outlive the request (it is the
// program-wide setting the rest of the program formats with).
SpringEndsRequest buildSpringEndsRequest(const Spring& s, NumberSettings& num, const InputFormContext& ctx);

// The messages of the texts a form refused (code page 850), in the order of its fields; empty
// when every text was taken. The caller shows them (RefuseInput).
using Refusals = std::vector<std::string>;

// What the fields accept, in the program's units: lengths and bend radii of the ends 0 to
// 10000 mm, the load-cycle frequency 0 to 100000 1/s, the temperature -273 to 1000 °C.
inline constexpr Real kEndLengthMax = 10000;
inline constexpr Real kFrequencyMax = 100000;
inline constexpr Real kTemperatureMin = -273;
inline constexpr Real kTemperatureMax = 1000;

// Stores formi/forme (item + 1), the lengths and radii of bent ends (0 for clamped ends, whatever
// the fields show) and kugelstrahlen ('J'/'N'). num is the unit system current when the form
// closed. A text equal to what the form would show for the stored value keeps the stored value
// exactly; a text that is no number or lies outside its range is refused (message in language)
// and its field keeps the stored value.
Refusals applySpringEnds(Spring& s, const NumberSettings& num, const SpringEndsResult& r, int language = kLanguageNone);

ApplicationRequest buildApplicationRequest(const Spring& s, const NumberSettings& num, const InputFormContext& ctx);

// Stores statdyn (item + 1), freq (parsed even while the field is disabled, no unit conversion)
// and theta (converted from °F when imperial). A text equal to what the form would show for the
// stored value keeps the stored value exactly; a refused text keeps the stored value.
Refusals applyApplication(Spring& s, const NumberSettings& num, const ApplicationResult& r,
                          int language = kLanguageNone);

}  // namespace velk
