// tests/foundation/param/param_interface_test.cpp - tests of ParamInterface, the abstract access to an object's fields and procedures.
#include "foundation/param/param_interface.h"

#include "foundation/log/log.h"
#include "foundation/param/param.h"
#include "foundation/process_hooks.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <cstddef>
#include <cstring>

namespace {

// Checks ParamInterface in two parts: static functions that read type texts such as "d 0 10 5",
// and access to a real object through a Param. A type text starts with a letter for the kind,
// followed by optional minimum, maximum and default, and then names or help after '~'. The second
// part uses the FieldsParam fixture, whose table maps field indexes to members of Fields. Its
// tests write through the Param and then look at the struct, the returned PSET flags and the log.
TEST(ParamTypeString, Describe) {
  struct Case {
    const char* type;
    const char* text;
  };
  const Case cases[] = {
      {"d 0 10 5", "integer 0..10 (default 5)"},
      {"d 0 -1", "integer"},
      {"d", "integer"},
      {"dc 1 3", "integer 1..3"},
      {"f 0 -1 0", "float (default 0)"},
      {"f -1.5 1.5", "float -1.5..1.5"},
      {"s", "string"},
      {"s 0 10 abc ~help", "string, max 10 chars (default \"abc\")"},
      {"s 1 0", "string (default \"\")"},
      {"oGeno", "object of class Geno"},
      {"o", "object"},
      {"p d(d)", "function"},
      {"x", "untyped value"},
      {"q", "unknown type"},
  };
  for (const Case& c : cases) EXPECT_EQ(ParamInterface::describeType(c.type), c.text) << c.type;
}

TEST(ParamTypeString, Validity) {
  struct Case {
    const char* type;
    bool valid;
  };
  // In the number types a maximum below the minimum is refused when it is positive ("d 5 1") but
  // accepted when negative ("d 5 -1"), which describes a field without a range. A minimum alone is
  // refused. Strings differ: their second number is a length, and "s 1 -3" is invalid.
  const Case cases[] = {
      {"d 5 1", false}, {"d 5 -1", true}, {"d 0 -1", true}, {"d 1", false}, {"d", true},
      {"d 0 10 5", true}, {"f 2 1", false}, {"f 0 -5", true}, {"f 2 -1", true}, {"f 1.5", false},
      {"s 2", false},   {"s 1 -3", false}, {"s 1 5 x", true}, {"s -1", false}, {"oGeno", true},
      {"x", true},      {"p()", true},     {"", false},       {"z", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ParamInterface::isValidTypeDescription(c.type), c.valid) << c.type;
  EXPECT_FALSE(ParamInterface::isValidTypeDescription(nullptr));
}

TEST(ParamTypeString, MinMaxCounts) {
  // The start value 7 shows which outputs a call writes. "d 1 ~a~b" holds one number, so min
  // becomes 1 and max stays 7.
  int32_t min = 7, max = 7, def = 7;
  EXPECT_EQ(ParamInterface::getMinMaxIntFromTypeDef("d", min, max, def), -1);
  EXPECT_EQ(ParamInterface::getMinMaxIntFromTypeDef("d 1 ~a~b", min, max, def), 1);
  EXPECT_EQ(min, 1);
  EXPECT_EQ(max, 7);
  // Beyond the int range saturates instead of overflowing.
  EXPECT_EQ(ParamInterface::getMinMaxIntFromTypeDef("d 0 99999999999", min, max, def), 2);
  EXPECT_EQ(max, INT32_MAX);
  int32_t multiline = 9, maxLength = 9;
  // The old text must go even though "s 1" has no default: unlike the numeric outputs, the default
  // string is cleared when it is absent.
  SString text("old");
  EXPECT_EQ(ParamInterface::getMinMaxStringFromTypeDef("s 1", multiline, maxLength, text), 1);
  EXPECT_EQ(text, "");
  // The default text counts as the third value. It ends at '~' and loses its surrounding spaces,
  // but keeps the one inside.
  EXPECT_EQ(ParamInterface::getMinMaxStringFromTypeDef("s 0 5  some text  ~Help", multiline, maxLength, text), 3);
  EXPECT_EQ(text, "some text");
  EXPECT_EQ(maxLength, 5);
}

// Ranges are remembered per text: a text rewritten at the same address is read
// anew, and a second read gives the same numbers and leaves unread outputs alone.
TEST(ParamTypeString, RangesOfATextRewrittenInPlace) {
  char type[32] = "f 0 10 5";
  for (int pass = 0; pass < 2; pass++) {
    // The outputs are reset in each pass, so the second read has to deliver the numbers again
    // itself.
    double min = -1, max = -1, def = -1;
    EXPECT_EQ(ParamInterface::getMinMaxDoubleFromTypeDef(type, min, max, def), 3);
    EXPECT_EQ(max, 10);
    EXPECT_EQ(def, 5);
  }
  // The new text has one number fewer. A default left at -1 proves that the 5 remembered from the
  // earlier text does not leak through.
  strcpy(type, "f 2 3");
  double min = -1, max = -1, def = -1;
  EXPECT_EQ(ParamInterface::getMinMaxDoubleFromTypeDef(type, min, max, def), 2);
  EXPECT_EQ(min, 2);
  EXPECT_EQ(max, 3);
  EXPECT_EQ(def, -1);
  // The same address now holds an integer type, so numbers remembered for the double reader must
  // not answer the integer one.
  strcpy(type, "d 4 8 6");
  int32_t low = 0, high = 0, start = 0;
  EXPECT_EQ(ParamInterface::getMinMaxIntFromTypeDef(type, low, high, start), 3);
  EXPECT_EQ(start, 6);
  // A bare letter has no numbers, and a range written over it later is read.
  struct Rewrite {
    const char* text;
    int found;
    int32_t min;
  };
  // Texts with and without numbers alternate, so each read follows one of the other sort. A min of
  // 99 means the output was not touched.
  const Rewrite rewrites[] = {{"d", -1, 99}, {"d 1 2", 2, 1}, {"", -1, 99}, {"d -3 3 1", 3, -3}, {" ", -1, 99}};
  for (const Rewrite& rewrite : rewrites) {
    strcpy(type, rewrite.text);
    low = high = start = 99;
    EXPECT_EQ(ParamInterface::getMinMaxIntFromTypeDef(type, low, high, start), rewrite.found) << rewrite.text;
    EXPECT_EQ(low, rewrite.min) << rewrite.text;
  }
}

// The table below reaches these members by offsetof, so a member's C++ type must fit the type
// letter of its row. The id "widths" extends "width" to test lookups by length.
struct Fields {
  int32_t width = 0;
  int32_t mode = 0;
  double scale = 0;
  SString label;
  ExtValue any;
  ExtObject object;
  int32_t widths = 0;
};

// Tests address fields by number, counted from the row after the header: width 0, mode 1, scale 2,
// label 3, any 4, object 5, widths 6, go 7. A row inserted in the middle shifts these numbers, and
// the header's 8 has to follow the number of rows.
const ParamEntry fieldsTable[] = {
    {"Fields", 1, 8, "Fields", nullptr, 0, nullptr, nullptr, nullptr},
    {"width", 0, 0, "Width", "d 0 10 7", offsetof(Fields, width), nullptr, nullptr, nullptr},
    {"mode", 0, 0, "mode", "d 0 2 ~Off~On~Waiting for stabilization", offsetof(Fields, mode), nullptr, nullptr, nullptr},
    {"scale", 0, 0, "scale", "f 0 100 1.5", offsetof(Fields, scale), nullptr, nullptr, nullptr},
    {"label", 0, 0, "label", "s 0 0 unnamed", offsetof(Fields, label), nullptr, nullptr, nullptr},
    {"any", 0, 0, "any", "x", offsetof(Fields, any), nullptr, nullptr, nullptr},
    {"object", 0, 0, "object", "o", offsetof(Fields, object), nullptr, nullptr, nullptr},
    {"widths", 0, PARAM_READONLY, "widths", "d", offsetof(Fields, widths), nullptr, nullptr, nullptr},
    {"go", 0, 0, "go", "p()", 0, nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

class FieldsParam : public ::testing::Test {
 protected:
  // Declared before param, which is given its address: members are destroyed in reverse order, so
  // the struct outlives the Param.
  Fields fields;
  Param param{fieldsTable, &fields};
};

TEST_F(FieldsParam, Lookup) {
  EXPECT_EQ(param.findId("width"), 0);
  EXPECT_EQ(param.findId("nothing"), -1);
  EXPECT_EQ(param.findIdN("width=3", 5), 0);
  // The length decides, not the text after it: five characters of "widths=3" are "width", six are
  // "widths". A mere prefix such as "wid" finds nothing.
  EXPECT_EQ(param.findIdN("widths=3", 5), 0);
  EXPECT_EQ(param.findIdN("widths=3", 6), 6);
  EXPECT_EQ(param.findIdN("wid", 3), -1);
  EXPECT_EQ(param.findGroupId("Fields"), 0);
  EXPECT_EQ(param.findGroupId("Other"), -1);
  EXPECT_EQ(param.getIntById("nothing"), 0);
  EXPECT_EQ(param.setIntById("nothing", 1), PSET_NOPROPERTY);
  EXPECT_EQ(param.setById("width", ExtValue(3)), PSET_CHANGED);
  EXPECT_EQ(fields.width, 3);
}

// A zero byte inside the name must not match a shorter id: the fast path
// of Param and the base lookup of ParamInterface both refuse it.
TEST_F(FieldsParam, NameWithAZeroByteMatchesNothing) {
  struct Case { const char* text; int n; const char* note; };
  const Case cases[] = {
      {"go\0p=1", 4, "zero after a whole short id"},
      {"go\0", 3, "id then its own terminator"},
      {"width\0\0\0\0\0\0\0\0", 13, "zeros past the end of the id"},
      {"\0", 1, "a zero byte alone"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(param.findIdN(c.text, c.n), -1) << c.note;
    // The qualified name bypasses virtual dispatch, so the base lookup runs even though the object
    // is a Param.
    EXPECT_EQ(param.ParamInterface::findIdN(c.text, c.n), -1) << c.note;
  }
}

TEST_F(FieldsParam, DescribeProperty) {
  // The display name appears only where it differs from the id: "mode" is both, so the plain path
  // is enough, while "Width" is quoted before its path.
  EXPECT_EQ(param.describeProperty(1), "Fields.mode");
  // The third argument replaces the "Fields" of the table in the path, giving "F.width"; the long
  // name adds the "in" part.
  Param named(fieldsTable, &fields, "F");
  named.setLongName("Many fields");
  EXPECT_EQ(named.describeProperty(0), "'Width' in 'Many fields': F.width");
  struct Plain {
    int32_t v;
  };
  static const ParamEntry plainTable[] = {
      {"Plain", 1, 1, "Plain", nullptr, 0, nullptr, nullptr, nullptr},
      {"v", 0, 0, "Value", "d", 0, nullptr, nullptr, nullptr},
      {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
  };
  Plain plain{};
  EXPECT_EQ(Param(plainTable, &plain).describeProperty(0), "'Value': Plain.v");
}

TEST_F(FieldsParam, SetFromText) {
  LogCapture log;
  EXPECT_EQ(param.set(0, SString("3.7")), PSET_CHANGED);
  EXPECT_EQ(fields.width, 3);
  // With the third argument true, the fraction in "3.7" counts as a parse failure. The field then
  // takes its default of 7 in place of 3, so both flags are returned.
  EXPECT_EQ(param.set(0, SString("3.7"), true), PSET_CHANGED | PSET_PARSEFAILED);
  EXPECT_EQ(fields.width, 7);
  EXPECT_EQ(param.setIntFromText(0, "abc"), PSET_PARSEFAILED);  // 7 again: unchanged
  EXPECT_TRUE(log.has("ExtValue", "parseInt", LOG_ERROR, "Could not parse 'abc'"));
  EXPECT_EQ(param.setDoubleFromText(2, "x"), PSET_CHANGED | PSET_PARSEFAILED);
  EXPECT_EQ(fields.scale, 1.5);
  // An untyped field takes its type from the text: "12" is wholly a number and becomes an int,
  // "12abc" stays a string.
  EXPECT_EQ(param.set(4, SString("12")), PSET_CHANGED);
  EXPECT_EQ(fields.any, ExtValue(12));
  EXPECT_EQ(param.set(4, SString("12abc")), PSET_CHANGED);
  EXPECT_EQ(fields.any, ExtValue("12abc"));
  EXPECT_EQ(param.set(3, SString("hello")), PSET_CHANGED);
  EXPECT_EQ(fields.label, "hello");
  EXPECT_EQ(param.set(7, SString("1")), 0);  // procedure: nothing
}

TEST_F(FieldsParam, SerializedTextNeedsACompleteRead) {
  LogCapture log;
  // Starting from 5 makes the null below meaningful: a failed read overwrites the old value
  // instead of keeping it.
  fields.any.setInt(5);
  param.set(4, SString("@Serialized:[1,"));
  EXPECT_TRUE(fields.any.isNull());
  EXPECT_TRUE(log.has("ParamInterface", "set", LOG_ERROR, "serialization format mismatch in Fields.any"));
  // The returned pointer tells where reading stopped. Pointing at the terminating zero reports
  // that the whole text was used.
  setValueDeserializer([](const char* text, ExtValue& out) -> const char* {
    out.setString(text);
    return text + strlen(text);
  });
  param.set(4, SString("@Serialized:\"q\""));
  // The hook is set by a free function and not by this Param, so it is removed to keep it from
  // later tests.
  setValueDeserializer(nullptr);
  EXPECT_EQ(fields.any, ExtValue("\"q\""));
}

TEST_F(FieldsParam, TypedSetAndGet) {
  LogCapture log;
  EXPECT_EQ(param.set(0, ExtValue(4.9)), PSET_CHANGED);
  EXPECT_EQ(fields.width, 4);
  EXPECT_EQ(param.set(0, ExtValue("6")), PSET_CHANGED);
  EXPECT_EQ(fields.width, 6);
  ExtValue error;
  error.setError("e");
  EXPECT_EQ(param.set(0, error), 0);
  EXPECT_TRUE(log.has("ParamInterface", "set", LOG_ERROR, "Setting int 'Width': Fields.width from object reference (Error: e)"));
  // A float field refuses an object as the int field does. The message has no quoted name, as the
  // id and name of "scale" are equal.
  EXPECT_EQ(param.set(2, error), 0);
  EXPECT_TRUE(log.has("ParamInterface", "set", LOG_ERROR, "Setting float Fields.scale from object reference"));
  EXPECT_EQ(param.set(5, ExtValue(3)), 0);
  EXPECT_TRUE(log.has("ParamInterface", "set", LOG_ERROR, "Setting object Fields.object from int '3'"));
  // The error value is itself an object reference, which is why the object field accepts what the
  // int and float fields refused.
  EXPECT_EQ(param.set(5, error), PSET_CHANGED);
  EXPECT_EQ(param.set(3, ExtValue(2.5)), PSET_CHANGED);
  EXPECT_EQ(fields.label, "2.5");

  EXPECT_EQ(param.get(0), ExtValue(6));
  EXPECT_EQ(param.get(2).getType(), TypeFloat);
  EXPECT_EQ(param.get(5).getType(), TypeObject);
  // The 1 is there to show that get leaves its output alone when the index is a procedure.
  ExtValue out(1);
  param.get(7, out);
  EXPECT_EQ(out, ExtValue(1));
  EXPECT_TRUE(log.has("ParamInterface", "get", LOG_ERROR, "Fields.go is not a property"));
  EXPECT_EQ(param.set(7, ExtValue(1)), 0);
  EXPECT_TRUE(log.has("ParamInterface", "set", LOG_ERROR, "Fields.go is not a property"));
}

TEST_F(FieldsParam, Texts) {
  fields.mode = 1;
  EXPECT_EQ(param.getTextWithEnum(1), "On");
  fields.mode = 2;
  EXPECT_EQ(param.getTextWithEnum(1), "Waiting for stabilization");
  // The names after '~' stand for 0, 1 and 2. A value outside them, 3 or -1, is shown as its
  // number.
  fields.mode = 3;
  EXPECT_EQ(param.getTextWithEnum(1), "3");
  fields.mode = -1;
  EXPECT_EQ(param.getTextWithEnum(1), "-1");
  fields.scale = 2;
  EXPECT_EQ(param.getText(2), "2.0");
  EXPECT_EQ(param.getTextWithEnum(2), "2.0");
  EXPECT_EQ(param.getText(4), "null");
  EXPECT_EQ(param.getText(0), "0");
}

TEST_F(FieldsParam, DefaultsMinMax) {
  param.setDefaults();
  EXPECT_EQ(fields.width, 7);
  EXPECT_EQ(fields.scale, 1.5);
  EXPECT_EQ(fields.label, "unnamed");
  EXPECT_TRUE(fields.any.isNull());
  // Numeric fields go to the maximum of their type, here 10, 2 and 100, while the string is
  // emptied.
  param.setMax();
  EXPECT_EQ(fields.width, 10);
  EXPECT_EQ(fields.mode, 2);
  EXPECT_EQ(fields.scale, 100);
  EXPECT_EQ(fields.label, "");
  param.setMin(0);
  EXPECT_EQ(fields.width, 0);
}

TEST_F(FieldsParam, CopyFrom) {
  Fields source;
  source.width = 9;
  source.label = "copied";
  source.widths = 5;
  Param from(fieldsTable, &source);
  param.copyFromById(from);
  EXPECT_EQ(fields.width, 9);
  EXPECT_EQ(fields.label, "copied");
  // The source held 5, so the 0 comes from the skipped write and not from equal values.
  EXPECT_EQ(fields.widths, 0);  // read-only: skipped
  Fields other;
  Param to(fieldsTable, &other);
  // Copying by index pairs fields by position; it fits here because both sides use the same table.
  to.copyFromByIndex(param);
  EXPECT_EQ(other.label, "copied");
}

}  // namespace
