// tests/script/callee_arguments_test.cpp - calls bind their arguments from the left, whatever their count.
#include "script/callee_arguments_internal.h"

#include "foundation/param/param.h"
#include "script/classes/string_object.h"
#include "tests/script/compiled_script.h"
#include "tests/test_support.h"
#include "script/vm_launch_code.h"
#include "script/zyloscript_compiler.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Probe's procedures give their arguments as text, first to last, and count their calls.
int probeCalls = 0;
SString joined(const ExtValue* arguments, int count) {
  SString text;
  for (int k = 0; k < count; k++) text += (k ? "|" : "") + arguments[count - 1 - k].getString();
  probeCalls++;
  return text;
}
void p_none(void*, ExtValue* a, ExtValue* result) { result->setString(joined(a, 0)); }
void p_one(void*, ExtValue* a, ExtValue* result) { result->setString(joined(a, 1)); }
void p_three(void*, ExtValue* a, ExtValue* result) { result->setString(joined(a, 3)); }

constexpr ParamEntry probeTable[] = {
    {"Probe", 1, 3, "Probe", nullptr, 0, nullptr, nullptr, nullptr},
    {"none", 0, 0, "None", "p s()", 0, p_none, nullptr, nullptr},
    {"one", 0, 0, "One", "p s(x)", 0, p_one, nullptr, nullptr},
    {"three", 0, 0, "Three", "p s(x first,x second,x third)", 0, p_three, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(probeTable));

struct CallCase {
  const char* src;
  ExtValue result;       // invalid: the script does not compile, or its call gives invalid
  const char* message;   // the error (no result) or warning expected, or null for none
};

}  // namespace

// Too few arguments to a native procedure stop the compilation, so nothing
// runs and no caller's cell is read; extra ones are dropped with a warning;
// a script function takes its parameters from the left, missing ones null.
TEST(CalleeArguments, CallsBindTheArgumentsWrittenFromTheLeft) {
  const CallCase cases[] = {
      // native procedures: String's rows, one id with two rows, and Probe's
      {"var a = \"local\"; return String.left(5);", ExtValue::invalid(), "String.left() takes 2 arguments, 1 given"},
      {"var a = \"local\"; return String.left(\"abc\", 2);", ExtValue("ab"), nullptr},
      {"return String.len(\"ab\", 3);", ExtValue(2), "String.len() takes 1 argument, 2 given"},
      {"var v = 10; return String.len(\"ab\", 3, 4) + v;", ExtValue(12), "String.len() takes 1 argument, 3 given"},
      {"return String.substr(\"abcdef\", 3);", ExtValue("def"), nullptr},
      {"return String.substr(\"abcdef\", 3, 2);", ExtValue("de"), nullptr},
      {"return String.substr(\"abcdef\");", ExtValue::invalid(), "String.substr() takes 2 to 3 arguments, 1 given"},
      {"return String.substr(\"abcdef\", 1, 2, 9);", ExtValue("bc"), "takes 2 to 3 arguments, 4 given"},
      {"return Probe.none();", ExtValue(""), nullptr},
      {"var v = \"v\"; return Probe.none(1, 2) + v;", ExtValue("v"), "Probe.none() takes 0 arguments, 2 given"},
      {"var keep = \"caller\"; return Probe.one();", ExtValue::invalid(), "Probe.one() takes 1 argument, 0 given"},
      {"return Probe.one(7);", ExtValue("7"), nullptr},
      {"var v = \"v\"; return Probe.one(7, 8, 9) + v;", ExtValue("7v"), "Probe.one() takes 1 argument, 3 given"},
      {"var keep = \"caller\"; return Probe.three(1, 2);", ExtValue::invalid(),
       "Probe.three() takes 3 arguments, 2 given"},
      {"return Probe.three(1, 2, 3);", ExtValue("1|2|3"), nullptr},
      {"return Probe.three(1, 2, 3, 4, 5);", ExtValue("1|2|3"), "Probe.three() takes 3 arguments, 5 given"},
      // procedures of object values, checked as the call runs: too few call nothing and give invalid
      {"var p = Probe.*; return typeof(p.three(1, 2));", ExtValue("invalid"), "Probe.three() takes 3 arguments, 2 given"},
      {"var p = Probe.*; return p.one();", ExtValue::invalid(), "Probe.one() takes 1 argument, 0 given"},
      {"var p = Probe.*, v = \"v\"; return p.three(1, 2, 3) + v;", ExtValue("1|2|3v"), nullptr},
      {"var p = Probe.*, v = \"v\"; return p.one(7, 8, 9) + v;", ExtValue("7v"), "Probe.one() takes 1 argument, 3 given"},
      {"var s = String.*; return s.substr(\"abcdef\", 3);", ExtValue("def"), nullptr},
      {"var s = String.*, r = 0; for (var i = 0; i < 3; i++) r += s.len(\"ab\", i); return r;", ExtValue(6),
       "String.len() takes 1 argument, 2 given"},
      // an id of several rows: the row declaring the count given
      {"var v = [3, 1, 2]; v.sort(); return v[0];", ExtValue(1), nullptr},
      // script functions, defined before or after the call
      {"function f(a) { return a; } return f(1, 2);", ExtValue(1), "f() takes 1 argument, 2 given"},
      {"var v = 10; return f(1, 2) + v; function f(a) { return a; }", ExtValue(11), "f() takes 1 argument, 2 given"},
      {"function f(a, b, c) { return \"\" + a + b + c; } return f(1, 2, 3);", ExtValue("123"), nullptr},
      {"var keep = \"caller\"; return g(1); function g(a, b) { return typeof(b); }", ExtValue("null"), nullptr},
      {"var keep = \"caller\"; return g(1); function g(a, b) { return a; }", ExtValue(1), nullptr},
      {"var keep = \"caller\"; return g(); function g(a) { return typeof(a); }", ExtValue("null"), nullptr},
      {"function h() { return 5; } var v = 1; return h(1, 2, 3) + v;", ExtValue(6), "h() takes 0 arguments, 3 given"},
      {"function p, q(a, b) { return b; } return p(1, 2, 3) + q(4, 5);", ExtValue(7), "p() takes 2 arguments"},
      // a call of a reference to f is no definition of f
      {"var x = 1; var r = call function f(x, 2); return f(1, 2) + r; function f(a, b) { return b; }", ExtValue(4),
       nullptr},
  };
  StringObject string;
  int probeTarget = 0;  // the procedures use none
  Param probe(probeTable, &probeTarget);
  for (const CallCase& c : cases) {
    CompiledScript script({&string, &probe});
    probeCalls = 0;
    LogCapture log;
    ExtValue result = script.run(c.src);
    EXPECT_EQ(result, c.result) << c.src << "\n" << log.text();
    const bool atRun = strstr(c.src, ".*") != nullptr;
    if (c.result.isInvalid() || (atRun && c.message && strstr(log.text().c_str(), "[ERROR]"))) {
      EXPECT_TRUE(log.has(atRun ? "VMachine" : "ZyloScriptCompiler", atRun ? "call" : "compile", LOG_ERROR, c.message))
          << c.src << "\n" << log.text();
      EXPECT_EQ(probeCalls, 0) << c.src;
    } else if (c.message) {
      EXPECT_TRUE(log.has(atRun ? "VMachine" : "ZyloScriptCompiler", atRun ? "call" : "translate", LOG_WARN, c.message))
          << c.src << "\n" << log.text();
    } else {
      EXPECT_EQ(log.getWarningCount(), 0) << c.src << "\n" << log.text();
    }
  }
}

