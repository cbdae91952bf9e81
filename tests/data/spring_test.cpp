// Start values and the text rules of the spring record.
#include "data/spring.h"

#include "support/fixture.h"

namespace velk::test {
namespace {

TEST(Spring, ResetRestoresStartValuesButKeepsWorkingState) {
  Spring s;
  s.b = 1;
  s.crossSection = 2;
  s.kugelstrahlen = 'J';
  s.kb = 3;
  s.sigmaq1 = 500;
  s.fileName = "x";
  s.dataDir = "/d";
  resetToStartValues(s);
  EXPECT_EQ(s.b, 20);
  EXPECT_EQ(s.crossSection, 1);
  EXPECT_EQ(s.kugelstrahlen, 'N');
  EXPECT_EQ(s.kb, 1);
  EXPECT_EQ(s.sigmaq1, 0);
  EXPECT_EQ(s.matNoRound, 3);
  EXPECT_EQ(s.rho, 7.85L);
  EXPECT_EQ(s.fileName, "x");
  EXPECT_EQ(s.dataDir, "/d");
}

// The footer names the file once: a name from the command line keeps its extension, a name from
// the file dialogs is bare and gets the spring's extension.
TEST(Spring, FileShownNamesTheExtensionOnce) {
  struct Row {
    const char *dir, *name, *ext, *shown;
  } rows[] = {
      {"", "", "vlk", ""},
      {"/d", "uhrfeder", "vlk", "/d/uhrfeder.vlk"},
      {"", "share/examples/uhrfeder.vlk", "vlk", "share/examples/uhrfeder.vlk"},
      {"", "/abs/UHR.VLK", "vlk", "/abs/UHR.VLK"},
      {"/d/", "feder.v2", "vlk", "/d/feder.v2.vlk"},
      {"/d", "vlk", "vlk", "/d/vlk.vlk"},
  };
  for (const Row& r : rows) {
    Spring s;
    s.dataDir = r.dir;
    s.fileName = r.name;
    s.fileExt = r.ext;
    EXPECT_EQ(springFileShown(s), r.shown) << r.name;
  }
}

TEST(Spring, TextDialogStoreRulesAndBothTitleForms) {
  Spring s;
  SpringTexts t{std::string(30, 'N'), std::string(40, 'Z'), "4711-0815-ABCDEFGHIJ", "b1", "b2"};
  storeSpringTexts(s, t);
  EXPECT_EQ(s.zeichname.size(), 25u);
  EXPECT_EQ(s.zeichname2.size(), 30u);
  EXPECT_EQ(s.zeichnr, "4711-0815-ABCDEFGH");
  EXPECT_TRUE(s.modified);
  EXPECT_EQ(s.titleLine, std::string(25, 'N') + "  Zeichn.Nr.: 4711-0815-ABCDEFGH");
  EXPECT_EQ(titleLineFromCalculation(s), std::string(25, 'N') + "   Zeichn.Nr.: 4711-0815-ABCDEFGH");
  EXPECT_LE(titleLineFromCalculation(s).size(), 65u);
}

}  // namespace
}  // namespace velk::test
