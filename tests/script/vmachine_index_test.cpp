// tests/script/vmachine_index_test.cpp - tests of VMachine's index reads and writes of Vector and Dictionary.
#include "script/vmachine.h"

#include "foundation/param/param.h"
#include "script/classes/dictionary_object.h"
#include "tests/script/compiled_script.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// What a script leaves and logs, run traced (the general step, which calls
// each procedure itself) or plain (the decoded handlers, the pure loop and
// the procedures' quick forms).
struct Outcome {
  std::string result, log;
};
Outcome runScript(const char* src, bool traced) {
  CompiledScript script({&DictionaryObject::getStaticParam()});
  script.machine().trace = traced;
  LogCapture log;
  testing::internal::CaptureStdout();
  ExtValue result = script.run(src);
  testing::internal::GetCapturedStdout();
  return {result.getString().c_str(), log.text()};
}

// Each index read and write, by an index in and out of range, negative,
// of another type, of an empty slot or one holding an object, and of an
// object that is no Vector or Dictionary; in a loop, so that each site is
// run again once it keeps its callee.
TEST(IndexedAccess, ReadsAndWritesDoWhatTheGeneralStepDoes) {
  const char* const bodies[] = {
      // Vector reads, by constants and by variables.
      "r += v[1];", "r += v[i];", "r += v[i + 1];", "r += v[5];", "r += v[n];", "r += v[-1];", "r += v[neg];",
      "r += v[1.5];", "r += v[f];", "r += v[\"1\"];", "r += v[t];", "r += v[null];", "r += v[u];",
      "v[4] = 1; r += v[3];", "v[4] = 1; r += v[three];", "r += v[0][0];", "r += v[zero][zero];",
      // Vector writes: in place, at the end, past it, negative, by other types, over an object, an object.
      "v[1] = i;", "v[one] = i;", "v[i] = \"t\" + i;", "v[2] = i;", "v[v.size] = i;", "v[6] = i;", "v[n] = i;",
      "v[-1] = i;", "v[neg] = i;", "v[\"1\"] = i;", "v[t] = i;", "v[1.7] = i;", "v[f] = i;", "v[null] = i;",
      "v[u] = i;", "v[0] = i;", "v[zero] = i;", "v[1] = [i];", "v[one] = [i];", "v[one] = null;",
      "v[4] = 1; v[three] = i;", "v[4] = 1; v[one] = i; r += v[three];", "v[two] = v[one];",
      "r += (v[1] = i);", "r += (v[one] = i);",
      "var x = v[one]; v[one] = v[two]; v[two] = x;",
      // Dictionary reads: a key, a missing one, by index, a null value.
      "r += d[\"k\"];", "r += d[k];", "r += d[\"missing\"];", "r += d[m];", "r += d[0];", "r += d[zero];",
      "r += d[1.5];", "r += d[f];", "r += d[null];", "r += d[u];", "r += d[\"n\"];", "r += d[nk];",
      "r += d[\"o\"][0];", "r += d[ok][zero];", "r += d[k + \"\"];",
      // Dictionary writes: over a value, a new key, an int key, null, over an object, the previous value.
      "d[\"k\"] = i;", "d[k] = i;", "d[\"new\" + i] = i;", "d[5] = i;", "d[five] = i;", "d[k] = null;",
      "d[\"o\"] = i;", "d[ok] = i;", "d[nk] = [i];", "r += (d[k] = i + 1);", "d[null] = i;", "d[u] = i;",
      // Other values indexed.
      "r += s[1];", "s[one] = i;", "r += u[0];", "u[zero] = i;", "r += v[one][zero];", "r += d[k][zero];",
      // Sites given a Vector and a Dictionary in turn.
      "r += v[one]; v[one] = i; r += d[k]; d[k] = i; var w = v; v = d; d = w;",
      "r += v[k]; v[k] = i; r += d[one]; d[one] = i; var w = v; v = d; d = w;",
  };
  for (const char* body : bodies) {
    const std::string src =
        std::string("var v = [[10], 20, \"x\"]; var d = {\"k\": 1, \"n\": null, \"o\": [2]}; var s = \"abc\"; "
                    "var u = null; var r = \"\"; var zero = 0, one = 1, two = 2, three = 3, five = 5, n = 9, neg = -1; "
                    "var f = 1.5, t = \"1\", k = \"k\", m = \"missing\", nk = \"n\", ok = \"o\"; for (var i = 0; i < 3; i++) { ") +
        body + " r += \";\"; } return \"\" + v + \" \" + d + \" \" + r;";
    const Outcome general = runScript(src.c_str(), true);
    const Outcome decoded = runScript(src.c_str(), false);
    EXPECT_EQ(decoded.result, general.result) << body;
    EXPECT_EQ(decoded.log, general.log) << body;
  }
}

