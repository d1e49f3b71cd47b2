// tests/script/zyloscript_compiler_test.cpp - the ZyloScript compiler driver: includes, errors, runs, threads.
#include "script/zyloscript_compiler.h"

#include "foundation/log/log.h"
#include "foundation/log/logger_base.h"
#include "foundation/param/mutable_param.h"
#include "foundation/param/param.h"
#include "foundation/files/stdio_file_system.h"
#include "foundation/files/virt_file.h"
#include "script/classes/dictionary_object.h"
#include "script/classes/ref_object.h"
#include "script/classes/vector_object.h"
#include "script/vm_code.h"
#include "script/vmachine.h"
#include "tests/test_support.h"
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// A temporary include directory on the standard file system.
class IncludeFiles : public ::testing::Test {
 protected:
  // The selected file system is process-wide state, so the earlier one is kept for TearDown. The
  // stdio member lives just as long as the fixture, and a selection left in place would point at a
  // destroyed object.
  void SetUp() override {
    saved = VirtFILE::vfs;
    VirtFILE::selectFileSystem(&stdio);
    // A variable that is set but empty counts as unset and falls back to /tmp.
    const char* base = getenv("ZYLO_TEST_TMP");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/zsincXXXXXX";
    // mkdtemp creates just the last path component, so a base directory that does not exist yet
    // has to be made first.
    std::filesystem::create_directories(std::filesystem::path(pattern).parent_path());
    // mkdtemp replaces the six X characters inside pattern and returns a pointer into that same
    // buffer. Assigning it to dir copies the name before pattern goes out of scope.
    dir = mkdtemp(pattern.data());
  }
  void TearDown() override {
    VirtFILE::selectFileSystem(saved);
    std::filesystem::remove_all(dir);
  }
  // Takes a name relative to the temporary directory and makes its parent directories, so
  // "inc/a.zs" needs no set-up. An existing file is overwritten.
  void write(const std::string& name, const std::string& text) {
    std::filesystem::path path = std::filesystem::path(dir) / name;
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before a following preprocess or compile reads it.
    std::ofstream(path) << text;
  }
  // Preprocesses src of the file "main"; "FAILED" when it fails.
  std::string preprocess(const char* src) {
    // text is both input and output: preprocess replaces it with the expanded source.
    SString text(src);
    if (!ZyloScriptCompiler::preprocess(text, "main", nullptr, dir.c_str())) return "FAILED";
    return text.c_str();
  }

  StdioFileSystem stdio;
  VirtFileSystem* saved = nullptr;
  std::string dir;
};

TEST_F(IncludeFiles, IncludesAreFramedByMarkers) {
  write("a.zs", "x;\r\ny;\n");
  EXPECT_EQ(preprocess("f();\n@include \"a.zs\" g();\nh();"),
            "f();\n@file a.zs\n@line 1\nx;\ny;\n@file main\n@line 2\n g();\nh();");
  // Comments and strings are not recognised: a directive there is expanded too.
  EXPECT_EQ(preprocess("// @include \"a.zs\""), "// @file a.zs\n@line 1\nx;\ny;\n@file main\n@line 1\n");
}

TEST_F(IncludeFiles, NestedIncludesKeepTheirLineNumbers) {
  write("b.zs", "b;\n");
  write("a.zs", "a1;\n@include \"b.zs\"\na2;\n");
  EXPECT_EQ(preprocess("@include \"a.zs\""),
            "@file a.zs\n@line 1\na1;\n@file b.zs\n@line 1\nb;\n@file a.zs\n@line 2\n\na2;\n"
            "@file main\n@line 1\n");
}

