// Design modes as online input tables: recalculation, dimensioning and pre-dimensioning, their
// rows and value texts, and the loop of a mode around the online form (the solving itself is
// SolveDesign of the calculation).
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "base/numfmt.h"
#include "calc/design.h"
#include "dialogs/fieldcheck.h"

namespace velk {

struct TableContext;
using CalcContext = TableContext;
struct Spring;

// How a value travels as text: formatted and parsed with the operations of its kind (metric or
// imperial by the number settings). Plain: angles, turns, ratios, without unit conversion.
enum class ValueKind { Length, Moment, Stress, Temperature, Plain };
// The unit text shown beside a value.
enum class UnitKind { None, Length, Moment, Angle, Stress, Temperature, SpringRate };

// The values an input row accepts, in the program's own units (mm, Nmm, degrees, °C).
struct ValueRange {
  Real lowest = 0;
  Real highest = 0;
};

// One row of an online input table. A row without field shows an empty value and is never read
// (the width row of the recalculation table for a round wire). Output rows have no range.
struct DesignRow {
  const char* caption;
  UnitKind unit;
  ValueKind kind;
  Real Spring::*field;
  ValueRange range{};
};

constexpr uint16_t kHelpRecalculation = 6000;
constexpr uint16_t kHelpDimensioning = 6100;
constexpr uint16_t kHelpPreDimensioning = 6200;

// Pre-dimensioning's own topic of the online form's "&Hilfe" (the others show the general one).
constexpr uint16_t kHelpTextPreDimensioning = 6295;

// "Nachrechnung", "Auslegung", "Vorauslegung".
const char* DesignTitle(DesignMode mode);
uint16_t DesignHelpNumber(DesignMode mode);
// The topic of the online form's "&Hilfe" in the mode.
uint16_t DesignHelpTextNumber(DesignMode mode);
// Input rows of a mode for the spring's cross-section, and the output rows (the same for both).
std::span<const DesignRow> DesignInputRows(DesignMode mode, const Spring& s);
std::span<const DesignRow> DesignOutputRows(DesignMode mode);

// Unit text (code page 850); the spring rate is moment unit + "/" + angle unit.
std::string UnitText(const NumberSettings& n, UnitKind unit);
// Value text of x by its kind, never longer than the table's 9 characters: decimals that do not
// fit are dropped, a value whose integer digits do not fit is written in engineering form.
std::string FormatValue(const NumberSettings& n, ValueKind kind, Real x);
// Value of a text by its kind; a text that is not a number, or that overflows on conversion, is 0.
Real ParseValue(const NumberSettings& n, ValueKind kind, std::string_view text);
// The text typed into an input row checked against the row's range, both in the units shown:
// the value in the program's units, or the refusal's message (field name and accepted range).
FieldCheck CheckDesignInput(const NumberSettings& n, const DesignRow& row, std::string_view text, int language);

// Redraws the quick result view after each pass (when the help level is above 0); may be empty.
using QuickViewRefresh = std::function<void(CalcContext)>;

// The loop of a mode: fill the table, then pass by pass read the inputs, solve, calculate and
// show the online form until the user leaves it. The spring keeps the values of the last pass.
void RunDesignTable(CalcContext ws, DesignMode mode, const QuickViewRefresh& refresh = {});
void RecalculationTable(CalcContext ws, const QuickViewRefresh& refresh = {});
void DimensioningTable(CalcContext ws, const QuickViewRefresh& refresh = {});
void PreDimensioningTable(CalcContext ws, const QuickViewRefresh& refresh = {});

// One pass of a mode on the exchange area ws.interaction.online (rows and counts already set): clear the
// messages, read every input text into its field, solve and calculate (SolveDesign), fill the
// output rows and refill the input texts. A text that still shows its field's value is read as it
// stands (the mode works with the displayed precision); a changed text that is no number or lies
// outside its row's range is refused with a message box and its field keeps its value. Returns
// the first refused row, 0 when every text was taken.
int DesignPass(CalcContext ws, DesignMode mode);
// The exchange area's row texts from the fields: captions and units of the input rows (with
// their value texts when withValues), and the output rows. After a fatal calculation the output
// rows show no values: the fields still hold those of an earlier pass.
void FillInputRows(CalcContext ws, DesignMode mode, bool withValues);
void FillOutputRows(CalcContext ws, DesignMode mode);

}  // namespace velk