// The reads and writes of the loop give the values that the native calls give.
TEST(IndexedAccess, ReadsAndWritesGiveTheNativeCallsValues) {
  struct Case {
    const char* src;
    const char* result;
  };
  const Case cases[] = {
      {"var v = [1, 2, 3]; var s = 0; for (var i = 0; i < 3; i++) { v[i] = v[i] * 10; s += v[i]; } return s;", "60"},
      {"var v = [1, 2]; for (var i = 0; i < 3; i++) v[1] = \"a\" + i; return v[1];", "a2"},
      {"var v = [[1], 2]; v[0] = 5; return v[0] + v[1];", "7"},
      {"var d = {\"a\": 1}; var s = 0; for (var i = 0; i < 3; i++) { d[\"a\"] = d[\"a\"] + 1; s += d[\"a\"]; } "
       "return s;",
       "9"},
      {"var d = {\"a\": 1}; return d[\"a\"] = 2;", "2"},
      // A partition as a sort makes it: index reads in its tests, swaps, steps up and down.
      {"function part(v, p) { var i = 0; var j = v.size - 1; while (i <= j) { while (v[i] < p) i++; "
       "while (v[j] > p) j--; if (i <= j) { var t = v[i]; v[i] = v[j]; v[j] = t; i++; j--; } } return i; } "
       "var v = [5, 1, 4, 2, 3]; var i = part(v, 3); return \"\" + i + v;",
       "3[3,1,2,4,5]"},
      {"var d = {\"a\": 1}; d[\"a\"] = null; return d.size;", "1"},
      // Text-key writes and d.set's previous values: into an empty dictionary (made empty, cleared),
      // new keys, an existing key, a null value, over an object (left to set itself).
      {"var d = {}; var r = \"\"; for (var i = 0; i < 3; i++) r = r + d.set(\"k\", i) + \",\"; return r + d;",
       "null,0,1,{k:2}"},
      {"var d = {\"a\": 1}; d.clear(); var r = \"\"; for (var i = 0; i < 3; i++) r = r + d.set(\"a\", i) + \",\"; "
       "return r + d;",
       "null,0,1,{a:2}"},
      {"var d = {}; for (var i = 0; i < 3; i++) d[\"k\" + i] = i * 10; return \"\" + d.size + d[\"k0\"] + d[\"k2\"];",
       "3020"},
      {"var d = {\"a\": 5}; var r = \"\"; for (var i = 0; i < 3; i++) r = r + d.set(\"a\", i) + \",\"; return r + d;",
       "5,0,1,{a:2}"},
      {"var d = {\"n\": null}; var r = \"\"; for (var i = 0; i < 3; i++) r = r + d.set(\"n\", i) + \",\"; return r + d;",
       "null,0,1,{n:2}"},
      {"var d = {}; var r = \"\"; for (var i = 0; i < 3; i++) r = r + d.set(\"k\", null) + \",\"; return r + d.size;",
       "null,null,null,1"},
      {"var d = {\"o\": [1]}; var r = \"\"; for (var i = 0; i < 3; i++) r = r + d.set(\"o\", i) + \",\"; return r + d;",
       "[1],0,1,{o:2}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(runScript(c.src, false).result, c.result) << c.src;
    EXPECT_EQ(runScript(c.src, true).result, c.result) << c.src;
  }
}

}  // namespace