// When the file is not in the named directory, the last directory is removed from the path and the
// lookup repeats: sub/dir/x.zs, then sub/x.zs. Backslashes become slashes. The marker shows the
// name as requested, not the place where the file was found.
TEST_F(IncludeFiles, LookupMovesUpOneDirectoryAtATime) {
  write("sub/x.zs", "sub;\n");
  write("y.zs", "top;\n");
  EXPECT_EQ(preprocess("@include \"sub\\dir\\x.zs\""),
            "@file sub/dir/x.zs\n@line 1\nsub;\n@file main\n@line 1\n");
  // Two steps up are needed here: a/b/y.zs, a/y.zs, then y.zs.
  EXPECT_EQ(preprocess("@include \"a/b/y.zs\""), "@file a/b/y.zs\n@line 1\ntop;\n@file main\n@line 1\n");
  // loadIncludeFile is called directly with a full path and climbs in the same way: lib/a/b/x.inc,
  // lib/a/x.inc, lib/x.inc.
  SString path((dir + "/lib/a/b/x.inc").c_str()), content;
  write("lib/x.inc", "lib;\n");
  EXPECT_TRUE(loadIncludeFile(path, content));
  EXPECT_STREQ(content.c_str(), "lib;\n");
}

TEST_F(IncludeFiles, Failures) {
  LogCapture log;
  EXPECT_EQ(preprocess("@include \"x.zs\""), "FAILED");
  EXPECT_TRUE(log.has("ZyloScriptCompiler", "compile", LOG_ERROR,
                      "compile error in main: file not found: \"x.zs\""));
  // The closing quote is missing, so the directive fails for its form and not because a file is
  // absent.
  EXPECT_EQ(preprocess("@include \"x.zs"), "FAILED");
  EXPECT_TRUE(log.has("ZyloScriptCompiler", "compile", LOG_ERROR,
                      "compile error in main: bad include filename"));
  SString text("@include \"x.zs");
  // Without a file name the message leaves out the "in main" part, and the null name must not
  // break the error path.
  EXPECT_FALSE(ZyloScriptCompiler::preprocess(text, nullptr, nullptr, nullptr));
  EXPECT_TRUE(log.has("ZyloScriptCompiler", "compile", LOG_ERROR, "compile error : bad include filename"));
}

// B's include of A, which is still being expanded, is replaced by nothing, not even markers, so
// the rest of the line, " z;", stays as part of B. Preprocessing still succeeds, and the warning
// names the file that held the directive.
TEST_F(IncludeFiles, CircularIncludesAreDroppedWithAWarning) {
  write("A", "a;\n@include \"B\"\n");
  write("B", "b;\n@include \"A\" z;\n");
  LogCapture log;
  EXPECT_EQ(preprocess("@include \"A\""),
            "@file A\n@line 1\na;\n@file B\n@line 1\nb;\n z;\n@file A\n@line 2\n\n@file main\n@line 1\n");
  EXPECT_TRUE(log.has("ZyloScriptCompiler", "compile", LOG_WARN, "circular @include \"A\" ignored in B"));
}

// Codes compiled by ZyloScriptCompiler, with Vector, Dictionary and Ref known.
class CompiledCode : public IncludeFiles {
 protected:
  void SetUp() override {
    // The base set-up has to run first, because it creates the directory whose name goes into
    // inheritedText below.
    IncludeFiles::SetUp();
    code.compiler = &compiler;
    code.name = "main";
    // This hands the temporary directory to the compiler, so scripts given to compile() can
    // include files made with write().
    code.inheritedText = dir.c_str();
    code.addObject(&VectorObject::getStaticParam());
    code.addObject(&DictionaryObject::getStaticParam());
    code.addObject(&ReferenceObj::getStaticParam());
  }
  // The same code object is used for each script of a test; setSource replaces the previous text
  // before ensureCompiled reports the new status.
  int compile(const char* src) {
    code.setSource(SString(src));
    return code.ensureCompiled();
  }
  // The value that the script returns.
  ExtValue run(const char* src) {
    if (compile(src) != VMCode::COMPILED) return ExtValue::invalid();
    if (!vm.invoke(&code)) return ExtValue::invalid();
    // The returned value is read from the cell that assembler sources call s0: "move 5,s0" makes
    // run() give 5.
    return *vm.stackCell(510);
  }

  // code holds a pointer to compiler. Members are destroyed in reverse order, so declaring
  // compiler first keeps it alive for as long as code.
  ZyloScriptCompiler compiler;
  VMCode code;
  VMachine vm;
};