TEST(CalleeArguments, DefinitionsAreFoundInTheTokensBeforeTheParse) {
  const std::map<std::string, int> found = scanFunctionParameters(
      "f(1); function f(a, b) { return g(); }\n"
      "/* function c(x) */ var s = \"function d(x)\";\n"
      "function g, h() {}\n"
      "function f(a) {}\n"
      "var r = call function k(x);\n",
      nullptr);
  const std::map<std::string, int> expected = {{"f", 2}, {"g", 0}, {"h", 0}};
  EXPECT_EQ(found, expected);
}

// The counts the translator records beside its text: only calls the
// machine resolves get one, each on its own call line, a for loop's
// increment written after its body included.
TEST(CalleeArguments, CallsTheCompilerCannotBindAreGivenTheirCount) {
  const struct {
    const char* src;
    std::vector<std::pair<std::string, int>> calls;  // call line -> count, in text order
  } cases[] = {
      {"f();", {{"call :f", 0}}},
      {"f(1);", {{"call :f", 1}}},
      {"var a = f(1, 2, 3);", {{"call :f", 3}}},
      {"f(g(), h(1, 2));", {{"call :g", 0}, {"call :h", 2}, {"call :f", 2}}},
      {"function k(a) { return a; } f(k(1)); k(1, 2); k();", {{"call :f", 1}}},
      {"var r = function f; call (r)(); call (r)(1); call (r)(1, 2);",
       {{"call s1", 0}, {"call s1", 1}, {"call s2", 2}}},
      {"for (var i = 0; i < 3; f(i, 2)) g(i);", {{"call :g", 1}, {"call :f", 2}}},
      {"for (var i = 0; i < 2; f(i)) for (var j = 0; j < 2; call (function g)(j, i)) h();",
       {{"call :h", 0}, {"call s2", 2}, {"call :f", 1}}},
      {"var v = [1]; v.add(2);", {}},
      // an asm block's call is as written, even after a for loop whose increment is written late
      {"for (var i = 0; i < 1; f(i)) g();\nasm {\npush 1\ncall :h\n}\nk(1, 2);",
       {{"call :g", 0}, {"call :f", 1}, {"call :k", 2}}},
  };
  for (const auto& c : cases) {
    SString assembler;
    ZyloScriptCompiler::CallFacts facts;
    ASSERT_TRUE(ZyloScriptCompiler::translate(nullptr, "main", SString(c.src), assembler, &facts)) << c.src;
    const std::string text(assembler.c_str(), assembler.len());
    std::vector<std::string> lines;
    for (size_t at = 0; at <= text.size();) {
      size_t end = std::min(text.find('\n', at), text.size());
      lines.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    std::vector<std::pair<std::string, int>> found;
    for (const auto& [line, count] : facts.callCounts) found.emplace_back(lines[line - 1], count);
    EXPECT_EQ(found, c.calls) << c.src << "\n" << text;
  }
}

namespace {

// Functions of three counts, each giving what it got.
constexpr const char* BOUND_FUNCTIONS =
    "function none() { return \"none\"; }\n"
    "function one(a) { return \"\" + a; }\n"
    "function three(a, b, c) { return \"\" + a + \"/\" + b + \"/\" + c; }\n";

// The arguments 1, 2, ... count, as written in a call.
std::string argumentText(int count) {
  std::string text;
  for (int k = 1; k <= count; k++) text += (k > 1 ? ", " : "") + std::to_string(k);
  return text;
}

// A caller whose cells hold a marker, below the call's arguments and above
// its stack top; the call's result is followed by the caller's own variable.
std::string markedCaller(const std::string& call) {
  return "function g() { var s = \"SECRET\"; { var t1 = s, t2 = s, t3 = s, t4 = s; } var keep = s;\n"
         "  return " + call + " + \"|\" + s; }\n"
         "return g();\n";
}

// Calls the function of name in a script that defines the functions, through
// a reference pushed on the stack; a step limit runs it in the counted loop.
ExtValue callThroughPushedReference(const char* name, int count, int stepLimit = 0) {
  CompiledScript script({});
  script.machine().limits.stepLimit = stepLimit;
  return script.run((std::string(BOUND_FUNCTIONS) +
                     markedCaller("call (function " + std::string(name) + ")(" + argumentText(count) + ")"))
                        .c_str());
}

// Calls a function of a parent code, which the compiler of the caller does not know.
ExtValue callAnotherCodesFunction(const char* name, int count) {
  ZyloScriptCompiler compiler;
  VMCode parent;
  parent.compiler = &compiler;
  parent.setSource(SString(BOUND_FUNCTIONS));
  if (parent.ensureCompiled() != VMCode::COMPILED) return ExtValue::invalid();
  CompiledScript script({}, &parent);
  return script.run(markedCaller(std::string(name) + "(" + argumentText(count) + ")").c_str());
}

// Calls a reference from native code, as a comparator is called, with the cells above the stack top marked.
ExtValue callFromNativeCode(const char* name, int count) {
  CompiledScript script({});
  ExtValue reference = script.run((std::string(BOUND_FUNCTIONS) + "return function " + name + ";").c_str());
  if (reference.getType() != TypeObject) return ExtValue::invalid();
  VMachine& vm = script.machine();
  for (int k = 1; k <= 8; k++) *vm.stackCell(vm.getStackPointer() - k) = ExtValue("SECRET");
  std::vector<ExtValue> values;
  for (int k = 1; k <= count; k++) values.emplace_back(k);
  std::vector<const ExtValue*> arguments;
  for (const ExtValue& value : values) arguments.push_back(&value);
  ExtValue result;
  const int top = vm.getStackPointer();
  if (!VMachine::callFunctionReference(reference.asObject(), arguments.data(), count, result))
    return ExtValue::invalid();
  if (vm.getStackPointer() != top) return ExtValue("stack moved");
  return ExtValue(result.getString() + "|SECRET");
}

struct BoundCallCase {
  const char* function;
  int count;
  const char* bound;    // what the function got
  const char* warning;  // or null for none
};

}  // namespace

// Whoever knows the callee, the machine binds the arguments of a call it
// resolves from the left: missing ones null, extra ones dropped with the
// compiler's warning, and no cell of the caller read as a parameter.
TEST(CalleeArguments, CallsResolvedWhenTheyRunBindFromTheLeft) {
  const BoundCallCase cases[] = {
      {"none", 0, "none", nullptr},
      {"none", 2, "none", "none() takes 0 arguments, 2 given: the extra ones are dropped"},
      {"one", 0, "null", nullptr},
      {"one", 1, "1", nullptr},
      {"one", 3, "1", "one() takes 1 argument, 3 given: the extra ones are dropped"},
      {"three", 0, "null/null/null", nullptr},
      {"three", 1, "1/null/null", nullptr},
      {"three", 2, "1/2/null", nullptr},
      {"three", 3, "1/2/3", nullptr},
      {"three", 5, "1/2/3", "three() takes 3 arguments, 5 given: the extra ones are dropped"},
  };
  const struct {
    const char* name;
    ExtValue (*call)(const char* function, int count);
  } kinds[] = {
      {"a pushed reference",
       [](const char* function, int count) { return callThroughPushedReference(function, count); }},
      {"a pushed reference, steps counted",
       [](const char* function, int count) { return callThroughPushedReference(function, count, 100000); }},
      {"another code's function", callAnotherCodesFunction},
      {"native code", callFromNativeCode},
  };
  for (const auto& kind : kinds)
    for (const BoundCallCase& c : cases) {
      LogCapture log;
      const ExtValue result = kind.call(c.function, c.count);
      const std::string where = std::string(kind.name) + ": " + c.function + "(" + argumentText(c.count) + ")";
      EXPECT_EQ(result.getString(), SString(c.bound) + "|SECRET") << where << "\n" << log.text();
      if (c.warning)
        EXPECT_TRUE(log.has("VMachine", "call", LOG_WARN, c.warning)) << where << "\n" << log.text();
      else
        EXPECT_EQ(log.getWarningCount(), 0) << where << "\n" << log.text();
    }
}

// An event handler gets what its runner pushed (a creature, or only the
// result cell) and nulls for the parameters past that, not the runner's
// cells; it may declare fewer, as onBorn() ignoring its creature. Once the
// run starts in the function itself, once through the launch code's call.
TEST(CalleeArguments, HandlersGetNullsForParametersTheirRunnerDidNotPush) {
  ZyloScriptCompiler compiler;
  VMCode definition;
  definition.compiler = &compiler;
  definition.setSource(SString(BOUND_FUNCTIONS));
  ASSERT_EQ(definition.ensureCompiled(), VMCode::COMPILED);
  // What the handler gave, run on a machine whose cells above the run hold a marker.
  auto run = [](VMachine& vm, VMLaunchCode& launch, bool withArgument, const std::string& where) {
    for (int i = 490; i < VMachine::STACK_SIZE; i++) *vm.stackCell(i) = ExtValue("SECRET");
    vm.setStackPointer(500);
    if (withArgument) {
      vm.setStackPointer(499);
      *vm.stackCell(499) = ExtValue(1);
      EXPECT_TRUE(vm.execute(&launch, 1)) << where;
      EXPECT_EQ(vm.getStackPointer(), 499) << where;
      vm.setStackPointer(500);
    } else {
      EXPECT_TRUE(vm.invoke(&launch)) << where;
    }
    EXPECT_EQ(vm.getStackPointer(), 500) << where;
    return std::string(vm.stackCell(499)->getString().c_str());
  };
  const struct {
    const char* function;
    bool withArgument;  // execute with the argument 1 pushed, else invoke
    const char* bound;
  } cases[] = {
      {"none", false, "none"}, {"none", true, "none"},   {"one", false, "null"},
      {"one", true, "1"},      {"three", false, "null/null/null"}, {"three", true, "1/null/null"},
  };
  for (const int stepLimit : {0, 100000})
    for (const auto& c : cases) {
      const std::string where = std::string(c.function) + (c.withArgument ? " executed" : " invoked") +
                                (stepLimit ? ", steps counted" : "");
      LogCapture log;
      VMachine vm;
      vm.limits.stepLimit = stepLimit;
      VMLaunchCode launch(&definition, SString(c.function));
      EXPECT_EQ(run(vm, launch, c.withArgument, where), c.bound) << where << "\n" << log.text();
      EXPECT_EQ(log.getWarningCount(), 0) << where << "\n" << log.text();
    }
  // The count kept for a handler follows a new definition of its function.
  VMachine vm;
  VMLaunchCode launch(&definition, SString("three"));
  EXPECT_EQ(run(vm, launch, true, "before"), "1/null/null");
  definition.setSource(SString("function three(a, b) { return \"\" + a + \"/\" + b; }"));
  ASSERT_EQ(definition.ensureCompiled(), VMCode::COMPILED);
  EXPECT_EQ(run(vm, launch, true, "redefined"), "1/null");
}
