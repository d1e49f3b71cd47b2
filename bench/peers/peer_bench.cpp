// bench/peers/peer_bench.cpp - the same small programs in ZyloScript, Lua 5.4 and CPython, timed in one
// process, with each ZyloScript time given as a ratio to the two peers.
//
// Every program is compiled outside the timed loop. The three languages must
// print the same result; a program whose result differs is reported as an
// error, so a ratio is only ever given for equal work.
#include "foundation/text/sstring.h"
#include "script/classes/dictionary_object.h"
#include "script/classes/math_object.h"
#include "script/classes/string_object.h"
#include "script/classes/vector_object.h"
#include "script/classes/xyz_object.h"
#include "script/vm_code.h"
#include "script/vmachine.h"
#include "script/zyloscript_compiler.h"
#include <Python.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <lua.hpp>
#include <map>
#include <string>

namespace {

struct Program {
  const char* name;
  const char* expected;
  const char* zyloscript;  // a code unit that returns the result
  const char* lua;         // a chunk that returns the result
  const char* python;      // a module that sets result
};

const Program programs[] = {
    {"Fib27", "196418",
     "function fib(n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); } return fib(27);",
     "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end return fib(27)",
     "def fib(n):\n  return n if n < 2 else fib(n - 1) + fib(n - 2)\nresult = fib(27)\n"},
    {"IntegerLoop", "635000000",
     "var s = 0; for (var i = 0; i < 10000000; i++) s += i & 127; return s;",
     "local s = 0 for i = 0, 9999999 do s = s + (i & 127) end return s",
     "def main():\n  s = 0\n  for i in range(10000000): s += i & 127\n  return s\nresult = main()\n"},
    {"StringAppends", "100000",
     "var s = \"\"; for (var i = 0; i < 100000; i++) s += \"x\"; return String.len(s);",
     "local s = '' for i = 1, 100000 do s = s .. 'x' end return #s",
     "def main():\n  s = ''\n  for i in range(100000): s += 'x'\n  return len(s)\nresult = main()\n"},
    {"VectorFillSum", "499500000",
     "var v = []; for (var i = 0; i < 1000000; i++) v.add(i % 1000);"
     "var s = 0; for (var j = 0; j < 1000000; j++) s += v[j]; return s;",
     "local t = {} for i = 0, 999999 do t[i + 1] = i % 1000 end "
     "local s = 0 for i = 1, 1000000 do s = s + t[i] end return s",
     "def main():\n  v = []\n  for i in range(1000000): v.append(i % 1000)\n  s = 0\n"
     "  for j in range(1000000): s += v[j]\n  return s\nresult = main()\n"},
    {"DictionaryKeys", "49950000",
     "var d = {}; for (var i = 0; i < 100000; i++) d[\"k\" + i] = i % 1000;"
     "var s = 0; for (var j = 0; j < 100000; j++) s += d[\"k\" + j]; return s;",
     "local d = {} for i = 0, 99999 do d['k' .. i] = i % 1000 end "
     "local s = 0 for i = 0, 99999 do s = s + d['k' .. i] end return s",
     "def main():\n  d = {}\n  for i in range(100000): d['k' + str(i)] = i % 1000\n  s = 0\n"
     "  for j in range(100000): s += d['k' + str(j)]\n  return s\nresult = main()\n"},
    {"MathSin", "0.232883978",
     "var s = 0.0; for (var i = 0; i < 1000000; i++) s += Math.sin(i); return s;",
     "local s = 0.0 for i = 0, 999999 do s = s + math.sin(i) end return s",
     "import math\ndef main():\n  s = 0.0\n  for i in range(1000000): s += math.sin(i)\n  return s\nresult = main()\n"},
    {"StringIndexOf", "35000000",
     "var t = \"the quick brown fox jumps over the lazy dog\"; var s = 0;"
     "for (var i = 0; i < 1000000; i++) s += String.indexOf(t, \"lazy\"); return s;",
     "local t = 'the quick brown fox jumps over the lazy dog' local s = 0 "
     "for i = 1, 1000000 do s = s + string.find(t, 'lazy', 1, true) - 1 end return s",
     "def main():\n  t = 'the quick brown fox jumps over the lazy dog'\n  s = 0\n"
     "  for i in range(1000000): s += t.find('lazy')\n  return s\nresult = main()\n"},
    // What experiment handlers do most: read and write the fields of a native object (an XYZ, a
    // property table like a Creature's), and call a script function with an object.
    {"ObjectFields", "500000",
     "var p = (0.0, 0.0, 0.0); for (var i = 0; i < 1000000; i++) { p.x = p.x + 1; p.y = p.x * 0.5; } return p.y;",
     "local p = {x = 0.0, y = 0.0, z = 0.0} for i = 1, 1000000 do p.x = p.x + 1 p.y = p.x * 0.5 end return p.y",
     "class P:\n  pass\ndef main():\n  p = P()\n  p.x = 0.0\n  p.y = 0.0\n  p.z = 0.0\n"
     "  for i in range(1000000):\n    p.x = p.x + 1\n    p.y = p.x * 0.5\n  return p.y\nresult = main()\n"},
    {"HandlerCalls", "1000000",
     "function onEvent(c) { c.z = c.z + 1; } var p = (0.0, 0.0, 0.0);"
     "for (var i = 0; i < 1000000; i++) onEvent(p); return p.z;",
     "local function onEvent(c) c.z = c.z + 1 end local p = {x = 0.0, y = 0.0, z = 0.0} "
     "for i = 1, 1000000 do onEvent(p) end return p.z",
     "class P:\n  pass\ndef onEvent(c):\n  c.z = c.z + 1\ndef main():\n  p = P()\n  p.z = 0.0\n"
     "  for i in range(1000000): onEvent(p)\n  return p.z\nresult = main()\n"},
};

// Numbers print as integers, or with nine significant digits: a float sum is
// then the same text in all three languages.
std::string resultText(long long integer) { return std::to_string(integer); }
std::string resultText(double number) {
  char text[32];
  snprintf(text, sizeof text, "%.9g", number);
  return text;
}

std::string zyloResult(const ExtValue& value) {
  if (value.getType() == TypeInt) return resultText((long long)value.getInt());
  if (value.getType() == TypeFloat) return resultText(value.getDouble());
  return value.getString().c_str();
}

void runZyloScript(benchmark::State& state, const Program& program) {
  static MathObject math;
  static StringObject string;
  ZyloScriptCompiler compiler;
  VMCode code;
  code.compiler = &compiler;
  code.addObject(&math);
  code.addObject(&string);
  code.addObject(&VectorObject::getStaticParam());
  code.addObject(&DictionaryObject::getStaticParam());
  code.addObject(&Pt3D_Ext::getStaticParam());
  code.setSource(SString(program.zyloscript));
  if (code.ensureCompiled() != VMCode::COMPILED) return state.SkipWithError("does not compile");
  VMachine vm;
  std::string result;
  for (auto _ : state) {
    if (!vm.invoke(&code)) return state.SkipWithError("does not run");
    result = zyloResult(*vm.stackCell(510));
  }
  if (result != program.expected) state.SkipWithError(("printed " + result).c_str());
}

void runLua(benchmark::State& state, const Program& program) {
  lua_State* lua = luaL_newstate();
  luaL_openlibs(lua);
  if (luaL_loadstring(lua, program.lua) != LUA_OK) {
    lua_close(lua);
    return state.SkipWithError("does not compile");
  }
  std::string result;
  for (auto _ : state) {
    lua_pushvalue(lua, -1);
    if (lua_pcall(lua, 0, 1, 0) != LUA_OK) break;
    result = lua_isinteger(lua, -1) ? resultText((long long)lua_tointeger(lua, -1)) : resultText(lua_tonumber(lua, -1));
    lua_pop(lua, 1);
  }
  lua_close(lua);
  if (result != program.expected) state.SkipWithError(("printed " + result).c_str());
}

void runPython(benchmark::State& state, const Program& program) {
  PyObject* code = Py_CompileString(program.python, program.name, Py_file_input);
  if (!code) {
    PyErr_Clear();
    return state.SkipWithError("does not compile");
  }
  std::string result;
  for (auto _ : state) {
    PyObject* globals = PyDict_New();
    PyDict_SetItemString(globals, "__builtins__", PyEval_GetBuiltins());
    PyObject* done = PyEval_EvalCode(code, globals, globals);
    PyObject* value = PyDict_GetItemString(globals, "result");  // borrowed
    if (done && value)
      result = PyLong_Check(value) ? resultText(PyLong_AsLongLong(value)) : resultText(PyFloat_AsDouble(value));
    Py_XDECREF(done);
    Py_DECREF(globals);
    if (!done) {
      PyErr_Clear();
      break;
    }
  }
  Py_DECREF(code);
  if (result != program.expected) state.SkipWithError(("printed " + result).c_str());
}

// Prints the usual lines, then one table row per program: ZyloScript's time
// divided by Lua's and by CPython's.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (!run.error_occurred) seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    printf("\n%-16s %10s %10s\n", "program", "÷ Lua", "÷ CPython");
    for (const Program& p : programs) {
      std::string name = p.name;
      double zylo = time(name + "/ZyloScript"), lua = time(name + "/Lua"), python = time(name + "/CPython");
      printf("%-16s %10s %10s\n", p.name, ratio(zylo, lua).c_str(), ratio(zylo, python).c_str());
    }
  }

 private:
  double time(const std::string& name) const {
    auto found = seconds.find(name);
    return found == seconds.end() ? 0 : found->second;
  }
  static std::string ratio(double a, double b) {
    if (a <= 0 || b <= 0) return "-";
    char text[32];
    snprintf(text, sizeof text, "%.2f", a / b);
    return text;
  }
  std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
  Py_InitializeEx(0);
  for (const Program& p : programs) {
    std::string name = p.name;
    benchmark::RegisterBenchmark((name + "/ZyloScript").c_str(), runZyloScript, p)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + "/Lua").c_str(), runLua, p)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + "/CPython").c_str(), runPython, p)->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  Py_FinalizeEx();
  return 0;
}
