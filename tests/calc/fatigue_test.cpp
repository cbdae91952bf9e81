// Fatigue evaluation: the permissible stroke on both branches of the Goodman line, fatigue ratio and
// load cycles, the static case, missing or unusable fatigue data, and the plausibility stops.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "calc/calc_fixture.h"

namespace velk::test {
namespace {

constexpr Real kUnchanged = -4242;

class Fatigue : public SessionTest {
 protected:
  Fatigue() {
    // Fatigue values at t = tG (lg = 0): sigma o 1000, sigma h0 500, m 0.5, so su = 1000.
    ws.doc.materials.strip = testStrip();
    ws.doc.materials.strip.plain = {1000, 100, 500, 50, 0.5L};
    Spring& s = ws.doc.spring;
    s.crossSection = 1;
    s.t = 1;
    s.statdyn = 2;
    s.matSource = 0;
    s.strokePerm = s.fatigueRatio = s.cyclesN = s.cyclesMin = s.cyclesMax = kUnchanged;
  }
  // Bending stresses as the calculation leaves them (kb = 1): lower q1, upper q2.
  void stresses(Real q1, Real q2) {
    Spring& s = ws.doc.spring;
    s.sigma1 = s.sigmaq1 = q1;
    s.sigma2 = s.sigmaq2 = q2;
    s.sigmah = q2 - q1;
  }
  std::vector<std::string> messages() const { return messageTexts(ws.doc.messages); }
};

TEST_F(Fatigue, StrokeAtThePermissibleStrokeLastsTenMillionCycles) {
  // sq1 = 0.8 * 500 = 400 < su: 500 + 0.5 * 400 - 400 = 300; stroke 0.8 * 375 = 300.
  stresses(500, 875);
  FatigueEvaluation(ws);
  const Spring& s = ws.doc.spring;
  EXPECT_NEAR(static_cast<double>(s.strokePerm), 300, 1e-12);
  EXPECT_NEAR(static_cast<double>(s.fatigueRatio), 1, 1e-15);
  EXPECT_NEAR(static_cast<double>(s.cyclesN / 1e7L), 1, 1e-13);
  // With +-5 %: 10^(11 - 4 * 515 / 500) and 10^(11 - 4 * 485 / 500).
  EXPECT_NEAR(static_cast<double>(s.cyclesMin / std::pow(10.0L, 6.88L)), 1, 1e-13);
  EXPECT_NEAR(static_cast<double>(s.cyclesMax / std::pow(10.0L, 7.12L)), 1, 1e-13);
  EXPECT_LT(s.cyclesMin, s.cyclesN);
  EXPECT_LT(s.cyclesN, s.cyclesMax);
  EXPECT_EQ(messages(), std::vector<std::string>{});
  EXPECT_FALSE(ws.doc.messages.fatal);
}

TEST_F(Fatigue, BothBranchesOfTheGoodmanLine) {
  ws.doc.materials.strip.plain = {1000, 0, 600, 0, 0.5L};  // su = (1000 - 600) / 0.5 = 800
  const struct {
    const char* name;
    Real q1, q2, strokePerm;
    std::vector<std::string> messages;
  } rows[] = {
      {"rising line", 500, 750, 400, {}},         // sq1 400: 600 + 0.5 * 400 - 400
      {"at su both agree", 1000, 1250, 200, {}},  // sq1 800: 1000 - 800 = 600 + 400 - 800
      {"capped", 1125, 1250, 100, {}},            // sq1 900: 1000 - 900
      {"upper above sigma o", 1125, 1375, 100, {"Fehler : sigmak2 > sigmao !"}},  // sq2 1100 > 1000
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    ClearCalcMessages(ws.doc.messages);
    stresses(r.q1, r.q2);
    FatigueEvaluation(ws);
    EXPECT_NEAR(static_cast<double>(ws.doc.spring.strokePerm), static_cast<double>(r.strokePerm), 1e-10);
    EXPECT_EQ(messages(), r.messages);
    EXPECT_LT(ws.doc.spring.cyclesMin, ws.doc.spring.cyclesN);
    EXPECT_LT(ws.doc.spring.cyclesN, ws.doc.spring.cyclesMax);
  }
}

TEST_F(Fatigue, StaticLoadHasRatioTenAndNoCycles) {
  ws.doc.spring.statdyn = 1;
  stresses(1125, 1375);  // sq2 1100 > sigma o: an error only under dynamic load
  FatigueEvaluation(ws);
  EXPECT_EQ(ws.doc.spring.fatigueRatio, 10);
  EXPECT_EQ(ws.doc.spring.cyclesN, 0);
  EXPECT_EQ(ws.doc.spring.cyclesMin, 0);
  EXPECT_EQ(ws.doc.spring.cyclesMax, 0);
  // Still evaluated, sighz reports it: sq1 900 < su 1000, so 500 + 0.5 * 900 - 900.
  EXPECT_NEAR(static_cast<double>(ws.doc.spring.strokePerm), 50, 1e-10);
  EXPECT_EQ(messages(), std::vector<std::string>{});
}

TEST_F(Fatigue, MissingOrUnusableFatigueData) {
  const struct {
    const char* name;
    std::function<void(Session&)> setup;
    Real strokePerm;
    std::vector<std::string> messages;
    bool ratioAndCyclesWritten;
  } rows[] = {
      {"no fatigue values, dynamic",
       [](Session& w) { w.doc.materials.strip.tG = 0; },
       0,
       {"Warnung: kein Goodman-Diagramm"},
       true},
      {"no fatigue values, static",
       [](Session& w) { w.doc.materials.strip.tG = 0, w.doc.spring.statdyn = 1; },
       0,
       {},
       true},
      {"strip slope 0", [](Session& w) { w.doc.materials.strip.plain.m = 0; }, 0, {"Fehler : velkwst Goodman"}, false},
      {"wire slope 0",
       [](Session& w) {
         w.doc.materials.wire = testWire();
         w.doc.materials.wire.plain.m = 0;
         w.doc.spring.crossSection = 2;
       },
       0,
       {"Fehler : TALMWST Goodman"},
       false},
      {"wire just entered",
       [](Session& w) {
         w.doc.materials.wire = testWire();
         w.doc.spring.crossSection = 2;
         w.doc.spring.matSource = 11;
       },
       0,
       {},
       true},
      {"wire of unknown source",
       [](Session& w) {
         w.doc.materials.wire = testWire();
         w.doc.spring.crossSection = 2;
         w.doc.spring.matSource = 1;
       },
       0,
       {},
       true},
      {"wire from the table",
       [](Session& w) {
         w.doc.materials.wire = testWire();  // 450 + 0.4 * 400 - 400 at d = dG
         w.doc.spring.crossSection = 2;
       },
       210,
       {},
       true},
      {"only shot-peened values",
       [](Session& w) { w.doc.materials.strip.plain = {}; },
       300,
       {"Warnung: approx.Goodman"},
       true},  // sigma h0 = 5/6 * 600 = 500, su = (1100 - 500) / 0.5
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    Session w(ui);
    w.doc.materials.strip = ws.doc.materials.strip;
    w.doc.spring = ws.doc.spring;
    r.setup(w);
    w.doc.spring.sigma1 = w.doc.spring.sigmaq1 = 500;
    w.doc.spring.sigma2 = w.doc.spring.sigmaq2 = 875;
    w.doc.spring.sigmah = 375;
    FatigueEvaluation(w);
    EXPECT_NEAR(static_cast<double>(w.doc.spring.strokePerm), static_cast<double>(r.strokePerm), 1e-10);
    EXPECT_EQ(messageTexts(w.doc.messages), r.messages);
    EXPECT_FALSE(w.doc.messages.fatal);
    EXPECT_EQ(w.doc.spring.fatigueRatio != kUnchanged, r.ratioAndCyclesWritten);
    EXPECT_EQ(w.doc.spring.cyclesN != kUnchanged, r.ratioAndCyclesWritten);
    if (r.strokePerm == 0 && r.ratioAndCyclesWritten) {
      EXPECT_EQ(w.doc.spring.cyclesN, 0);
    }
  }
}

TEST_F(Fatigue, PlausibilityStopsAreFatalAndKeepRatioAndCycles) {
  const std::string invalidInput = u8(InvalidInputMessage());
  const std::string invalidResult = u8(InvalidResultMessage());
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  const struct {
    const char* name;
    std::function<void(Spring&)> change;
    std::string message;
    bool strokePermWritten;
  } rows[] = {
      {"sigma2 = 0", [](Spring& s) { s.sigma2 = 0; }, "Fehler : sigma2=0 !", true},
      {"sigmaq2 = 0", [](Spring& s) { s.sigmaq2 = 0; }, "Fehler : sigmak2=0 !", true},
      {"sigmah = 0", [](Spring& s) { s.sigmah = 0; }, "Fehler : sigmakh=0 !", true},
      {"stress NaN", [nan](Spring& s) { s.sigmaq1 = nan; }, invalidInput, false},
      // The ratio strokePerm / sh overflows the extended range.
      {"stroke subnormal", [](Spring& s) { s.sigmah = 1e-4940L; }, invalidResult, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    Session w(ui);
    w.doc.materials.strip = ws.doc.materials.strip;
    w.doc.spring = ws.doc.spring;
    w.doc.spring.sigma1 = w.doc.spring.sigmaq1 = 500;
    w.doc.spring.sigma2 = w.doc.spring.sigmaq2 = 875;
    w.doc.spring.sigmah = 375;
    r.change(w.doc.spring);
    FatigueEvaluation(w);
    EXPECT_EQ(messageTexts(w.doc.messages), std::vector<std::string>{r.message});
    EXPECT_TRUE(w.doc.messages.fatal);
    EXPECT_EQ(w.doc.spring.strokePerm != kUnchanged, r.strokePermWritten);
    EXPECT_EQ(w.doc.spring.fatigueRatio, kUnchanged);
    EXPECT_EQ(w.doc.spring.cyclesN, kUnchanged);
    EXPECT_EQ(w.doc.spring.cyclesMin, kUnchanged);
    EXPECT_EQ(w.doc.spring.cyclesMax, kUnchanged);
  }
}

TEST_F(Fatigue, CycleEstimateLimits) {
  const struct {
    const char* name;
    FatigueValues plain;
    Real q1, q2;
    Real cyclesN;  // -1: the evaluation stops as fatal, the cycles keep their values
  } rows[] = {
      {"ratio below 0.001", {1000, 0, 500, 0, 0.5L}, 1249.875L, 1499.875L, 0},  // strokePerm 0.1, stroke 200
      {"negative lower stress", {1000, 0, 500, 0, 0.5L}, -100, 200, 0},
      {"sigma h0 not positive", {1000, 0, -5, 0, 0.5L}, 100, 200, 0},
      // strokePerm 3000 against a stroke of 1 with sigma h0 1: 10^11999 is beyond the power limit
      // and far beyond the sane count of cycles (1e30): no report may print it.
      {"beyond the power limit", {100000, 0, 1, 0, 3000}, 1.25L, 2.5L, -1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    ws.doc.materials.strip.plain = r.plain;
    ClearCalcMessages(ws.doc.messages);
    stresses(r.q1, r.q2);
    ws.doc.spring.cyclesN = ws.doc.spring.cyclesMin = ws.doc.spring.cyclesMax = -7;
    FatigueEvaluation(ws);
    const Real expected = r.cyclesN < 0 ? -7 : r.cyclesN;
    EXPECT_EQ(ws.doc.spring.cyclesN, expected);
    EXPECT_EQ(ws.doc.spring.cyclesMin, expected);
    EXPECT_EQ(ws.doc.spring.cyclesMax, expected);
    EXPECT_EQ(ws.doc.messages.fatal, r.cyclesN < 0);
    if (r.cyclesN < 0) {
      EXPECT_EQ(messageTexts(ws.doc.messages).back(), u8(InvalidResultMessage()));
    }
  }
}

TEST_F(Fatigue, CalculationScalesThePermissibleStrokeBackToBending) {
  stripExample(ws);
  ws.doc.materials.strip.tG = 0;
  CalculateSpring(ws);
  EXPECT_EQ(ws.doc.spring.strokePerm, 0);
  EXPECT_EQ(ws.doc.spring.sighz, 0);
  EXPECT_EQ(messageTexts(ws.doc.messages),
            (std::vector<std::string>{"Warnung: kein Goodman-Diagramm", "Warnung: Sig.c>Sig.zul !"}));
}

}  // namespace
}  // namespace velk::test
