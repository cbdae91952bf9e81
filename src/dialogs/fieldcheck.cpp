// Typed numbers checked against their field's range, with the refusal's message.
#include "dialogs/fieldcheck.h"

#include <algorithm>
#include <cmath>

#include "base/codepage.h"
#include "dialogs/captions.h"
#include "dialogs/context.h"
#include "dialogs/dialogs.h"

namespace velk {

namespace {

// The typed text as the message quotes it: at most 20 characters.
std::string quoted(std::string_view text) {
  constexpr std::size_t kShown = 20;
  std::string t(text.substr(0, std::min(text.size(), kShown)));
  if (text.size() > kShown) t += "...";
  return "\"" + t + "\"";
}

std::string replaced(std::string s, std::string_view key, const std::string& value) {
  for (std::size_t at = s.find(key); at != std::string::npos; at = s.find(key, at + value.size()))
    s.replace(at, key.size(), value);
  return s;
}

}  // namespace

FieldCheck CheckNumberField(const NumberField& field, std::string_view text, const NumberSettings& n, int language) {
  Real v = 0;
  const bool number = tryParseReal(text, v) && std::isfinite(v);
  if (number && v >= field.lowest && v <= field.highest) return {v, {}};
  std::string message = oem(inputRefusalText(language, number ? InputRefusal::OutOfRange : InputRefusal::NotANumber));
  const std::string unit = field.unit.empty() ? std::string() : " " + field.unit;
  message = replaced(message, "{field}", field.name);
  message = replaced(message, "{text}", quoted(trim(text)));
  message = replaced(message, "{lowest}", fmtSig(n, field.lowest));
  message = replaced(message, "{highest}", fmtSig(n, field.highest) + unit);
  return {std::nullopt, message};
}

void RefuseInput(UiContext ws, const std::string& message) {
  const bool shown = ws.interaction.errorMessagesEnabled;
  ws.interaction.errorMessagesEnabled = true;
  ws.host.ui.beep();
  ShowError(ws, message);
  ws.interaction.errorMessagesEnabled = shown;
}

void RefuseInputs(UiContext ws, const std::vector<std::string>& messages) {
  if (messages.empty()) return;
  std::string text;
  for (const std::string& m : messages) text += (text.empty() ? "" : "\n") + m;
  RefuseInput(ws, text);
}

}  // namespace velk
