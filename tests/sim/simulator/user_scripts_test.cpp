// tests/sim/simulator/user_scripts_test.cpp - UserScripts: ids, procedures, groups and the loading order of ".script" files.
#include "sim/simulator/user_scripts.h"

#include "foundation/log/log.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <string>

namespace {

using UserScriptsFiles = SimulatorFiles;

// Gives one script object as file text. The trailing blank line ends the object, so several
// results can be joined into one file. An empty group still writes a "group:" line, and such a
// script lands in the general "User scripts" group.
std::string scriptObject(const std::string& name, const std::string& code, const std::string& group = "") {
  return "script:\nname:" + name + "\nhelp:does " + name + "\ngroup:" + group + "\ncode:~\n" + code + "~\n\n";
}

// The ids of the script procedures, space-separated.
std::string ids(UserScripts& scripts) {
  std::string out;
  MutableParam& param = scripts.getParam();
  for (int i = MutableParam::FIXED_ROWS; i < param.getPropCount(); i++) out += std::string(param.getId(i)) + " ";
  return out;
}

TEST_F(UserScriptsFiles, IdsAreSanitisedAndMadeUnique) {
  // Both objects share one name and differ only in what they print, so the log shows which of them
  // an id runs.
  write("scripts/a.script", scriptObject("My script #1", "function main() { Simulator.print(\"one\"); }") +
                                scriptObject("My script #1", "function main() { Simulator.print(\"two\"); }"));
  Simulator& sim = makeSimulator();
  // The space and the "#" before the 1 collapse into a single underscore, and the second object
  // gets the suffix _2.
  EXPECT_EQ(ids(sim.getUserScripts()), "script_My_script_1 script_My_script_1_2 ");
  EXPECT_TRUE(log.has("UserScripts", "autoload", LOG_INFO, "2 user scripts added."));
  eval("UserScripts.script_My_script_1_2();");
  EXPECT_TRUE(log.has("Script", "Message", LOG_INFO, "two"));
  EXPECT_FALSE(log.has("Script", "Message", LOG_INFO, "one"));
  MutableParam& param = sim.getUserScripts().getParam();
  // Only the id is sanitised; the field name and the help keep the text as written in the file.
  int first = param.findId("script_My_script_1");
  EXPECT_STREQ(param.getFieldName(first), "My script #1");
  EXPECT_STREQ(param.getHelp(first), "does My script #1");
}

TEST_F(UserScriptsFiles, ProceduresFollowTheFunctionsAScriptDefines) {
  // One script per case: both functions, main_args alone, neither, and a helper that merely calls
  // a main it doesn't define.
  write("scripts/s.script",
        scriptObject("both", "function main() { return 1; }\nfunction main_args(a, b) { return a * 10 + b; }") +
            scriptObject("args", "function main_args(x) { return x + 1; }") +
            scriptObject("neither", "function init() { Simulator.print(\"neither init\"); }") +
            scriptObject("inherited", "function helper() { return main(); }"));
  // This main belongs to the experiment definition, not to a script. It must not earn "neither" or
  // "inherited" a procedure, so no id for them appears below.
  writeExpdef("standard", "function main() { return 99; }");
  Simulator& sim = makeSimulator();
  // The suffix _args is added to the script's name, so the script named "args" becomes
  // script_args_args. It has no main, hence no plain script_args.
  EXPECT_EQ(ids(sim.getUserScripts()), "script_both script_both_args script_args_args ");
  EXPECT_TRUE(log.has("Script", "Message", LOG_INFO, "neither init")) << "init runs at loading";
  MutableParam& param = sim.getUserScripts().getParam();
  EXPECT_EQ(param.getFlags(param.findId("script_both")) & PARAM_UNLISTED, 0);
  EXPECT_NE(param.getFlags(param.findId("script_both_args")) & PARAM_UNLISTED, 0);
  EXPECT_EQ(eval("return UserScripts.script_both();").getInt(), 1);
  // The arguments must arrive in order: 4 * 10 + 2 is 42, while swapped ones would give 24.
  EXPECT_EQ(eval("return UserScripts.script_both_args(4, 2);").getInt(), 42);
  EXPECT_EQ(eval("return UserScripts.script_args_args(5);").getInt(), 6);
}

TEST_F(UserScriptsFiles, FilesLoadInNameOrderAndHiddenOnesAreSkipped) {
  // Written in reverse, so that the order of creation can't pass for the order of names.
  write("scripts/b.script", scriptObject("b", "function main() {}"));
  write("scripts/a.script", scriptObject("a", "function main() {}"));
  // A leading dot hides a file even if its ending matches, and that includes a file named just
  // ".script". The .txt file fails on its ending instead.
  write("scripts/.hidden.script", scriptObject("hidden", "function main() {}"));
  write("scripts/.script", scriptObject("dot", "function main() {}"));
  write("scripts/c.txt", scriptObject("c", "function main() {}"));
  Simulator& sim = makeSimulator();
  EXPECT_EQ(ids(sim.getUserScripts()), "script_a script_b ");
}

TEST_F(UserScriptsFiles, GroupsAreSharedAndInvalidScriptsSkipped) {
  // The broken script stands between valid ones, which shows that a script that doesn't compile is
  // skipped without stopping the rest of its file.
  write("scripts/g.script", scriptObject("t1", "function main() {}", "Tools") +
                                scriptObject("broken", "function main( {") +
                                scriptObject("t2", "function main() {}", "Tools") +
                                scriptObject("plain", "function main() {}"));
  Simulator& sim = makeSimulator();
  MutableParam& param = sim.getUserScripts().getParam();
  // An assertion, because the group names below are read by index. Both "Tools" scripts share
  // group 1, and "plain" falls into group 0.
  ASSERT_EQ(param.getGroupCount(), 2);
  EXPECT_STREQ(param.getGroupName(0), "User scripts");
  EXPECT_STREQ(param.getGroupName(1), "User scripts: Tools");
  EXPECT_EQ(param.getGroup(param.findId("script_t1")), 1);
  EXPECT_EQ(param.getGroup(param.findId("script_t2")), 1);
  EXPECT_EQ(param.getGroup(param.findId("script_plain")), 0);
  EXPECT_TRUE(log.has("UserScripts", "loadScript", LOG_ERROR, "Not adding the invalid script 'script_broken'"));
  EXPECT_EQ(param.findId("script_broken"), -1);
}

TEST_F(UserScriptsFiles, LoadingAgainAddsNewIdsAndMissingPlacesAreReported) {
  write("scripts/x.script", scriptObject("x", "function main() {}"));
  Simulator& sim = makeSimulator();
  UserScripts& scripts = sim.getUserScripts();
  // Start-up has already loaded this file once. A second load doesn't replace the earlier
  // procedure but adds another under the next free id.
  scripts.loadScript("scripts/x.script");
  EXPECT_EQ(ids(scripts), "script_x script_x_2 ");
  scripts.loadScript("scripts/none.script");
  EXPECT_TRUE(log.has("UserScripts", "loadScript", LOG_WARN, "scripts/none.script"));
  scripts.autoload("nowhere", ".script");
  EXPECT_TRUE(log.has("UserScripts", "autoload", LOG_WARN, "Can't open directory 'nowhere'."));
}

}  // namespace