TEST_F(CompiledCode, EmptyAndAssemblerSources) {
  EXPECT_EQ(compile(""), VMCode::COMPILED);
  EXPECT_EQ(code.size(), 1);  // the final return
  // A source starting with "#asm" goes to the assembler without being translated as script.
  EXPECT_EQ(run("#asm\nmove 5,s0\n"), ExtValue(5));
  LogCapture log;
  // Includes are expanded before the text is assembled, even on a line that starts with "#", so a
  // missing file makes the code invalid.
  EXPECT_EQ(compile("# @include \"missing.zs\"\nmove 1,m1"), VMCode::INVALID);
  EXPECT_TRUE(log.has("ZyloScriptCompiler", "compile", LOG_ERROR, "file not found: \"missing.zs\""));
}

// Line markers are part of the script text, so they may hold any number: the
// lines after the largest int stay at it (found by fuzzing as an int overflow).
TEST_F(CompiledCode, LineMarkersAtTheLargestIntKeepCounting) {
  EXPECT_EQ(run("@line 2147483647\nvar a = 1;\nvar b = 2;\nreturn a + b;\n"), ExtValue(3));
  // This number does not fit in 64 bits either, so reading it must stop at a limit too, not just
  // the counting of lines after it.
  EXPECT_EQ(run("@line 99999999999999999999\nreturn 4;\n"), ExtValue(4));
  LogCapture log;
  // The marker gives the blank line the number 2147483647. The brace one line further down would
  // be 2147483648, but is reported with the same number.
  EXPECT_EQ(compile("@line 2147483647\n\n}\n"), VMCode::INVALID);
  EXPECT_TRUE(log.has("ZyloScriptCompiler", "compile", LOG_ERROR, "near line 2147483647")) << log.text();
  // Assembler sources have their own marker, "#line", which must accept oversized numbers in the
  // same way.
  EXPECT_EQ(run("#asm\n#line 99999999999999999999\nmove 6,s0\n"), ExtValue(6));
}

TEST_F(CompiledCode, ErrorsInIncludedFilesNameTheFile) {
  write("inc/a.zs", "var ok;\n\n}\n");
  LogCapture log;
  EXPECT_EQ(compile("var x;\n@include \"inc/a.zs\"\n"), VMCode::INVALID);
  EXPECT_TRUE(log.has("ZyloScriptCompiler", "compile", LOG_ERROR,
                      "compile error in 'inc/a.zs' near line 3: syntax error, unexpected '}'"))
      << log.text();
  // A failed compilation leaves no code at all, not even the final return that an empty source
  // gets.
  EXPECT_EQ(code.size(), 0);
}

TEST_F(CompiledCode, AssemblyErrorsAreReported) {
  LogCapture log;
  // The last continue stands in a switch outside the loop. Translation accepts it and emits a jump
  // to a label that does not exist, so the assembler is the one to reject it. That gives two
  // messages: the bad label from the VM, then the compiler's own error.
  EXPECT_EQ(compile("var x; while (1) { continue; } switch (x) { case 1: continue; }"), VMCode::INVALID);
  EXPECT_TRUE(log.has("VM", "AsmCompiler", LOG_WARN, "Bad label: _loop_1"));
  EXPECT_TRUE(log.has("ZyloScriptCompiler", "compile", LOG_ERROR, "assembly error in main"));
}

