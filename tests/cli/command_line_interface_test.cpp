// tests/cli/command_line_interface_test.cpp - CommandLineInterface: line joining, command handler, macros and the CLI object.
#include "cli/command_line_interface.h"

#include "foundation/log/log.h"
#include "script/vmachine.h"
#include "script/zyloscript_compiler.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// An interface running on its own machine, its code compiled as ZyloScript.
class Console : public ::testing::Test {
 protected:
  // The interface is given its compiler and machine from outside, so both have to be set before a
  // line can run.
  Console() {
    cli.code.compiler = &compiler;
    cli.vm = &vm;
  }

  // Feeds the text (cut into lines, the last one closed) and runs it.
  void feed(const char* text) {
    // Text without a line end would stay an open line and not be processed, so the last line is
    // closed first.
    cli.input.append(text);
    cli.input.closeLine();
    cli.processInput();
  }
  // Takes all output lines out of the buffer, so a second call returns only what was printed
  // since. An unfinished line is closed first and counts as a line. Each popped line belongs to
  // the caller and is deleted here; its length comes from used, which keeps line ends inside the
  // text.
  std::vector<std::string> output() {
    std::vector<std::string> lines;
    cli.output.flushPartialLine();
    while (TextBuffer* line = cli.output.popLine()) {
      lines.emplace_back(line->data ? line->data : "", line->used);
      delete line;
    }
    return lines;
  }

  // The interface is declared last and so destroyed first, while the compiler and machine it
  // points to still exist.
  ZyloScriptCompiler compiler;
  VMachine vm;
  CommandLineInterface cli;
};

using Lines = std::vector<std::string>;

// print cuts its text at line ends: a becomes a line and b stays open. println adds its text uncut
// and then closes the line, which gives "bc" and "d" as one entry with a line end inside.
TEST_F(Console, LinesRunAsScripts) {
  feed("CLI.println(1+2);\nCLI.print(\"a\\r\\nb\"); CLI.println(\"c\\nd\");");
  EXPECT_EQ(output(), (Lines{"3", "a", "bc\nd"}));
}

// The handler shows the joined text directly: the backslashes are gone and the line ends remain.
// The second feed starts with a line holding only a backslash, which contributes an empty first
// part.
TEST_F(Console, BackslashJoinsLinesUntilOneWithout) {
  cli.code.setSource("function h(t) { CLI.println(\"<\" + t + \">\"); }");
  cli.handlerCode.setSource("h");
  feed("one\\\ntwo\\\nthree");
  feed("\\\nx");
  EXPECT_EQ(output(), (Lines{"<one\ntwo\nthree>", "<\nx>"}));
  EXPECT_EQ(cli.pendingText.len(), 0);
}

TEST_F(Console, JoinedScriptLinesRunOnce) {
  feed("CLI.println(1+\\\n2);");
  EXPECT_EQ(output(), (Lines{"3"}));
}

// Until h exists, the line m is expanded as a macro and run. Once it is defined, the handler gets
// the raw line. That holds even for the last line, so the attempt to clear the handler is only
// printed.
TEST_F(Console, CommandHandlerGetsLinesWithoutMacroExpansion) {
  cli.getMacros().add("m", 0, "CLI.println(\"macro\");", "");
  feed("CLI.cmdhandler = \"h\";");  // not defined yet: lines go on to the interpreter
  feed("m");
  cli.code.setSource("function h(t) { CLI.println(\"got \" + t); return 5; }");
  feed("m");
  feed("CLI.cmdhandler=\"\";");  // to the handler, as text
  EXPECT_EQ(output(), (Lines{"macro", "got m", "got CLI.cmdhandler=\"\";"}));
}

// The nested command runs to its end before the calling script goes on, hence 42 before "after".
// It expands macros but does not pass through the handler.
TEST_F(Console, ExecuteRunsNestedAndBypassesTheHandler) {
  cli.code.setSource("function h(t) { CLI.println(\"handler\"); }");
  cli.handlerCode.setSource("h");
  cli.getMacros().add("twice", 1, "CLI.println($1*2);", "");
  cli.compileAndRun("CLI.execute(\"twice 21\"); CLI.println(\"after\");");
  EXPECT_EQ(output(), (Lines{"42", "after"}));
}

// An argument count of -1 accepts any number of arguments, and $0 stands for all of them. In the
// listing the help starts after ten characters, or one blank after a longer name.
// findAndExpandMacro returns the expanded code without running it.
TEST_F(Console, MacrosFromScripts) {
  feed("CLI.addMacro(\"m\",2,\"CLI.println($1+$2);\",\"adds\");");
  feed("m 3 4");
  feed("CLI.addMacro(\"go\",-1,\"CLI.println(\\\"$0\\\");\",\"variable\");");
  feed("CLI.addMacro(\"longer_name\",0,\"\",\"none\");");
  feed("CLI.listMacros();");
  feed("CLI.println(CLI.findAndExpandMacro(\"go a b\") + \"|\" + CLI.findAndExpandMacro(\"\") + \"|\");");
  feed("CLI.removeMacro(\"m\",2); m 1 2");
  EXPECT_EQ(output(), (Lines{"7", "m [2]     adds", "go        variable", "longer_name none",
                             "CLI.println(\"a b\");||"}));
}

TEST_F(Console, EmptyAndBlankLinesRunNothing) {
  LogCapture log;
  feed("");
  feed("    ");
  EXPECT_EQ(output(), Lines{});
  EXPECT_TRUE(log.entries().empty()) << log.text();
}

// A line that does not compile leaves no state behind that would disturb the next one.
TEST_F(Console, CompileErrorsAreLoggedAndTheNextLineRuns) {
  LogCapture log;
  feed("CLI.println(;");
  feed("CLI.println(\"ok\");");
  EXPECT_EQ(output(), (Lines{"ok"}));
  ASSERT_FALSE(log.entries().empty());
  EXPECT_EQ(log.entries()[0].level, LOG_ERROR);
}

// Assigning CLI.script replaces the code that later lines are compiled against, which is why f can
// be called from the next line. Quitting only sets a flag for the caller to read.
TEST_F(Console, ScriptFieldsAndQuit) {
  feed("CLI.script = \"function f() { return 7; }\"; CLI.println(CLI.script);");
  feed("CLI.println(f()); CLI.quiet = 1; CLI.msgtype = 1;");
  EXPECT_EQ(output(), (Lines{"function f() { return 7; }", "7"}));
  EXPECT_EQ(cli.quiet, 1);
  EXPECT_EQ(cli.msgtype, 1);
  EXPECT_FALSE(cli.quitRequested());
  feed("CLI.quit();");
  EXPECT_TRUE(cli.quitRequested());
}

// Both fields are already empty here, yet setting them again has to report a change. The property
// count has to be adjusted when a property is added.
TEST_F(Console, SettingScriptOrHandlerAlwaysReportsChanged) {
  Param& param = cli.getParam();
  int script = param.findId("script"), handler = param.findId("cmdhandler");
  EXPECT_EQ(param.setString(script, ""), PSET_CHANGED);
  EXPECT_EQ(param.setString(handler, ""), PSET_CHANGED);
  EXPECT_EQ(param.getPropCount(), 14);
}

// The inner scope destroys the interface; the list handed to it must survive with the macro added
// through it.
TEST_F(Console, SharedMacroListIsNotOwned) {
  MacroList shared;
  {
    CommandLineInterface other(&shared);
    other.getMacros().add("m", 0, "x", "");
  }
  EXPECT_EQ(shared.size(), 1);
}

}  // namespace
