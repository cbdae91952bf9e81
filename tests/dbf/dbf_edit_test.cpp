// Table engine: what text a field takes (checkFieldText against what setFieldText stores), the
// range a number field shows, and deferred edits that reach the file only when committed.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "base/codepage.h"
#include "dbf/dbf.h"
#include "dbf/dbf_test_util.h"
#include "support/fixture.h"

namespace velk {
namespace {

using R = DbfRefusal;

struct CheckCase {
  DbfField field;
  const char* text;
  std::optional<DbfRefusal> refusal;
  const char* stored = nullptr;  // what the field holds after setFieldText, when the text fits
};

TEST(DbfCheckField, EveryTypeTakesOnlyWhatFitsAndStoresItAsChecked) {
  const DbfField c10{"NAME", 'C', 10, 0, 1};
  const DbfField e7{"E", 'N', 7, 0, 1};
  const DbfField rho{"RHO", 'N', 6, 2, 1};
  const DbfField f83{"F", 'F', 8, 3, 1};
  const DbfField n42{"K", 'N', 4, 2, 1};
  const DbfField logical{"OK", 'L', 1, 0, 1};
  const DbfField date{"DATUM", 'D', 8, 0, 1};
  const DbfField memo{"NOTIZ", 'M', 10, 0, 1};
  const CheckCase cases[] = {
      // Character: up to the length; trailing blanks do not count, leading ones do.
      {c10, "", std::nullopt, "          "},
      {c10, "Federstahl", std::nullopt, "Federstahl"},
      {c10, "Federstahl   ", std::nullopt, "Federstahl"},
      {c10, "Federstahl1", R::TooLong},
      {c10, " Federstahl", R::TooLong},
      // Integer field N7: seven places, a minus sign takes one.
      {e7, "206000", std::nullopt, " 206000"},
      {e7, "9999999", std::nullopt, "9999999"},
      {e7, "123456789", R::NumberTooWide},
      {e7, "-999999", std::nullopt, "-999999"},
      {e7, "-9999999", R::NumberTooWide},
      {e7, "9999999.4", std::nullopt, "9999999"},  // rounded to the field's decimals first
      {e7, "9999999.6", R::NumberTooWide},
      {e7, "  +42  ", std::nullopt, "     42"},
      {e7, "2.1e5", std::nullopt, " 210000"},
      {e7, "abc", R::NotANumber},
      {e7, "12a", R::NotANumber},
      {e7, "0x10", R::NotANumber},
      {e7, "inf", R::NotANumber},
      {e7, "nan", R::NotANumber},
      {e7, "1 000", R::NotANumber},
      {e7, "", std::nullopt, "       "},
      {e7, "   ", std::nullopt, "       "},
      // N6.2: "." or a lone "," as the decimal point, never a thousands separator.
      {rho, "7.85", std::nullopt, "  7.85"},
      {rho, "7,85", std::nullopt, "  7.85"},
      {rho, "1,234.5", R::NotANumber},
      {rho, "1.2.3", R::NotANumber},
      {rho, "1,2,3", R::NotANumber},
      {rho, "999.99", std::nullopt, "999.99"},
      {rho, "999.994", std::nullopt, "999.99"},
      {rho, "999.996", R::NumberTooWide},
      {rho, "1000", R::NumberTooWide},
      {rho, "-99.99", std::nullopt, "-99.99"},
      {rho, "-100", R::NumberTooWide},
      {rho, "-0.001", std::nullopt, "  0.00"},  // rounds to zero: no sign
      {rho, "-", R::NotANumber},
      {rho, ".", R::NotANumber},
      {f83, "-123.4567", std::nullopt, "-123.457"},
      {f83, "12345.5", R::NumberTooWide},
      // N4.2 has no room for a minus sign before "0.": only 0 to 9.99.
      {n42, "9.99", std::nullopt, "9.99"},
      {n42, "-0.5", R::NumberTooWide},
      // Logical: one letter as dBASE reads it.
      {logical, "T", std::nullopt, "T"},
      {logical, "y", std::nullopt, "T"},
      {logical, "J", std::nullopt, "T"},
      {logical, "f", std::nullopt, "F"},
      {logical, "N", std::nullopt, "F"},
      {logical, " ", std::nullopt, " "},
      {logical, "X", R::NotLogical},
      {logical, "?", R::NotLogical},
      {logical, "ja", R::NotLogical},
      // Date: YYYYMMDD of a day that exists.
      {date, "20240229", std::nullopt, "20240229"},
      {date, "20000229", std::nullopt, "20000229"},
      {date, "20230229", R::NotADate},
      {date, "19000229", R::NotADate},
      {date, "20241301", R::NotADate},
      {date, "20240100", R::NotADate},
      {date, "20240431", R::NotADate},
      {date, "2024013", R::NotADate},
      {date, "2024-01-31", R::NotADate},
      {date, "", std::nullopt, "        "},
      // Memo block numbers are never typed.
      {memo, "1", R::NotEditable},
      {memo, "", R::NotEditable},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(std::string(1, c.field.type) + std::to_string(c.field.length) + "." +
                 std::to_string(c.field.decimals) + " \"" + c.text + "\"");
    EXPECT_EQ(checkFieldText(c.field, c.text), c.refusal);
    if (c.field.type == 'M') continue;
    // The engine stores what the check accepted, and nothing wider.
    DbfTable t;
    const std::string image = test::dbfImage({{c.field.name, c.field.type, c.field.length, c.field.decimals}}, {});
    ASSERT_TRUE(t.openBytes(image, "t.dbf"));
    std::string rec = t.blankRecord();
    const bool fits = t.setFieldText(rec, 0, c.text);
    if (!c.refusal) {
      EXPECT_TRUE(fits);
      if (c.stored) {
        EXPECT_EQ(rec.substr(1), c.stored);
      }
    } else if (*c.refusal != R::NotLogical) {
      EXPECT_FALSE(fits);
    }
  }
}

TEST(DbfCheckField, NumberRangeFollowsLengthAndDecimals) {
  struct Case {
    DbfField field;
    double smallest, largest;
  } cases[] = {
      {{"E", 'N', 7, 0, 1}, -999999, 9999999},
      {{"RHO", 'N', 6, 2, 1}, -99.99, 999.99},
      {{"T0", 'N', 7, 3, 1}, -99.999, 999.999},
      {{"K", 'N', 4, 2, 1}, 0, 9.99},
      {{"X", 'N', 1, 0, 1}, 0, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field.name);
    double lo = 1, hi = -1;
    dbfNumberRange(c.field, lo, hi);
    EXPECT_NEAR(lo, c.smallest, 1e-9);
    EXPECT_NEAR(hi, c.largest, 1e-9);
    // The ends of the range fit, one step beyond them does not.
    const double step = std::pow(10.0, -c.field.decimals);
    EXPECT_FALSE(checkFieldText(c.field, std::to_string(hi)));
    EXPECT_TRUE(checkFieldText(c.field, std::to_string(hi + step)));
    if (lo < 0) {
      EXPECT_FALSE(checkFieldText(c.field, std::to_string(lo)));
      EXPECT_TRUE(checkFieldText(c.field, std::to_string(lo - step)));
    }
  }
}

class DbfDeferred : public ::testing::Test {
 protected:
  void SetUp() override {
    path = dir.file("mat.dbf");
    ASSERT_TRUE(DbfTable::create(path, test::sampleFields()));
    ASSERT_TRUE(table.open(path));
    ASSERT_TRUE(table.appendRecords({test::sampleRecord(table, "Stahl", 206000, true),
                                     test::sampleRecord(table, "Messing", 110000, false),
                                     test::sampleRecord(table, "Bronze", 115000, true)}));
    original = test::readFile(path);
  }