TEST_F(CompiledCode, ScriptsRun) {
  struct RunCase {
    const char* src;
    ExtValue result;
  };
  // Some results depend on rules of the language: || gives the deciding operand and not a truth
  // value, so 0 || 4 is 4; a shift count wraps at 32, so 1 << 33 equals 1 << 1, which is 2; break
  // leaves the inner loop alone, so n grows once in each of three outer rounds.
  const RunCase cases[] = {
      {"return 1 + 2 * 3;", ExtValue(7)},
      {"var a = 2, b = 5; return a * b - 1;", ExtValue(9)},
      {"function sq(x) { return x * x; } return sq(4) + sq(1);", ExtValue(17)},
      {"function add3(a, b, c) { return a + b + c; } return add3(1, 2, 3);", ExtValue(6)},
      {"var s = 0; for (var i = 0; i < 5; i++) s += i; return s;", ExtValue(10)},
      {"var s = 0, i = 0; while (i < 4) { i++; if (i == 2) continue; s += i; } return s;", ExtValue(8)},
      {"var i = 0; do { i++; } while (i < 3) return i;", ExtValue(3)},
      {"var r = \"\"; switch (1) { case 1: r += \"a\"; case 2: r += \"b\"; break; case 3: r += \"c\"; }"
       " return r;",
       ExtValue("ab")},
      // A default before other cases runs whenever no earlier case matched, and
      // the tests of the later cases still run after its body.
      {"var r = 0; switch (7) { case 1: r = 1; default: r += 10; case 2: r += 100; } return r;",
       ExtValue(10)},
      {"var r = 0; switch (2) { case 1: r = 1; default: r += 10; case 2: r += 100; } return r;",
       ExtValue(110)},
      {"var s = 0; for (var x in [1, 2, 3]) s += x; return s;", ExtValue(6)},
      {"var v = [4, 5]; v[1] = 7; return v[0] + v[1];", ExtValue(11)},
      {"var d = {\"k\": 2}; d->k += 3; return d[\"k\"];", ExtValue(5)},
      {"var n = 0; for (var i = 0; i < 3; i++) for (var j = 0; j < 3; j++) { if (j == 1) break; n++; }"
       " return n;",
       ExtValue(3)},
      {"var x = 0; return x || 4;", ExtValue(4)},
      {"var x = 3; return x > 2 ? \"big\" : \"small\";", ExtValue("big")},
      {"var f = function g; return call (f)(5); function g(a) { return a + 1; }", ExtValue(6)},
      {"global g; g = 2; g += 3; return g;", ExtValue(5)},
      {"var x = 1; var r = &x; return typeof(r);", ExtValue("Ref")},
      {"return typeof(1);", ExtValue("int")},
      {"return 1 << 33;", ExtValue(2)},
  };
  for (const RunCase& c : cases) {
    // A new capture for each case keeps the messages of earlier scripts out of a failure report.
    LogCapture log;
    EXPECT_EQ(run(c.src), c.result) << c.src << "\n" << log.text();
  }
}

