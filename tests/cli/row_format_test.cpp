// tests/cli/row_format_test.cpp - RowFormat columns, fitting, header and its script members.
#include "cli/row_format.h"

#include "foundation/param/member_offset.h"
#include "foundation/value/ext_value.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Rows of text are built from an object's fields by a RowFormat. prepare turns a list such as
// name/4,strsiz/3 into columns, each a field index with a width and a truncate flag; format then
// reads those indexes from the object it is given, and header reads the field names of the class
// seen by prepare. The fixture supplies a Record bound to its class description, and the later
// tests drive the same steps with oversized input, through the script interface and with two
// independent formats.
struct Record {
  SString name;
  int32_t strsiz = 0;
  double fit = 0;
};

// The 4 in the first entry counts name, strsiz, fit and touch but not the null terminator, and the
// assertion below fails the build if they disagree. Column indexes follow this order: name is 0,
// strsiz 1, fit 2, touch 3.
constexpr ParamEntry recordTable[] = {
    {"Record", 1, 4, "Record", nullptr, 0, nullptr, nullptr, nullptr},
    {"name", 0, 0, "Name", "s", MEMBER_OFFSET(Record, name), nullptr, nullptr, nullptr},
    {"strsiz", 0, 0, "Length", "d", MEMBER_OFFSET(Record, strsiz), nullptr, nullptr, nullptr},
    {"fit", 0, 0, "Fitness", "f", MEMBER_OFFSET(Record, fit), nullptr, nullptr, nullptr},
    {"touch", 0, 0, "Touch", "p()", 0, nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(recordTable));

// One field only, at the same offset as in Record, so a Record can back a Pair object while
// indexes 1 and 2 lie outside this table.
constexpr ParamEntry pairTable[] = {
    {"Pair", 1, 1, "Pair", nullptr, 0, nullptr, nullptr, nullptr},
    {"name", 0, 0, "Pair name", "s", MEMBER_OFFSET(Record, name), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(pairTable));

// Objects the way scripts hold them: a record bound to the shared class description.
class Rows : public ::testing::Test {
 protected:
  // The object is made from the addresses of the record and the class description, so both must
  // outlive its use.
  ExtObject object(Record& r) { return ExtObject(ExtObject::FlagBoundObject, &r, &recordClass); }
  // A new RowFormat for each call keeps columns of one case out of the next.
  std::string row(const char* columns, Record& r) {
    RowFormat f;
    f.prepare(object(r), SString(columns));
    return f.format(object(r)).c_str();
  }

  Param recordClass{recordTable};
  Record abc{SString("Abc"), 12, 0.5};
};

TEST_F(Rows, ColumnsAreFittedToTheirWidths) {
  struct Case {
    const char* columns;
    std::string row;
  };
  // A positive width pads and cuts; a negative one is a minimum that pads but never cuts. So
  // name/2 gives Ab, name/-2 gives Abc and name/-5 gives Abc with two spaces. One separator stands
  // between columns even when a column is empty.
  const Case cases[] = {
      {"name/20,strsiz/5", "Abc" + std::string(17, ' ') + " 12   "},
      {"name/2", "Ab"},
      {"name/-2", "Abc"},
      {"name/3", "Abc"},
      {"name/-5", "Abc  "},
      {"name,strsiz/2", " 12"},         // no width: an empty column
      {"name/x", ""},                   // no number: width 0
      {"fit/4,missing/3,strsiz/-1", "0.5  12"},  // unknown names are skipped
      {"touch/3,name/3", "    Abc"},    // a procedure has no value
      {"nam/3,names/3,/3", ""},         // the whole name must match
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(row(c.columns, abc), c.row) << c.columns;
}

TEST_F(Rows, FillCharacterAndSeparator) {
  RowFormat f;
  f.prepare(object(abc), SString("name/5,strsiz/4"));
  // Only the first character of the string pads: Abc at width 5 gets two dots, not a dot and a
  // comma.
  f.fillCharacter = ".,";
  EXPECT_EQ(std::string(f.format(object(abc)).c_str()), "Abc.. 12..");
  f.fieldSeparator = "";
  EXPECT_EQ(std::string(f.format(object(abc)).c_str()), "Abc..12..");
  f.fieldSeparator = "|";
  EXPECT_EQ(std::string(f.format(object(abc)).c_str()), "Abc..|12..");
  f.clear();
  EXPECT_EQ(std::string(f.format(object(abc)).c_str()), "");
  EXPECT_EQ(f.fieldSeparator, SString("|")) << "clear keeps the separator";
}

TEST_F(Rows, HeaderUsesTheFieldNamesOfThePreparedClass) {
  RowFormat f;
  EXPECT_EQ(f.header(), SString()) << "no prepare yet";
  // The column exists, but without a prepared class there is no field name to show for it.
  f.addColumn(0, 4);
  EXPECT_EQ(f.header(), SString());
  f.clear();
  f.prepare(object(abc), SString("name/6,fit/4"));
  // Names are fitted like values: Name is padded to 6, then comes the separator, and Fitness is
  // cut to 4.
  EXPECT_EQ(f.header(), SString("Name   Fitn"));
  f.addColumn(1, -3);
  f.addColumn(99, 2);  // beyond the class's table: an empty value
  f.addColumn(-1, 5);  // a negative index gives nothing, not even padding
  // The four spaces after Length are a separator, the two padding bytes of column 99 and the
  // separator before column -1.
  EXPECT_EQ(f.header(), SString("Name   Fitn Length    "));
}

TEST_F(Rows, FieldsComeFromTheFormattedObjectsOwnClassAndNeverFromOutsideIt) {
  LogCapture log;
  RowFormat f;
  // Columns keep indexes, not names: these become 1, 2 and 0. Only index 0 exists in Pair as well,
  // so its name still fills the last column.
  f.prepare(object(abc), SString("strsiz/3,fit/3,name/4"));
  Param pairClass(pairTable);
  Record pair{SString("P"), 0, 0};
  // A Pair has only field 0: the Record columns 1 and 2 give empty values.
  EXPECT_EQ(std::string(f.format(ExtObject(ExtObject::FlagBoundObject, &pair, &pairClass)).c_str()), std::string(8, ' ') + "P   ");
  EXPECT_EQ(f.format(ExtObject()), SString()) << "not an object";
  EXPECT_EQ(log.entries().size(), 0u) << log.text();
  // The index is accepted as it is, since it is checked only when a row or header is built; the
  // width is clamped at once.
  f.addColumn(INT32_MAX, INT32_MIN + 1);
  EXPECT_EQ(f.getColumns().back().width, RowFormat::MAX_WIDTH);
  // INT32_MIN has no positive counterpart in 32 bits, so it must be clamped without a plain
  // negation. The sign still counts: truncate stays false.
  f.addColumn(1, INT32_MIN);
  EXPECT_EQ(f.getColumns().back().width, RowFormat::MAX_WIDTH);
  EXPECT_FALSE(f.getColumns().back().truncate);
  EXPECT_EQ(log.entries().size(), 2u) << log.text();
  EXPECT_TRUE(log.has("RowFormat", "addColumn", LOG_WARN, "column width -2147483648 beyond the limit of 10000; clamped"))
      << log.text();
}

// Widths, the count of columns and the row's length come from scripts: each
// is bounded, with one message however far past its limit it was.
TEST_F(Rows, SizesFromScriptsAreBoundedWithOneMessageEach) {
  struct Case {
    const char* columns;
    int32_t width;
    bool truncate;
    bool clamped;
  };
  // The 20-digit width does not fit in 32 bits and still ends at the limit instead of wrapping.
  // 10000 is the limit itself, so it passes without a message.
  const Case cases[] = {
      {"name/2000000000", RowFormat::MAX_WIDTH, true, true},
      {"name/-2147483648", RowFormat::MAX_WIDTH, false, true},
      {"name/99999999999999999999", RowFormat::MAX_WIDTH, true, true},
      {"name/-10001", RowFormat::MAX_WIDTH, false, true},
      {"name/10000", 10000, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns);
    // A capture for each case, so the entry count below covers this case alone.
    LogCapture log;
    RowFormat f;
    f.prepare(object(abc), SString(c.columns));
    ASSERT_EQ(f.getColumns().size(), 1u);
    EXPECT_EQ(f.getColumns()[0].width, c.width);
    EXPECT_EQ(f.getColumns()[0].truncate, c.truncate);
    EXPECT_EQ(std::string(f.format(object(abc)).c_str()), "Abc" + std::string(c.width - 3, ' '));
    EXPECT_EQ(log.entries().size(), c.clamped ? 1u : 0u) << log.text();
    EXPECT_EQ(log.has("RowFormat", "prepare", LOG_WARN, "1 column width(s) beyond the limit of 10000; clamped"), c.clamped)
        << log.text();
  }
  LogCapture log;
  RowFormat f;
  std::string many;
  // 1500 columns are asked for, and each width is past the limit.
  for (int i = 0; i < RowFormat::MAX_COLUMNS + 500; i++) many += "name/-1000000,";
  f.prepare(object(abc), SString(many.c_str()));
  EXPECT_EQ(f.getColumns().size(), (size_t)RowFormat::MAX_COLUMNS);
  EXPECT_FALSE(f.addColumn(0, 1));
  EXPECT_EQ(f.getColumns().size(), (size_t)RowFormat::MAX_COLUMNS);
  EXPECT_TRUE(log.has("RowFormat", "prepare", LOG_ERROR, "1000 columns (the limit) reached")) << log.text();
  // The count is 1000, not 1500: only columns that were accepted are reported as clamped.
  EXPECT_TRUE(log.has("RowFormat", "prepare", LOG_WARN, "1000 column width(s)")) << log.text();
  EXPECT_TRUE(log.has("RowFormat", "addColumn", LOG_ERROR, "column refused")) << log.text();
  // Two messages from prepare and one from the refused addColumn, however many columns were
  // dropped.
  EXPECT_EQ(log.entries().size(), 3u) << log.text();
  // 1000 columns of 10000 bytes and a separator of 10000: 20 MB, cut at the row's limit.
  f.fieldSeparator = SString(std::string(10000, '|').c_str());
  SString row = f.format(object(abc));
  // 1000 columns and 999 separators of 10000 bytes would make 19990000, above the limit of
  // 16777216.
  EXPECT_EQ(row.len(), RowFormat::MAX_ROW_BYTES);
  EXPECT_EQ(log.entries().size(), 4u) << log.text();
  EXPECT_TRUE(log.has("RowFormat", "format", LOG_ERROR, "row longer than 16777216 bytes; cut there")) << log.text();
}

TEST_F(Rows, ScriptMembers) {
  RowFormat f;
  Param& p = f.getParam();
  EXPECT_STREQ(p.getName(), "RowFormat");
  ExtValue args[2], result;
  // Script arguments are stored last first: the object is the first argument of prepare and sits
  // in args[1], the column list in args[0].
  args[1].setObject(object(abc));
  args[0].setString(SString("name/4,strsiz/3"));
  p.call(p.findId("prepare"), args, &result);
  ExtValue one[1];
  one[0].setObject(object(abc));
  p.call(p.findId("format"), one, &result);
  EXPECT_EQ(result.getString(), SString("Abc  12 "));
  EXPECT_EQ(p.getStringById("header"), SString("Name Len"));
  // The result is a set of flags, so the read-only bit is masked out before the comparison.
  EXPECT_EQ(p.setStringById("header", SString("x")) & PSET_READONLY, PSET_READONLY);
  p.setStringById("fieldsep", SString("|"));
  p.setStringById("fillchar", SString("_"));
  p.call(p.findId("format"), one, &result);
  EXPECT_EQ(result.getString(), SString("Abc_|12_"));
  // Field 2 is fit, and width 2 cuts 0.5 to 0. with its point; both arguments are equal, so their
  // order does not show here.
  args[1].setInt(2);
  args[0].setInt(2);
  p.call(p.findId("addColumn"), args, &result);
  p.call(p.findId("format"), one, &result);
  EXPECT_EQ(result.getString(), SString("Abc_|12_|0."));
  p.call(p.findId("clear"), args, &result);
  EXPECT_EQ(p.getStringById("header"), SString());
}

TEST(RowFormats, EachOwnerHasItsOwnColumns) {
  Param recordClass(recordTable);
  Record r{SString("Abc"), 1, 2};
  ExtObject o(ExtObject::FlagBoundObject, &r, &recordClass);
  RowFormat console, client;
  console.prepare(o, SString("name/4"));
  client.prepare(o, SString("strsiz/2,name/1"));
  client.fieldSeparator = ":";
  EXPECT_EQ(console.format(o), SString("Abc "));
  EXPECT_EQ(client.format(o), SString("1 :A"));
  // Clearing one format must leave the other's columns alone, whether the header is read directly
  // or through its Param.
  client.clear();
  EXPECT_EQ(console.header(), SString("Name"));
  EXPECT_EQ(console.getParam().getStringById("header"), SString("Name"));
}

}  // namespace