  // Every kind of change the browser makes: a cell, a deletion mark, an appended record, pack.
  void changeEverything() {
    std::string r(table.record(2));
    ASSERT_TRUE(table.setFieldText(r, 0, "Zink"));
    ASSERT_TRUE(table.writeRecord(2, r));
    ASSERT_TRUE(table.setDeleted(1, true));
    ASSERT_TRUE(table.append(test::sampleRecord(table, "Neu", 1, false)));
    ASSERT_TRUE(table.pack());
  }

  test::TempDir dir;
  std::string path, original;
  DbfTable table;
};

TEST_F(DbfDeferred, ChangesStayInMemoryUntilDiscardedOrCommitted) {
  table.beginEdits();
  EXPECT_FALSE(table.hasPendingEdits());
  changeEverything();
  EXPECT_TRUE(table.hasPendingEdits());
  // The table shows the changes, the file has none of them.
  EXPECT_EQ(table.recordCount(), 3u);
  EXPECT_EQ(table.fieldText(1, 0), "Zink");
  EXPECT_EQ(table.fieldText(3, 0), "Neu");
  EXPECT_EQ(test::readFile(path), original);

  ASSERT_TRUE(table.discardEdits());
  EXPECT_FALSE(table.editsDeferred());
  EXPECT_EQ(test::readFile(path), original);
  EXPECT_EQ(table.recordCount(), 3u);
  EXPECT_EQ(table.fieldText(1, 0), "Stahl");
  EXPECT_FALSE(table.isDeleted(1));

  table.beginEdits();
  changeEverything();
  ASSERT_TRUE(table.commitEdits());
  EXPECT_FALSE(table.editsDeferred());
  DbfTable again;
  ASSERT_TRUE(again.open(path, true));
  ASSERT_EQ(again.recordCount(), 3u);
  EXPECT_EQ(again.fieldText(1, 0), "Zink");
  EXPECT_EQ(again.fieldText(2, 0), "Bronze");
  EXPECT_EQ(again.fieldText(3, 0), "Neu");
  EXPECT_EQ(again.fieldText(3, 1), "1.0");
  const std::string committed = test::readFile(path);
  EXPECT_EQ(committed.size(), static_cast<std::size_t>(again.headerLength() + 3 * again.recordLength() + 1));
  EXPECT_EQ(committed.back(), '\x1A');

  // Writes after the commit go to the file at once again.
  ASSERT_TRUE(table.setDeleted(3, true));
  EXPECT_NE(test::readFile(path), committed);
}

TEST_F(DbfDeferred, NothingChangedWritesNothing) {
  table.beginEdits();
  ASSERT_TRUE(table.setDeleted(2, false));  // already valid: no change
  EXPECT_FALSE(table.hasPendingEdits());
  ASSERT_TRUE(table.commitEdits());
  EXPECT_EQ(test::readFile(path), original) << "not even the date of last update";
}

TEST_F(DbfDeferred, ACommitOverAnotherProgramsChangeIsRefused) {
  table.beginEdits();
  std::string r(table.record(1));
  ASSERT_TRUE(table.setFieldText(r, 0, "Zink"));
  ASSERT_TRUE(table.writeRecord(1, r));
  DbfTable other;
  ASSERT_TRUE(other.open(path));
  ASSERT_TRUE(other.append(test::sampleRecord(other, "Fremd", 2, true)));
  const std::string theirs = test::readFile(path);
  const DbfStatus st = table.commitEdits();
  EXPECT_FALSE(st);
  EXPECT_NE(st.message.find(oem("verändert")), std::string::npos);
  EXPECT_EQ(test::readFile(path), theirs);
  EXPECT_TRUE(table.hasPendingEdits()) << "the edits are kept for the caller to decide";
}

TEST_F(DbfDeferred, AReadOnlyTableRefusesDeferredChangesToo) {
  DbfTable ro;
  ASSERT_TRUE(ro.open(path, true));
  ro.beginEdits();
  EXPECT_FALSE(ro.setDeleted(1, true));
  EXPECT_FALSE(ro.append(test::sampleRecord(ro, "X", 1, true)));
  EXPECT_FALSE(ro.hasPendingEdits());
  EXPECT_TRUE(ro.commitEdits());
  EXPECT_EQ(test::readFile(path), original);
}

}  // namespace
}  // namespace velk
