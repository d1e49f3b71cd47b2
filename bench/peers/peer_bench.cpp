// bench/peers/peer_bench.cpp - the same small programs in ZyloScript, Lua 5.4 and CPython, timed in one
// process, with each ZyloScript median time given as a ratio to the two peers.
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
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <lua.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Three runners behind one interface compile a program, run it and turn its value into a common
// text. main starts Python and then takes one of two paths: with --run_once it runs a single
// program and exits with its status, otherwise it registers each pair of program and language and
// hands the timings to a reporter. The reporter gathers times under "Program/Language" and prints
// a table at the end; for instruction counts it starts this same executable again with --run_once
// under callgrind. The index into LANGUAGES ties the parts together, as it selects the runner, the
// benchmark name and the table column.
struct Program {
  const char* name;
  const char* expected;
  const char* zyloscript;  // a code unit that returns the result
  const char* lua;         // a chunk that returns the result
  const char* python;      // a module that sets result
};

// The expected text is what resultText prints, so the float 500000.0 of ObjectFields is listed
// without a fraction. The values can be checked by hand: IntegerLoop adds 0 to 127, which is 8128,
// in 10000000 / 128 = 78125 rounds, giving 635000000; BinaryTrees counts 2^15 - 1 = 32767 nodes 20
// times, giving 655340.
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
    // Indexing in script code: a sort, rows of a matrix, trees of small vectors.
    {"QuickSort", "6325",
     "function qs(v, lo, hi) { var i = lo; var j = hi; var p = v[(lo + hi) / 2];"
     "  while (i <= j) { while (v[i] < p) i++; while (v[j] > p) j--;"
     "    if (i <= j) { var t = v[i]; v[i] = v[j]; v[j] = t; i++; j--; } }"
     "  if (lo < j) qs(v, lo, j); if (i < hi) qs(v, i, hi); }"
     "var v = []; var x = 1; for (var k = 0; k < 200000; k++) { x = (x * 75 + 74) % 65537; v.add(x); }"
     "qs(v, 0, 199999); var s = 0; for (var m = 0; m < 200000; m++) s = (s * 31 + v[m]) % 1000003; return s;",
     "local function qs(v, lo, hi) local i, j = lo, hi local p = v[(lo + hi) // 2] "
     "  while i <= j do while v[i] < p do i = i + 1 end while v[j] > p do j = j - 1 end "
     "    if i <= j then v[i], v[j] = v[j], v[i] i = i + 1 j = j - 1 end end "
     "  if lo < j then qs(v, lo, j) end if i < hi then qs(v, i, hi) end end "
     "local v = {} local x = 1 for k = 1, 200000 do x = (x * 75 + 74) % 65537 v[k] = x end "
     "qs(v, 1, 200000) local s = 0 for m = 1, 200000 do s = (s * 31 + v[m]) % 1000003 end return s",
     "def qs(v, lo, hi):\n  i = lo\n  j = hi\n  p = v[(lo + hi) // 2]\n  while i <= j:\n"
     "    while v[i] < p: i += 1\n    while v[j] > p: j -= 1\n"
     "    if i <= j:\n      v[i], v[j] = v[j], v[i]\n      i += 1\n      j -= 1\n"
     "  if lo < j: qs(v, lo, j)\n  if i < hi: qs(v, i, hi)\n"
     "def main():\n  v = []\n  x = 1\n  for k in range(200000):\n    x = (x * 75 + 74) % 65537\n    v.append(x)\n"
     "  qs(v, 0, 199999)\n  s = 0\n  for m in range(200000): s = (s * 31 + v[m]) % 1000003\n  return s\n"
     "result = main()\n"},
    {"MatrixRows", "8293920",
     "var n = 120; var a = []; var b = [];"
     "for (var i = 0; i < n; i++) { var ra = []; var rb = [];"
     "  for (var j = 0; j < n; j++) { ra.add((i + j) % 7); rb.add((i * j) % 5); } a.add(ra); b.add(rb); }"
     "var s = 0; for (var r = 0; r < n; r++) { var ar = a[r];"
     "  for (var c = 0; c < n; c++) { var d = 0; for (var k = 0; k < n; k++) d += ar[k] * b[k][c]; s += d; } }"
     "return s;",
     "local n = 120 local a, b = {}, {} "
     "for i = 0, n - 1 do local ra, rb = {}, {} "
     "  for j = 0, n - 1 do ra[j + 1] = (i + j) % 7 rb[j + 1] = (i * j) % 5 end a[i + 1] = ra b[i + 1] = rb end "
     "local s = 0 for r = 1, n do local ar = a[r] "
     "  for c = 1, n do local d = 0 for k = 1, n do d = d + ar[k] * b[k][c] end s = s + d end end "
     "return s",
     "def main():\n  n = 120\n  a = []\n  b = []\n  for i in range(n):\n    ra = []\n    rb = []\n"
     "    for j in range(n):\n      ra.append((i + j) % 7)\n      rb.append((i * j) % 5)\n    a.append(ra)\n    b.append(rb)\n"
     "  s = 0\n  for r in range(n):\n    ar = a[r]\n    for c in range(n):\n      d = 0\n"
     "      for k in range(n): d += ar[k] * b[k][c]\n      s += d\n  return s\nresult = main()\n"},
    {"BinaryTrees", "655340",
     "function make(d) { if (d == 0) return [null, null]; return [make(d - 1), make(d - 1)]; }"
     "function check(t) { if (t[0] == null) return 1; return 1 + check(t[0]) + check(t[1]); }"
     "var s = 0; for (var i = 0; i < 20; i++) s += check(make(14)); return s;",
     "local function make(d) if d == 0 then return {false, false} end return {make(d - 1), make(d - 1)} end "
     "local function check(t) if not t[1] then return 1 end return 1 + check(t[1]) + check(t[2]) end "
     "local s = 0 for i = 1, 20 do s = s + check(make(14)) end return s",
     "def make(d):\n  return [None, None] if d == 0 else [make(d - 1), make(d - 1)]\n"
     "def check(t):\n  return 1 if t[0] is None else 1 + check(t[0]) + check(t[1])\n"
     "def main():\n  s = 0\n  for i in range(20): s += check(make(14))\n  return s\nresult = main()\n"},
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
// %.9g drops trailing zeros, so a whole float prints like an integer: 1000000.0 becomes 1000000.
// This lets a language that returns a float match one that returns an int.
std::string resultText(double number) {
  char text[32];
  snprintf(text, sizeof text, "%.9g", number);
  return text;
}

