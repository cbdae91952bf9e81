// The calculation settings, spring ends and application forms: filling the controls from the
// spring, enabling fields, the unit switch of the spring-ends form, and storing what was left.
#include "dialogs/inputforms.h"

#include <utility>

#include "base/codepage.h"
#include "dialogs/captions.h"
#include "dialogs/fieldcheck.h"

namespace velk {

namespace {

// A radio group or combo box of two items shows the selector (1 or 2): anything but 2 shows
// the first item, which is also how the calculation treats an unknown value.
int itemOf(uint16_t selector) { return selector == 2 ? 1 : 0; }
uint16_t selectorOf(int item) { return item == 1 ? 2 : 1; }

bool hintsShown(const InputFormContext& ctx) { return ctx.helpLevel == 1 || ctx.helpLevel == 2; }

void fillHint(ToolTip& tip, const InputFormContext& ctx) {
  tip.text = hintsShown(ctx) && ctx.hint ? ctx.hint(tip.helpNumber) : std::string();
}

// A field whose text is still what the form shows for the stored value keeps that value
// exactly; only a changed text is checked and parsed, and takes the display's precision with it.
// A refused text keeps the stored value; its message goes to refusals (when given).
template <class Format, class Parse>
Real readField(const std::string& text, Real stored, Format format, const NumberField& field, Parse parse,
               const NumberSettings& num, int language, Refusals* refusals) {
  if (text == format(stored)) return stored;
  const FieldCheck check = CheckNumberField(field, text, num, language);
  if (check.value) return parse(text);
  if (refusals) refusals->push_back(check.refusal);
  return stored;
}

Real readLength(const NumberSettings& num, const std::string& text, Real stored, const std::string& name, int language,
                Refusals* refusals) {
  const NumberField field{name, 0, toDisplayLength(num, kEndLengthMax), unitLength(num)};
  return readField(
      text, stored, [&](Real x) { return fmtLength(num, x); }, field,
      [&](const std::string& t) { return parseLength(num, t); }, num, language, refusals);
}

struct EndLengths {
  Real li = 0, rbi = 0, le = 0, rbe = 0;
};

// The lengths the controls stand for: 0 for a clamped end, otherwise the field values (a refused
// text stands for the stored value).
EndLengths lengthsOf(const NumberSettings& num, const SpringEndsResult& c, const EndLengths& stored, int language,
                     Refusals* refusals) {
  EndLengths v;
  const std::string inner = "Federende innen, ";
  const std::string outer = oem("Federende außen, ");
  const std::string length = oem("Länge Federende");
  const std::string radius = "Abbiegeradius";
  if (c.formiIndex == 1) {
    v.li = readLength(num, c.li, stored.li, inner + length, language, refusals);
    v.rbi = readLength(num, c.ri, stored.rbi, inner + radius, language, refusals);
  }
  if (c.formeIndex == 1) {
    v.le = readLength(num, c.le, stored.le, outer + length, language, refusals);
    v.rbe = readLength(num, c.re, stored.rbe, outer + radius, language, refusals);
  }
  return v;
}

void fillLengths(SpringEndsResult& c, const NumberSettings& num, const EndLengths& v) {
  c.li = fmtLength(num, v.li);
  c.ri = fmtLength(num, v.rbi);
  c.le = fmtLength(num, v.le);
  c.re = fmtLength(num, v.rbe);
}

SpringEndsRefill switchSpringEndsUnits(NumberSettings& num, const EndLengths& stored, const SpringEndsResult& current) {
  // A text that cannot be taken shows the stored value in the other unit; the form reports
  // refusals when it is confirmed.
  const EndLengths shown = lengthsOf(num, current, stored, kLanguageNone, nullptr);
  num.units = num.units == 1 ? 0 : 1;
  SpringEndsRefill refill{current, unitLength(num)};
  // Unchanged fields keep the stored value exactly through any number of switches.
  fillLengths(refill.controls, num, shown);
  return refill;
}

}  // namespace

// ---- Calculation settings ----

CalcSettingsRequest buildCalcSettingsRequest(const Spring& s, const NumberSettings& num, const InputFormContext& ctx,
                                             std::function<void()> showHelpImages) {
  CalcSettingsRequest r;
  r.caption = ctx.appTitle;
  r.unitsItems = {oem("metrisch: mm, N, N/mm², °C"), "imperial: in, lbf, psi, deg F"};
  r.controls.crossSectionIndex = itemOf(s.crossSection);
  r.controls.unitsIndex = num.units == 1 ? 1 : 0;
  r.showHints = hintsShown(ctx);
  fillHint(r.crossSectionHint, ctx);
  fillHint(r.unitsHint, ctx);
  r.showHelpImages = std::move(showHelpImages);
  return r;
}

CalcSettingsOutcome applyCalcSettings(Spring& s, NumberSettings& num, const CalcSettingsResult& r) {
  CalcSettingsOutcome out;
  if (r.crossSectionIndex == 0 || r.crossSectionIndex == 1) {
    const auto cs = static_cast<uint16_t>(r.crossSectionIndex + 1);
    out.crossSectionChanged = cs != s.crossSection;
    s.crossSection = cs;
  }
  if (r.unitsIndex == 0 || r.unitsIndex == 1) {
    out.unitsChanged = r.unitsIndex != num.units;
    num.units = r.unitsIndex;
  }
  return out;
}

// ---- Spring ends ----

SpringEndsRequest buildSpringEndsRequest(const Spring& s, NumberSettings& num, const InputFormContext& ctx) {
  SpringEndsRequest r;
  r.caption = ctx.appTitle;
  r.innerTitle = "Federende innen";
  r.outerTitle = oem("Federende außen");
  r.lengthLabel = oem("Länge Federende");
  r.unit = unitLength(num);
  r.controls.formiIndex = itemOf(s.formi);
  r.controls.formeIndex = itemOf(s.forme);
  const EndLengths stored{s.li, s.rbi, s.le, s.rbe};
  fillLengths(r.controls, num, stored);
  r.controls.kugelstrahlen = s.kugelstrahlen != 'N' && s.kugelstrahlen != 'n';
  r.enabled = springEndsEnabled(r.controls);
  r.showHints = hintsShown(ctx);
  fillHint(r.kugelstrahlenHint, ctx);
  r.switchUnits = [&num, stored](const SpringEndsResult& current) {
    return switchSpringEndsUnits(num, stored, current);
  };
  return r;
}

Refusals applySpringEnds(Spring& s, const NumberSettings& num, const SpringEndsResult& r, int language) {
  Refusals refusals;
  const EndLengths v = lengthsOf(num, r, EndLengths{s.li, s.rbi, s.le, s.rbe}, language, &refusals);
  s.formi = selectorOf(r.formiIndex);
  s.forme = selectorOf(r.formeIndex);
  s.li = v.li;
  s.rbi = v.rbi;
  s.le = v.le;
  s.rbe = v.rbe;
  s.kugelstrahlen = r.kugelstrahlen ? 'J' : 'N';
  return refusals;
}

// ---- Application ----

ApplicationRequest buildApplicationRequest(const Spring& s, const NumberSettings& num, const InputFormContext& ctx) {
  ApplicationRequest r;
  r.caption = ctx.appTitle + " " + "Anwendung";
  r.temperaturUnit = unitTemp(num);
  r.controls.statdynIndex = itemOf(s.statdyn);
  r.controls.freq = fmtSig(num, s.freq);
  r.controls.temperatur = fmtTemp(num, s.theta);
  r.freqEnabled = frequencyEnabled(r.controls);
  r.showHints = hintsShown(ctx);
  fillHint(r.freqHint, ctx);
  fillHint(r.temperaturHint, ctx);
  fillHint(r.statdynHint, ctx);
  return r;
}

Refusals applyApplication(Spring& s, const NumberSettings& num, const ApplicationResult& r, int language) {
  Refusals refusals;
  s.statdyn = selectorOf(r.statdynIndex);
  const NumberField freq{"Lastspielfrequenz", 0, kFrequencyMax, "1/s"};
  s.freq = readField(
      r.freq, s.freq, [&](Real x) { return fmtSig(num, x); }, freq, [](const std::string& t) { return parseReal(t); },
      num, language, &refusals);
  const NumberField temperature{"Betriebstemperatur", toDisplayTemp(num, kTemperatureMin),
                                toDisplayTemp(num, kTemperatureMax), unitTemp(num)};
  s.theta = readField(
      r.temperatur, s.theta, [&](Real x) { return fmtTemp(num, x); }, temperature,
      [&](const std::string& t) { return parseTemp(num, t); }, num, language, &refusals);
  return refusals;
}

}  // namespace velk