// Statement and expression forms whose stack bookkeeping is easy to get wrong:
// locals dropped by multi-level jumps, increments and compound assignments of
// every kind of target, short circuits with side effects.
TEST_F(CompiledCode, ControlFlowAndUpdatesRun) {
  struct RunCase {
    const char* src;
    ExtValue result;
  };
  // O gives the scripts an object with a property f. Its value may outlast a script, so each case
  // that uses O.f assigns it first; new cases should do the same.
  MutableParam fixed("O");
  fixed.addProperty(nullptr, "f", "d");
  code.addObject(&fixed);
  // The level count in "break 2" and "continue 2" includes a switch. In the while case i = 1 adds
  // 1, i = 2 skips the addition, i = 3 adds 3 and i = 4 leaves the loop, giving 4. Operands are
  // evaluated left to right: with i = 5, i++ + ++i is 5 + 7 = 12 and i ends at 7, hence 1207. A
  // short circuit skips the second increment: a++ && a++ from 0 leaves a = 1 and b = 0, hence 10.
  const RunCase cases[] = {
      {"var n = 0; for (var i = 0; i < 3; i++) { var k = 5; for (var j = 0; j < 3; j++) { var z = 1;"
       " if (j == 1) break 2; n++; } } return n;",
       ExtValue(1)},
      {"var n = 0; for (var i = 0; i < 3; i++) for (var j = 0; j < 3; j++) { if (j == 1) continue 2;"
       " n++; } return n;",
       ExtValue(3)},
      {"var n = 0, i = 0; while (i < 5) { i++; switch (i) { case 2: continue 2; case 4: break 2; }"
       " n += i; } return n;",
       ExtValue(4)},
      {"var i = 0, n = 0; do { i++; if (i == 2) continue; n += i; } while (i < 4) return n;", ExtValue(8)},
      {"var x; var s = 0; for (x in [1, 2]) s += x; return s + x;", ExtValue(5)},
      {"var s = 0; for (var x in []) s += 1; return s;", ExtValue(0)},
      {"var x; var s = 0; for (x = 0; x < 3; x++) s += x; return s;", ExtValue(3)},
      {"var s = \"\"; switch (\"b\") { case \"a\": s = \"A\"; break; case \"b\": s = \"B\"; break; }"
       " return s;",
       ExtValue("B")},
      {"function fact(n) { if (n <= 1) return 1; return n * fact(n - 1); } return fact(5);", ExtValue(120)},
      {"global g; function f() { g = 7; return g; } return f() + g;", ExtValue(14)},
      {"function f(a, b) { return a - b; } var r = function f; return call (r)(5, 2);", ExtValue(3)},
      {"O.f = 2; O.f += 3; ++O.f; O.f++; return O.f;", ExtValue(7)},
      {"O.f = 2; var a = O.f++; return a * 10 + O.f;", ExtValue(23)},
      {"O.f = 1; var r = &O.f; r.value = 3; return O.f;", ExtValue(3)},
      {"global g; g = 1; var r = &g; r.value = 5; return g;", ExtValue(5)},
      {"var x = 1; var r = &x; r.value = 9; return x;", ExtValue(9)},
      {"var v = [1, 2]; ++v[0]; v[1]++; v[0] += 10; return v[0] * 10 + v[1];", ExtValue(123)},
      {"var v = [1, 2]; var a = v[1]++; return a * 10 + v[1];", ExtValue(23)},
      {"var v = [5]; var i = 0; v[i] += 2; ++v[i]; return v[i];", ExtValue(8)},
      {"var v = [[1, 2], [3]]; return v[0][1] + v[1].size;", ExtValue(3)},
      {"var d = {\"k\": 1}; ++d->k; d->k++; d->k *= 3; return d->k;", ExtValue(9)},
      {"var d = {}; d->a = 1; d[\"b\"] = 2; return d.size;", ExtValue(2)},
      {"var i = 5; var a = i++ + ++i; return a * 100 + i;", ExtValue(1207)},
      {"var i = 2; return ++i + 1;", ExtValue(4)},
      {"var i = 2; return --i * 3;", ExtValue(3)},
      {"var d = {\"x\": 1}; return ++d->x + 10;", ExtValue(12)},
      {"var v = [{\"x\": 1}]; ++v[0]->x; return v[0]->x;", ExtValue(2)},
      {"var i = 5; i -= 2; i *= 4; i /= 3; i %= 3; return i;", ExtValue(1)},
      {"return 0 ? 1 : 2 ? 3 : 4;", ExtValue(3)},
      {"var x = 2; var y = (x = 3) + x; return y;", ExtValue(6)},
      {"var a = 0; var b = (a++ && a++); return a * 10 + b;", ExtValue(10)},
      {"var a = 1; var b = (a++ || a++); return a * 10 + b;", ExtValue(21)},
      {"return \"a\\tb\\n\\\"\";", ExtValue("a\tb\n\"")},
      {"return \"\"\"a\"b\\c\"\"\";", ExtValue("a\"b\\c")},
      {"var x = 5; return x << 2 | x >> 1;", ExtValue(22)},
  };
  for (const RunCase& c : cases) {
    LogCapture log;
    EXPECT_EQ(run(c.src), c.result) << c.src << "\n" << log.text();
  }
}

// What compiling one script gives: the assembler text, the compiled code's
// status and size, and the messages logged on the compiling thread.
struct Outcome {
  std::string assembler;
  int status = 0;
  int size = 0;
  std::string log;

  // Every field is compared, the log text included, so a message that is lost, doubled or taken
  // from another thread counts as a difference.
  bool operator==(const Outcome&) const = default;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// Outcome. Without it a failed comparison would print raw bytes.
void PrintTo(const Outcome& o, std::ostream* out) {
  *out << "status " << o.status << ", size " << o.size << "\n" << o.assembler << "\nlog:\n" << o.log;
}

// Scripts that reach different parts of the translator: functions and loops,
// object members, the for increment written aside, warnings and errors logged
// with their position, folding messages, markers, triple quotes and asm blocks.
const char* const THREAD_SCRIPTS[] = {
    "function f(a, b) { var s = 0; for (var i = 0; i < a; i++) s += i * b; return s; }\nreturn f(4, 2);",
    "O.f = 2; O.f += 3; ++O.f; var v = [O.f, O.*, {\"k\": O.f}]; return v[2]->k;",
    "var a, b = 1;\nif (a = b) a++;\nwhile (a = 0) ;\nreturn a;",
    "var x = 1;\nvar y = (x + ;\n",
    "var t = 1 == \"1\";\nvar s = \"\"\"a\"b\\c\"\"\";\n@line 40\nreturn t;",
    "asm {\nmove 7,s0\n}\nvar d = {}; d->a = 1; d[\"b\"] = 2; for (var k in d) d[k] += 1; return d.size;",
    "@file inc.zs\n@line 3\nvar q;\nswitch (q) { case 1: q = 2; break; default: q = 3; }\nreturn q;",
};

// A thread's own compiler set-up, as each slave simulator has one.
class ThreadCompiler {
 public:
  // code refers to compiler and object by address, so an instance has to stay where it was built.
  // Both are declared before code and outlive it.
  ThreadCompiler() : object("O") {
    object.addProperty(nullptr, "f", "d");
    code.compiler = &compiler;
    code.name = "main";
    code.addObject(&object);
    code.addObject(&VectorObject::getStaticParam());
    code.addObject(&DictionaryObject::getStaticParam());
  }