// Ints and floats go through resultText like the peers' values; a value of another type gives its
// own string, which the comparison with expected then judges.
std::string zyloResult(const ExtValue& value) {
  if (value.getType() == TypeInt) return resultText((long long)value.getInt());
  if (value.getType() == TypeFloat) return resultText(value.getDouble());
  return value.getString().c_str();
}

// One program compiled in one language: run() runs it once and keeps the
// printed result, false when it fails.
class Runner {
 public:
  // Virtual because makeRunner hands runners out as unique_ptr<Runner>, and the Lua and Python
  // ones release their interpreter objects in their destructors.
  virtual ~Runner() = default;
  // Empty when the program compiled, else why not.
  const std::string& error() const { return failure; }
  // May be called again after a success, since the compiled program is kept. In the three
  // overrides a false return leaves result untouched.
  virtual bool run(std::string& result) = 0;

 protected:
  // Set by the derived constructors, which report a compile error here instead of throwing;
  // callers must look at error() before the first run().
  std::string failure;
};

// Keeps one compiled code unit and one machine, and invokes the same unit on each run.
class ZyloScriptRunner : public Runner {
 public:
  explicit ZyloScriptRunner(const Program& program) {
    // The compiler and the objects the programs use, such as Math, String and the vector and
    // dictionary classes, must be attached before ensureCompiled, which is when the source is
    // translated.
    code.compiler = &compiler;
    code.addObject(&math);
    code.addObject(&string);
    code.addObject(&VectorObject::getStaticParam());
    code.addObject(&DictionaryObject::getStaticParam());
    code.addObject(&Pt3D_Ext::getStaticParam());
    code.setSource(SString(program.zyloscript));
    if (code.ensureCompiled() != VMCode::COMPILED) failure = "does not compile";
  }
  bool run(std::string& result) override {
    if (!vm.invoke(&code)) return false;
    // The returned value is left on the machine's stack, so it is turned into text here, before
    // another invoke.
    result = zyloResult(*vm.stackCell(510));
    return true;
  }

