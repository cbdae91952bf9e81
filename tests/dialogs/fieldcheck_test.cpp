// Typed numbers checked against their field's range: what is taken, what is refused, and the
// refusal's message in the user's language.
#include "dialogs/fieldcheck.h"

#include <gtest/gtest.h>

#include <string>

#include "dialogs/captions.h"

namespace velk::test {
namespace {

TEST(FieldCheck, TakesNumbersAndRefusesTheRest) {
  const NumberField t{"t", 0, 10000, "mm"};
  const NumberSettings n;
  const struct {
    const char* text;
    bool taken;
    long double value;
    bool outOfRange;  // refused as a number outside the range (else as no number)
  } cases[] = {
      {"1.5", true, 1.5L, false},    {"1,5", true, 1.5L, false},  // the decimal comma reads as the point
      {" 2 ", true, 2, false},       {"1e3", true, 1000, false}, {"0", true, 0, false},
      {"10000", true, 10000, false}, {"abc", false, 0, false},   {"", false, 0, false},
      {"   ", false, 0, false},      {"1,2,3", false, 0, false}, {"5mm", false, 0, false},
      {"nan", false, 0, false},      {"inf", false, 0, false},   {"-inf", false, 0, false},
      {"1e99999", false, 0, false},  // beyond any floating value: no number
      {"-3", false, 0, true},        {"1e300", false, 0, true},  {"10000.1", false, 0, true},
      {"-0.0001", false, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    const FieldCheck check = CheckNumberField(t, c.text, n, kLanguageGerman);
    ASSERT_EQ(check.value.has_value(), c.taken);
    if (c.taken) {
      EXPECT_NEAR(static_cast<double>(*check.value), static_cast<double>(c.value), 1e-12);
      EXPECT_TRUE(check.refusal.empty());
      continue;
    }
    EXPECT_EQ(check.refusal.rfind("t: \"", 0), 0u) << check.refusal;
    EXPECT_NE(check.refusal.find("0 bis 10000 mm"), std::string::npos) << check.refusal;
    EXPECT_EQ(check.refusal.find("keine Zahl") != std::string::npos, !c.outOfRange) << check.refusal;
  }
}

TEST(FieldCheck, MessageFollowsTheLanguage) {
  const NumberField theta{"T", -459.4L, 1832,
                          "\xF8"
                          "F"};  // code page 850 degree sign
  const NumberSettings n;
  EXPECT_EQ(CheckNumberField(theta, "warm", n, kLanguageNone).refusal,
            "T: \"warm\" ist keine Zahl. Erlaubt: -459.4 bis 1832 \xF8"
            "F");
  EXPECT_EQ(CheckNumberField(theta, "-500", n, kLanguageGerman).refusal,
            "T: \"-500\" liegt au\xE1"
            "erhalb des Bereichs -459.4 bis 1832 \xF8"
            "F");
  for (int language : {kLanguageEnglish, kLanguageFrench, kLanguageKorean}) {
    EXPECT_EQ(CheckNumberField(theta, "warm", n, language).refusal,
              "T: \"warm\" is not a number. Accepted: -459.4 to 1832 \xF8"
              "F");
    EXPECT_EQ(CheckNumberField(theta, "2000", n, language).refusal,
              "T: \"2000\" is outside the range -459.4 to 1832 \xF8"
              "F");
  }
  // A long text is quoted with its first 20 characters; the bounds follow the decimal comma setting.
  NumberSettings comma;
  comma.decimalComma = 2;
  const NumberField ratio{"a0/t", 0, 0.5L, ""};
  EXPECT_EQ(CheckNumberField(ratio, std::string(30, 'x'), comma, kLanguageEnglish).refusal,
            "a0/t: \"" + std::string(20, 'x') + "...\" is not a number. Accepted: 0 to 0,5");
}

}  // namespace
}  // namespace velk::test