  // Translates the source directly to obtain the assembler text, then compiles it again through
  // the VMCode for the status and size. One capture spans both passes, so the log holds the
  // messages of both. Nothing is executed.
  Outcome compile(const char* src) {
    LogCapture log;
    Outcome outcome;
    SString assembler;
    outcome.assembler = ZyloScriptCompiler::translate(&code, code.name, SString(src), assembler)
                            ? assembler.c_str()
                            : "FAILED";
    code.setSource(SString(src));
    outcome.status = code.ensureCompiled();
    outcome.size = code.size();
    outcome.log = log.text();
    return outcome;
  }

 private:
  MutableParam object;
  ZyloScriptCompiler compiler;
  VMCode code;
};

// Each thread goes round the scripts from its own starting point, so that
// different scripts are translated at the same moment; every outcome must be
// the one that compiling the script alone gives.
TEST(ZyloScriptCompilerThreads, CompilingInSeveralThreadsGivesTheSequentialResults) {
  const int scriptCount = (int)std::size(THREAD_SCRIPTS);
  std::vector<Outcome> expected;
  {
    ThreadCompiler alone;
    // One instance compiles the whole table in order, while the threads meet the scripts in
    // another order. Equal outcomes therefore also require that nothing carries over from one
    // script to the next.
    for (const char* src : THREAD_SCRIPTS) expected.push_back(alone.compile(src));
  }
  // The table reaches success, failure and logged messages.
  EXPECT_EQ(expected[3].status, VMCode::INVALID);
  // The text comes from "if (a = b)" in the third script; the one checked below comes from
  // comparing 1 with "1" in the fifth.
  EXPECT_NE(expected[2].log.find("Assignment used as truth value"), std::string::npos);
  EXPECT_NE(expected[4].log.find("Type mismatch while comparing"), std::string::npos);
  EXPECT_EQ(expected[0].status, VMCode::COMPILED);

  const int threadCount = 4, rounds = 200;
  // All inner vectors exist before a thread starts, and each thread appends to its own, so no lock
  // is needed. Resizing the outer vector while they run would break this.
  std::vector<std::vector<Outcome>> outcomes(threadCount);
  std::vector<std::thread> threads;
  // t is captured by value because the loop goes on changing it while the threads run.
  for (int t = 0; t < threadCount; t++)
    threads.emplace_back([&outcomes, t] {
      ThreadCompiler mine;
      // With seven scripts, threads 0 to 3 start at scripts 0, 3, 6 and 2 and advance in step, so
      // at equal i they are on different scripts. Each thread does 200 * 7 = 1400 compilations.
      for (int i = 0; i < rounds * scriptCount; i++)
        outcomes[t].push_back(mine.compile(THREAD_SCRIPTS[(t * 3 + i) % scriptCount]));
    });
  // The outcomes may be read once all threads have been joined, not before.
  for (std::thread& thread : threads) thread.join();

  for (int t = 0; t < threadCount; t++) {
    ASSERT_EQ((int)outcomes[t].size(), rounds * scriptCount);
    for (int i = 0; i < rounds * scriptCount; i++) {
      // The index must be computed exactly as in the thread, or outcomes would be compared with
      // those of another script.
      int script = (t * 3 + i) % scriptCount;
      ASSERT_EQ(outcomes[t][i], expected[script]) << "thread " << t << ", compilation " << i;
    }
  }
}

// Lets through the messages of a translation until its first warning, then
// holds that translation until the other thread's translation has sent its
// warning too: both are then in the middle of their parse at once, which a
// translator behind one lock could never be.
class Meeting {
 public:
  // False when the other party did not come (a generous bound, so that a
  // translator that serialises fails instead of hanging).
  bool arrive() {
    // The count changes under the lock, and wait_for tests it before sleeping, so the second party
    // returns at once and a notification sent early is not lost. The count is not reset, so a
    // Meeting serves for one encounter.
    std::unique_lock<std::mutex> lock(mutex);
    arrived++;
    changed.notify_all();
    return changed.wait_for(lock, std::chrono::seconds(60), [this] { return arrived >= 2; });
  }