 private:
  // code is given the addresses of math, string and compiler. Members are destroyed in reverse
  // order, so these must stay declared before it to outlive it.
  MathObject math;
  StringObject string;
  ZyloScriptCompiler compiler;
  VMCode code;
  VMachine vm;
};

// Owns one Lua state and keeps the compiled chunk at the top of its stack between runs; run()
// relies on finding it there and leaves it there.
class LuaRunner : public Runner {
 public:
  explicit LuaRunner(const Program& program) : lua(luaL_newstate()) {
    luaL_openlibs(lua);
    // On success this pushes the chunk as a function without running it.
    if (luaL_loadstring(lua, program.lua) != LUA_OK) failure = "does not compile";
  }
  ~LuaRunner() override { lua_close(lua); }
  bool run(std::string& result) override {
    // lua_pcall removes the function it calls, so a copy is called and the original stays for the
    // next run.
    lua_pushvalue(lua, -1);
    // No arguments, one result. A failed call leaves an error message above the chunk, so run()
    // must not be called again after false; both callers stop there.
    if (lua_pcall(lua, 0, 1, 0) != LUA_OK) return false;
    // Lua 5.4 keeps integers and floats apart within one number type, so the subtype decides which
    // resultText is used.
    result = lua_isinteger(lua, -1) ? resultText((long long)lua_tointeger(lua, -1)) : resultText(lua_tonumber(lua, -1));
    // Removes the result, which puts the chunk back on top and keeps the stack from growing with
    // the iterations.
    lua_pop(lua, 1);
    return true;
  }

 private:
  lua_State* lua;
};

// Holds a compiled module and executes it in a new namespace on each run. It needs a started
// Python interpreter for its whole life, destructor included.
class PythonRunner : public Runner {
 public:
  // Py_file_input compiles a whole module of statements, which yields no value of its own; that is
  // why the programs store theirs in result.
  explicit PythonRunner(const Program& program) : code(Py_CompileString(program.python, program.name, Py_file_input)) {
    if (code) return;
    // A failed compile leaves an exception pending, which would otherwise show up in later Python
    // calls.
    PyErr_Clear();
    failure = "does not compile";
  }
  // The X form accepts the null that a failed compile leaves in code.
  ~PythonRunner() override { Py_XDECREF(code); }
  bool run(std::string& result) override {
    // A new dictionary for each run, so that functions and the result of an earlier run cannot be
    // mistaken for this one's.
    PyObject* globals = PyDict_New();
    // Gives the module names such as range, len and str.
    PyDict_SetItemString(globals, "__builtins__", PyEval_GetBuiltins());
    PyObject* done = PyEval_EvalCode(code, globals, globals);
    PyObject* value = PyDict_GetItemString(globals, "result");  // borrowed
    // value belongs to globals, so it must be turned into text before globals is released below.
    if (done && value)
      result = PyLong_Check(value) ? resultText(PyLong_AsLongLong(value)) : resultText(PyFloat_AsDouble(value));
    Py_XDECREF(done);
    Py_DECREF(globals);
    // done is only tested for null here, not read: its reference has already been given up. Null
    // means that the module raised an exception, which is cleared below.
    if (done) return true;
    PyErr_Clear();
    return false;
  }

 private:
  PyObject* code;
};

// The order is fixed by makeRunner and by the reporter, which takes index 0 as the numerator of
// both ratios and has a heading for each column. A change here must be made there too.
const char* const LANGUAGES[] = {"ZyloScript", "Lua", "CPython"};
const int LANGUAGE_COUNT = 3;

// Compiles as well as constructs, so the caller decides whether that work is timed. Any index
// other than 0 and 1 gives Python.
std::unique_ptr<Runner> makeRunner(int language, const Program& program) {
  if (language == 0) return std::make_unique<ZyloScriptRunner>(program);
  if (language == 1) return std::make_unique<LuaRunner>(program);
  return std::make_unique<PythonRunner>(program);
}

void runBenchmark(benchmark::State& state, int language, const Program& program) {
  std::unique_ptr<Runner> runner = makeRunner(language, program);
  // Returns before the loop, so a program that did not compile is reported as an error and gets no
  // time.
  if (!runner->error().empty()) return state.SkipWithError(runner->error().c_str());
  std::string result;
  for (auto _ : state)
    if (!runner->run(result)) return state.SkipWithError("does not run");
  // Compared after the loop to keep the check out of the time; result then holds the text of the
  // last iteration. Marking the run as an error also keeps its time out of the reporter's table.
  if (result != program.expected) state.SkipWithError(("printed " + result).c_str());
}

