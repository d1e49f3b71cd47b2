// tests/script/ext_value_script_test.cpp - value conversions, operators, formatting and clamped fields as scripts see them.
#include "foundation/value/ext_value.h"

#include "foundation/log/log.h"
#include "foundation/param/param.h"
#include "tests/script/compiled_script.h"
#include "tests/script/script_values.h"
#include "tests/test_support.h"
#include <cstddef>
#include <gtest/gtest.h>
#include <string>

namespace {

struct Limited {
  int32_t x = 0;
  SString s;
  int32_t n = 0;
};

const ParamEntry limitedTable[] = {
    {"Obj", 1, 3, "Obj", nullptr, 0, nullptr, nullptr, nullptr},
    {"x", 0, 0, "x", "d 0 10", offsetof(Limited, x), nullptr, nullptr, nullptr},
    {"s", 0, 0, "s", "s 0 3", offsetof(Limited, s), nullptr, nullptr, nullptr},
    {"n", 0, 0, "n", "d", offsetof(Limited, n), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

class ValueScripts : public ScriptValuesTest {
 protected:
  Limited limited;
  Param limitedParam{limitedTable, &limited};
  CompiledScript script{&limitedParam};
};

struct Case {
  const char* src;
  const char* printed;
  const char* type;  // typeof the result
};

TEST_F(ValueScripts, OperatorsOnVariables) {
  // Variables keep the compiler from folding, so the virtual machine computes these.
  const Case cases[] = {
      {"var a = 7, b = 2; return a / b;", "3", "int"},
      {"var a = -7, b = 2; return a % b;", "-1", "int"},
      {"var a = 7, b = 2.5; return a % b;", "1", "int"},  // the right side is read as an int
      {"var a = 7.5, b = 2; return a % b;", "1.5", "float"},
      {"var a = \"ab\", b = 3; return a * b;", "ababab", "string"},
      {"var a = \"a=%03d b=%.2f c=%s\"; return a % [1, 2.5, \"z\"];", "a=001 b=2.50 c=z", "string"},
      {"var a = \"a=%03d b=%.2f c=%s\"; return a % 1;", "a=001 b=%.2f c=%s", "string"},
      {"var a = \"x=%d%%\"; return a % 100;", "x=100%", "string"},
      {"var a = \"%n%*d%ld\"; return a % 5;", "%n%*d%ld", "string"},
      {"return 0x1F;", "31", "int"},
      {"Obj.n = \"0x1F\"; return Obj.n;", "31", "int"},
      {"Obj.n = \"12.7\"; return Obj.n;", "12", "int"},
      {"var a = null; return a == 0;", "0", "int"},
      {"var a = null; return !a;", "1", "int"},  // null is loosely equal to 0
  };
  for (const Case& c : cases) {
    LogCapture log;
    ExtValue result = script.run(c.src);
    EXPECT_EQ(result.getString(), c.printed) << c.src << "\n" << log.text();
    EXPECT_EQ(result.typeOf().getString(), c.type) << c.src;
    EXPECT_EQ(log.entries().size(), 0u) << c.src << "\n" << log.text();
  }
}

TEST_F(ValueScripts, FailingOperatorsLogAndGoOn) {
  struct Failure {
    const char* src;
    const char* printed;
    const char* method;
    const char* text;
  };
  const Failure cases[] = {
      {"var a = 1, b = 0; return a / b;", "invalid", "divide", "Division by zero: 1/0"},
      {"var a = 1, b = \"a\"; return a + b;", "1", "add", "Can't add string \"a\" to int '1'"},
      {"var a = \"5\", b = 5; return a == b;", "null", "interpretCompare",
       "Type mismatch while comparing: string \"5\" == int '5'"},
      {"var a = 3e9; Obj.x = a; return Obj.x;", "10", "getInt",
       "Overflow when converting floating point value to integer; using maximal allowed integer "
       "'2147483647' instead of '3000000000.0'"},
      // A text too big for an int is read as a float first.
      {"Obj.n = \"3000000000\"; return Obj.n;", "2147483647", "getInt",
       "Overflow when converting floating point value to integer; using maximal allowed integer "
       "'2147483647' instead of '3000000000.0'"},
      {"var s = \"ab\"; s *= 2000000000; return s;", "null", "multiply",
       "Repeating a text of 2 characters 2000000000 times is too long"},
      {"var s = \"ab\", n = 2000000000; return s * n;", "null", "multiply", "too long"},
  };
  for (const Failure& c : cases) {
    LogCapture log;
    EXPECT_EQ(script.run(c.src).getString(), c.printed) << c.src << "\n" << log.text();
    EXPECT_TRUE(log.has("ExtValue", c.method, LOG_ERROR, c.text)) << c.src << "\n" << log.text();
  }
}

TEST_F(ValueScripts, FoldedConstantsReportTheSourceLine) {
  LogCapture log;
  script.run("return 1 / 0;");
  EXPECT_TRUE(log.has("ZyloScriptCompiler", "translate", LOG_ERROR, "Division by zero: 1/0 (main line 1)"))
      << log.text();
}

TEST_F(ValueScripts, FieldsClampAndTruncate) {
  struct Clamp {
    const char* src;
    const char* printed;
    const char* warning;
  };
  const Clamp cases[] = {
      {"Obj.x = 15; return Obj.x;", "10", "Setting Obj.x = '15' exceeded allowed range (too big). Adjusted to '10'."},
      {"Obj.x = -2; return Obj.x;", "0", "Setting Obj.x = '-2' exceeded allowed range (too small). Adjusted to '0'."},
      {"Obj.s = \"abcdef\"; return Obj.s;", "abc",
       "Setting Obj.s = \"abcdef\" exceeded allowed range (too long). Truncated to \"abc\"."},
  };
  for (const Clamp& c : cases) {
    LogCapture log;
    EXPECT_EQ(script.run(c.src).getString(), c.printed) << c.src << "\n" << log.text();
    // The virtual machine adds where the script was.
    ASSERT_EQ(log.entries().size(), 1u) << c.src << "\n" << log.text();
    EXPECT_EQ(log.entries()[0].text, std::string(c.warning) + "\n called from <main>");
    EXPECT_TRUE(log.has("Param", "set", LOG_WARN, c.warning));
  }
}

}  // namespace