 private:
  std::mutex mutex;
  std::condition_variable changed;
  int arrived = 0;
};

class WaitAtFirstWarning : public LoggerBase {
 public:
  explicit WaitAtFirstWarning(Meeting& meeting) : LoggerBase(LOGGER_ENABLE), meeting(meeting) {}
  // Runs inside the translator's logging call, so blocking here suspends the parse at that point.
  void handle(const char* object, const char* method, int level, const char* text) override {
    messages += std::string(object) + "." + method + " " + std::to_string(level) + " " + text + "\n";
    if (level == LOG_WARN && !waited) {
      // Set before waiting, so that later warnings of the same translation pass straight through
      // and do not count as another arrival.
      waited = true;
      met = meeting.arrive();
    }
  }
  std::string messages;
  // Setting this to true beforehand turns the waiting off and leaves a plain recorder of messages.
  bool waited = false;
  bool met = false;

 private:
  Meeting& meeting;
};

TEST(ZyloScriptCompilerThreads, TwoTranslationsAreInTheirParseAtTheSameTime) {
  const char* const scripts[] = {
      "var a, b;\nif (a = b) a = 1;\nfor (var i = 0; i < 3; i++) b += i;\nreturn b;",
      "var x;\n\n\nwhile (x = 2) { x++; break; }\nvar v = [x, \"\"\"q\"\"\"];\nreturn v;",
  };
  struct Result {
    bool translated = false;
    std::string assembler, messages;
    bool met = false;
  };
  // With a null meeting this gives the reference result. The local Meeting then merely satisfies
  // the logger's reference, and waited is set so that the run does not spend 60 seconds on a
  // partner who will not come.
  auto translate = [](const char* src, Meeting* meeting) {
    Result result;
    Meeting alone;
    WaitAtFirstWarning logger(meeting ? *meeting : alone);
    if (!meeting) logger.waited = true;
    SString assembler;
    result.translated = ZyloScriptCompiler::translate(nullptr, "main", SString(src), assembler);
    result.assembler = assembler.c_str();
    result.messages = logger.messages;
    result.met = logger.met;
    return result;
  };
  // The reference translations run one after the other, before the second thread exists.
  Result expected[2] = {translate(scripts[0], nullptr), translate(scripts[1], nullptr)};
  ASSERT_TRUE(expected[0].translated && expected[1].translated);
  EXPECT_NE(expected[0].messages.find("(main line 2)"), std::string::npos) << expected[0].messages;
  EXPECT_NE(expected[1].messages.find("(main line 4)"), std::string::npos) << expected[1].messages;

  Meeting meeting;
  Result results[2];
  // Each thread writes its own element of results, and results[1] is read after the join.
  std::thread other([&] { results[1] = translate(scripts[1], &meeting); });
  // This thread is the second party, so the other one must already be started: a call made before
  // that would wait out its time limit. A fatal assertion between the start and the join would
  // return with the thread still joinable and end the process.
  results[0] = translate(scripts[0], &meeting);
  other.join();
  for (int i = 0; i < 2; i++) {
    // met stays false when the wait times out, and also when the translation logs no warning at
    // all.
    EXPECT_TRUE(results[i].met) << "translation " << i << " never ran beside the other";
    EXPECT_TRUE(results[i].translated);
    EXPECT_EQ(results[i].assembler, expected[i].assembler);
    // Equal messages also show that each logger received just those of its own thread, although
    // both were active together.
    EXPECT_EQ(results[i].messages, expected[i].messages);
  }
}

}  // namespace