// The one run that callgrind counts (--toggle-collect names it).
[[gnu::noinline]] bool measuredRun(Runner& runner, std::string& result) { return runner.run(result); }

// --run_once=Program/Language: compiles, runs once inside measuredRun, exits 0 when the result is right.
int runOnce(const std::string& name) {
  for (const Program& p : programs)
    for (int language = 0; language < LANGUAGE_COUNT; language++) {
      // The name has the form used for registration, for example Fib27/Lua.
      if (name != std::string(p.name) + "/" + LANGUAGES[language]) continue;
      std::unique_ptr<Runner> runner = makeRunner(language, p);
      std::string result;
      // && stops at the first failure, so a program that did not compile is never run. The value
      // becomes the exit status, which instructionsOf reads through callgrind.
      return runner->error().empty() && measuredRun(*runner, result) && result == p.expected ? 0 : 1;
    }
  fprintf(stderr, "no program %s\n", name.c_str());
  return 1;
}

// Machine instructions of one run of the program under callgrind, or -1 when
// callgrind is missing or the run fails.
double instructionsOf(const char* self, const std::string& name) {
  // Collection is switched on at entry to measuredRun and off when it returns, so starting the
  // interpreters and compiling are not counted. The profile itself is discarded, as only the
  // printed total is wanted; 2>&1 is there because valgrind writes that to standard error, while
  // popen reads standard output.
  std::string command = std::string("valgrind --tool=callgrind --callgrind-out-file=/dev/null ") +
                        "--toggle-collect='*measuredRun*' '" + self + "' --run_once=" + name + " 2>&1";
  FILE* output = popen(command.c_str(), "r");
  if (!output) return -1;
  // Stays -1 when no line carries the total.
  double collected = -1;
  char line[512];
  // Reads on to the end of the output after a match, so the child can finish writing before pclose
  // waits for it.
  while (fgets(line, sizeof line, output)) {
    const char* found = strstr(line, "Collected : ");
    if (found) collected = strtod(found + strlen("Collected : "), nullptr);
  }
  // valgrind passes on the exit status of the program it ran, so a wrong result in runOnce also
  // gives -1 and no count is shown for it.
  return pclose(output) == 0 ? collected : -1;
}

// The shell returns 0 only when the command was found and succeeded; its output is dropped to keep
// the table clear.
bool callgrindInstalled() { return system("valgrind --version >/dev/null 2>&1") == 0; }

// Prints the usual lines, then one table row per program: the median time of
// each language over its repetitions with the spread ((max - min) / median),
// ZyloScript's median divided by Lua's and by CPython's, and, when callgrind
// is installed, the machine instructions of one run in each language.
class PeerTableReporter : public benchmark::ConsoleReporter {
 public:
  // Keeps the pointer, not a copy: main passes argv[0], which lasts as long as the process.
  explicit PeerTableReporter(const char* self) : self(self) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // Failed runs are left out, and so are the mean, median and deviation rows that the library
    // adds for repetitions, which would otherwise be counted as further samples.
    for (const Run& run : runs)
      if (!run.error_occurred && run.run_type == Run::RT_Iteration)
        seconds[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
  }
  // Runs after the last benchmark, when the times of all repetitions are in. The counting runs
  // start only now, so they do not disturb the timings.
  void Finalize() override {
    ConsoleReporter::Finalize();
    bool counted = callgrindInstalled();
    printf("\nmedian ms (spread) of each language; ZyloScript's median divided by the peers'%s\n",
           counted ? "; machine instructions of one run (callgrind)" : "");
    printf("%-15s %17s %17s %17s %7s %9s", "program", "ZyloScript", "Lua", "CPython", "÷ Lua", "÷ CPython");
    if (counted) printf(" %13s %13s %13s", "Ir ZyloScript", "Ir Lua", "Ir CPython");
    printf("\n");
    for (const Program& p : programs) {
      double median[LANGUAGE_COUNT];
      printf("%-15s", p.name);
      for (int language = 0; language < LANGUAGE_COUNT; language++) {
        // A program that was filtered out or failed has no entry; [] then makes an empty one,
        // whose median is 0 and which prints as "-".
        std::vector<double> times = seconds[std::string(p.name) + "/" + LANGUAGES[language]];
        median[language] = medianOf(times);
        printf(" %17s", timeText(times, median[language]).c_str());
      }
      printf(" %7s %9s", ratio(median[0], median[1]).c_str(), ratio(median[0], median[2]).c_str());
      // Each cell starts the executable anew under callgrind: 12 programs in 3 languages make 36
      // launches, including programs that were not timed.
      for (int language = 0; counted && language < LANGUAGE_COUNT; language++) {
        double count = instructionsOf(self, std::string(p.name) + "/" + LANGUAGES[language]);
        printf(" %13s", count < 0 ? "-" : std::to_string((long long)count).c_str());
      }
      printf("\n");
    }
  }

 private:
  // Takes a copy, so sorting leaves the caller's order alone. For 30, 10, 20, 40 the middle pair
  // is 20 and 30, giving 25; with five times it is the third smallest. 0 stands for no times.
  static double medianOf(std::vector<double> times) {
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    size_t n = times.size();
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
  }
  static std::string timeText(const std::vector<double>& times, double median) {
    // Also guards what follows: the iterators below may be read only when there is an element, and
    // the median is a divisor.
    if (times.empty() || median <= 0) return "-";
    auto [low, high] = std::minmax_element(times.begin(), times.end());
    char text[48];
    // Times of 10, 11 and 12 ms have the median 11 and print as 11.00 (18%), from 100 * 2 / 11.
    snprintf(text, sizeof text, "%.2f (%.0f%%)", median, 100 * (*high - *low) / median);
    return text;
  }
  // Above 1 means that the first is slower: 30 ms against 20 ms gives 1.50. A median of 0 on
  // either side means a missing time, so no ratio is given.
  static std::string ratio(double a, double b) {
    if (a <= 0 || b <= 0) return "-";
    char text[32];
    snprintf(text, sizeof text, "%.2f", a / b);
    return text;
  }
  const char* self;
  // Keyed by "Program/Language", one value per repetition. The values are milliseconds per
  // iteration, because the adjusted time comes in the unit set at registration.
  std::map<std::string, std::vector<double>> seconds;
};

// At least five repetitions of every program, interleaved in random order so
// that a change of the machine's load falls on all languages alike.
std::vector<char*> withRepetitions(int argc, char** argv) {
  // Static and not const, because the returned vector keeps plain char pointers to them after the
  // function has ended.
  static char repetitions[] = "--benchmark_repetitions=5";
  static char interleaving[] = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> arguments(argv, argv + argc);
  bool given = false;
  // 23 is the length of the flag's name without its value, so --benchmark_repetitions=20 matches
  // and the default is not added.
  for (int i = 1; i < argc; i++) given |= strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
  if (!given) arguments.push_back(repetitions);
  arguments.push_back(interleaving);
  // Ends the list with a null as argv does; main leaves it out of the count.
  arguments.push_back(nullptr);
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before any PythonRunner is made. The 0 leaves signal handling alone, so Ctrl-C still
  // ends the process in the usual way.
  Py_InitializeEx(0);
  // 11 is the length of the prefix, so argv[1] + 11 is the name alone. This path leaves before
  // anything is registered, so a run under callgrind never reaches the reporter and cannot start
  // further ones.
  if (argc == 2 && strncmp(argv[1], "--run_once=", 11) == 0) {
    int status = runOnce(argv[1] + 11);
    Py_FinalizeEx();
    return status;
  }
  // The registered names are the keys under which the reporter later looks up the times, so both
  // must be built in the same way.
  for (const Program& p : programs)
    for (int language = 0; language < LANGUAGE_COUNT; language++)
      benchmark::RegisterBenchmark((std::string(p.name) + "/" + LANGUAGES[language]).c_str(), runBenchmark,
                                   language, p)
          ->Unit(benchmark::kMillisecond);
  std::vector<char*> arguments = withRepetitions(argc, argv);
  int count = (int)arguments.size() - 1;
  // Takes the flags it knows out of the list and lowers count to match, which is why it is given a
  // variable of its own and not argc.
  benchmark::Initialize(&count, arguments.data());
  PeerTableReporter reporter(argv[0]);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // Comes last: each runner lives inside runBenchmark, so by now the Python code objects have been
  // released.
  Py_FinalizeEx();
  return 0;
}
