// tests/script/classes/loader_object_test.cpp - tests of Loader, the script class that reads a multi-object file step by step.
#include "script/classes/loader_object.h"

#include "foundation/log/log.h"
#include "foundation/param/param.h"
#include "foundation/files/string_file.h"
#include "script/asm_compiler.h"
#include "script/classes/vector_object.h"
#include "script/vm_code.h"
#include "script/vmachine.h"
#include "script/zyloscript_compiler.h"
#include "tests/foundation/param/param_call.h"
#include "tests/test_support.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A Loader reads objects from text in memory and stops, or runs a label, at the statuses a test
// asks for. The fixture joins the loader to a virtual machine and a code object holding small
// assembler labels; those labels call Probe.hit, which forwards to a C++ function that each test
// may replace. Most checks compare the loader's return codes with the values that have reached the
// items so far, which shows exactly where reading paused. The last test drives the same loader
// from a compiled script without the fixture.
struct Item {
  int32_t v = 0;
};

const ParamEntry aTable[] = {
    {"a", 1, 1, "a", nullptr, 0, nullptr, nullptr, nullptr},
    {"v", 0, 0, "V", "d", static_cast<intptr_t>(offsetof(Item, v)), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// Both tables describe the same struct and field and differ only in the object name, so which item
// receives a value shows which name was matched.
const ParamEntry bTable[] = {
    {"b", 1, 1, "b", nullptr, 0, nullptr, nullptr, nullptr},
    {"v", 0, 0, "V", "d", static_cast<intptr_t>(offsetof(Item, v)), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

// What Probe.hit does when a label calls it; set by the fixture.
std::function<void()> onHit;

// With no function set, the call does nothing and still returns null.
void p_hit(ExtValue*, ExtValue* result) {
  if (onHit) onHit();
  result->setNull();
}

const ParamEntry probeTable[] = {
    {"Probe", 1, 1, "Probe", nullptr, 0, nullptr, nullptr, nullptr},
    {"hit", 0, 0, "Hit", "p()", 0, p_hit, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

// Label functions of the script that drives the loader.
const char kLabels[] =
    ":hit\npush 0\ncall Probe.hit\npop m1\nreturn\n"
    ":other\npush 0\ncall Probe.hit\npop m1\npush 0\ncall Probe.hit\npop m1\nreturn\n"
    ":stop\npush 0\ncall Loader.abort\npop m1\nreturn\n";

// A loader over a text in memory, driven by a machine whose code holds the
// label functions and sees the loader as Loader; labels report each status.
class LoaderClass : public ::testing::Test {
 protected:
  // The loader receives pointers to vm and code, so both are declared before it. The default onHit
  // records the reader's status at each call and captures this fixture.
  LoaderClass() : loader(&vm, &code) {
    code.compiler = &compiler;
    code.addObject(&loader.param);
    code.addObject(&probe);
    code.setSource(SString(kLabels));
    onHit = [this] { hits.push_back(loader.getReader().getStatus()); };
  }
  // onHit is global and captures the fixture, so it must be cleared before the fixture is gone.
  ~LoaderClass() override { onHit = nullptr; }

  // The fixture owns both the text and the file object, and the loader is given only a plain
  // pointer, so they have to last as long as the loader reads from them.
  void setText(const char* content) {
    text = content;
    file = std::make_unique<StringFILE>(text);
    loader.setFile(file.get());
  }
  // Reads a field or calls a method by its script name. Inside the fixture this name hides the
  // class, which is why the member is declared as ::Loader.
  ExtValue Loader(const char* id, std::initializer_list<ExtValue> arguments = {}) {
    return getOrCall(loader.param, id, arguments);
  }
  void registerItems() {
    Loader("addClass", {ExtValue(ExtObject::uncounted(&a, &aParam))});
    Loader("addClass", {ExtValue(ExtObject::uncounted(&b, &bParam))});
  }

  AsmCompiler compiler;
  VMCode code;
  VMachine vm;
  ::Loader loader;
  Param probe{probeTable, nullptr};
  std::string text;
  std::unique_ptr<StringFILE> file;
  std::vector<int> hits;
  Item a, b;
  Param aParam{aTable, &a}, bParam{bTable, &b};
};

// The values 1 and 2 differ from the initial 0 and from each other, so a skipped or misdirected
// load is visible.
const char kTwoObjects[] = "a:\nv:1\n\nb:\nv:2\n";

TEST_F(LoaderClass, ConstantsAndStatusFields) {
  const std::pair<const char*, int> constants[] = {
      {"BeforeObject", 1}, {"AfterObject", 2}, {"BeforeUnknown", 4}, {"OnComment", 8}, {"OnError", 16}};
  for (const auto& [id, value] : constants) EXPECT_EQ(Loader(id), ExtValue(value)) << id;
  // This pins the size of the property table; adding or removing a member of Loader means updating
  // the number.
  EXPECT_EQ(loader.param.getPropCount(), 20);
  EXPECT_EQ(loader.param.setIntById("status", 3), PSET_READONLY);
}

TEST_F(LoaderClass, GoStopsBeforeEachRequestedObject) {
  registerItems();
  setText(kTwoObjects);
  Loader("setBreak", {ExtValue(1)});
  EXPECT_EQ(Loader("go"), ExtValue(1));
  EXPECT_EQ(Loader("objectName"), ExtValue("a"));
  // At this break the object has only been announced; its fields are read by the next go.
  EXPECT_EQ(a.v, 0);
  EXPECT_EQ(Loader("go"), ExtValue(1));  // loaded a, stopped before b
  EXPECT_EQ(a.v, 1);
  EXPECT_EQ(Loader("objectName"), ExtValue("b"));
  EXPECT_EQ(Loader("go"), ExtValue(0));
  EXPECT_EQ(b.v, 2);
  // Once the text is used up, go keeps returning 0.
  EXPECT_EQ(Loader("go"), ExtValue(0));
}

TEST_F(LoaderClass, RunRunsTheLabelOfEachBreak) {
  registerItems();
  setText(kTwoObjects);
  Loader("setBreakLabel", {ExtValue(2), ExtValue("hit")});
  Loader("setBreakLabel", {ExtValue(1), ExtValue("stop")});
  Loader("setBreakLabel", {ExtValue(1), ExtValue("hit")});   // replaces "stop"
  Loader("setBreakLabel", {ExtValue(3), ExtValue("other")});  // no status is 3
  LogCapture log;
  EXPECT_EQ(Loader("run"), ExtValue(1));
  // Each object gives status 1 before it is loaded and 2 after, so two objects give 1, 2, 1, 2. A
  // surviving "stop" would have cut this short, and a label for 3 matched bit by bit would have
  // added extra hits.
  EXPECT_EQ(hits, (std::vector<int>{1, 2, 1, 2}));
  EXPECT_EQ(a.v, 1);
  EXPECT_EQ(b.v, 2);
  EXPECT_TRUE(log.entries().empty()) << log.text();
}

TEST_F(LoaderClass, AbortInALabelEndsReading) {
  registerItems();
  setText(kTwoObjects);
  Loader("setBreakLabel", {ExtValue(1), ExtValue("stop")});
  // The go during which the label aborts still reports its break, 1; the abort shows in the next
  // call, which returns 0 with a untouched.
  EXPECT_EQ(Loader("go"), ExtValue(1));
  EXPECT_EQ(Loader("go"), ExtValue(0));
  EXPECT_EQ(a.v, 0);

  // Setting a file starts afresh after an abort. It also drops the labels, so the new label has to
  // be set after it.
  setText(kTwoObjects);
  Loader("setBreakLabel", {ExtValue(2), ExtValue("stop")});
  // run reports 1 even when a label aborts it. The abort comes at status 2, so a is already loaded
  // and b is not reached.
  EXPECT_EQ(Loader("run"), ExtValue(1));
  EXPECT_EQ(a.v, 1);
  EXPECT_EQ(b.v, 0);
}

TEST_F(LoaderClass, UnknownObjectGoesWhereTheLabelSays) {
  Item target;
  Param targetParam(bTable, &target);
  // Only a is registered, so both b objects in the text raise the unknown status 4.
  Loader("addClass", {ExtValue(ExtObject::uncounted(&a, &aParam))});
  setText("b:\nv:7\n\nb:\nv:8\n\na:\nv:3\n");
  int unknowns = 0;
  onHit = [&] {
    // The first unknown object is loaded into the script's object, the second skipped.
    if (unknowns++ == 0)
      loader.param.setObjectById("currentObject", ExtObject::uncounted(&target, &targetParam));
    else
      Loader("skipObject");
  };
  Loader("setBreakLabel", {ExtValue(4), ExtValue("hit")});
  LogCapture log;
  EXPECT_EQ(Loader("run"), ExtValue(1));
  EXPECT_EQ(unknowns, 2);
  EXPECT_EQ(target.v, 7);
  EXPECT_EQ(a.v, 3);
  // The log stays empty because the label settled each unknown object, by naming a target or by
  // skipping it.
  EXPECT_TRUE(log.entries().empty()) << log.text();
}

TEST_F(LoaderClass, LoadObjectAtABreak) {
  Item target;
  Param targetParam(bTable, &target);
  setText("b:\nv:5\n");
  Loader("setBreak", {ExtValue(4)});
  EXPECT_EQ(Loader("go"), ExtValue(4));
  EXPECT_EQ(loader.param.setObjectById("currentObject", ExtObject::uncounted(&target, &targetParam)), PSET_CHANGED);
  // loadObject reads the announced object at once into currentObject and moves the status to 2,
  // without waiting for the next go.
  Loader("loadObject");
  EXPECT_EQ(Loader("status"), ExtValue(2));
  EXPECT_EQ(target.v, 5);
  EXPECT_EQ(Loader("go"), ExtValue(0));
}

TEST_F(LoaderClass, ObjectNameCanBeRewritten) {
  setText("b:\nv:5\n");
  Loader("setBreak", {ExtValue(4)});
  EXPECT_EQ(Loader("go"), ExtValue(4));
  EXPECT_EQ(loader.param.setStringById("objectName", SString("renamed")), PSET_CHANGED);
  EXPECT_EQ(Loader("objectName"), ExtValue("renamed"));
  LogCapture log;
  // No class is registered and no currentObject is set, so go skips the object with a warning,
  // which uses the new name, and reaches the end.
  EXPECT_EQ(Loader("go"), ExtValue(0));
  EXPECT_TRUE(log.has("MultiParamLoader", "go", LOG_WARN, "Skipping object 'renamed'")) << log.text();
}

TEST_F(LoaderClass, ALabelMayReplaceItself) {
  registerItems();
  setText(kTwoObjects);
  onHit = [this] {
    hits.push_back(loader.getReader().getStatus());
    // The label is replaced while it is still running. Before a, "hit" records one 1; before b,
    // "other" records two and each time sets itself again.
    Loader("setBreakLabel", {ExtValue(1), ExtValue("other")});
  };
  Loader("setBreakLabel", {ExtValue(1), ExtValue("hit")});
  EXPECT_EQ(Loader("run"), ExtValue(1));
  EXPECT_EQ(hits, (std::vector<int>{1, 1, 1}));  // "hit" once, then "other" calling twice
}

TEST_F(LoaderClass, FailedOpenEndsRunWithZero) {
  loader.setFile(nullptr);
  EXPECT_EQ(Loader("run"), ExtValue(0));
  // A second setFile clears the failed state, so go can be checked from the start: it reports the
  // error status 16 once and then 0.
  loader.setFile(nullptr);
  EXPECT_EQ(Loader("go"), ExtValue(16));
  EXPECT_EQ(Loader("go"), ExtValue(0));
}

TEST_F(LoaderClass, EchoedCommentsAreAnnouncedOnce) {
  loader.echoComments = true;
  setText("#first\n#second\n");
  Loader("setBreak", {ExtValue(8)});
  EXPECT_EQ(Loader("firstComment"), ExtValue(1));
  LogCapture log;
  EXPECT_EQ(Loader("go"), ExtValue(8));
  EXPECT_EQ(Loader("comment"), ExtValue("first"));
  EXPECT_EQ(Loader("firstComment"), ExtValue(0));
  EXPECT_EQ(Loader("go"), ExtValue(8));
  EXPECT_EQ(Loader("go"), ExtValue(0));
  // Two comments make three entries, because the heading is logged only ahead of the first one.
  ASSERT_EQ(log.entries().size(), 3u) << log.text();
  EXPECT_EQ(log.entries()[0].text, "Comments read from file follow:");
  EXPECT_EQ(log.entries()[1].text, "first");
  EXPECT_EQ(log.entries()[2].text, "second");
  for (const auto& entry : log.entries()) EXPECT_TRUE(log.has("Loader", "load", LOG_INFO, entry.text.c_str()));

  setText("#%s%n\n");  // a comment is never a format
  EXPECT_EQ(Loader("firstComment"), ExtValue(1));
  // The new file dropped the earlier break, so it must be requested again; firstComment was reset
  // to 1 as well.
  Loader("setBreak", {ExtValue(8)});
  EXPECT_EQ(Loader("go"), ExtValue(8));
  EXPECT_EQ(log.entries().back().text, "%s%n");
}

TEST_F(LoaderClass, NewFileDropsLabelsAndBreaksButKeepsClasses) {
  registerItems();
  setText(kTwoObjects);
  Loader("setBreakLabel", {ExtValue(1), ExtValue("hit")});
  setText(kTwoObjects);
  // With the label gone nothing stops the reading, and a single go loads both objects into the
  // classes that are still registered.
  EXPECT_EQ(Loader("go"), ExtValue(0));
  EXPECT_TRUE(hits.empty());
  EXPECT_EQ(a.v, 1);
  EXPECT_EQ(b.v, 2);

  setText(kTwoObjects);
  Loader("clearClasses");
  // With the classes cleared, even a is unknown, so the break on 4 stops at it.
  Loader("setBreak", {ExtValue(4)});
  EXPECT_EQ(Loader("go"), ExtValue(4));
  EXPECT_EQ(Loader("objectName"), ExtValue("a"));
}

// The same loader driven by a ZyloScript text, as an experiment definition's load handler drives it.
TEST(LoaderScript, LabelsAreScriptFunctionsAndAbortEndsRunWithSuccess) {
  ZyloScriptCompiler compiler;
  VMCode code;
  VMachine vm;
  ::Loader loader(&vm, &code);
  Item a, b;
  Param aParam(aTable, &a), bParam(bTable, &b);
  code.compiler = &compiler;
  code.addObject(&VectorObject::getStaticParam());
  code.addObject(&loader.param);
  // Adding a and b to the code lets the script name them in a.* and b.*, so it can register them
  // itself.
  code.addObject(&aParam);
  code.addObject(&bParam);
  std::string text(kTwoObjects);
  StringFILE file(text);
  loader.setFile(&file);
  // The expected result is [1,[a,2],0]: run succeeds despite the abort, seen holds the name noted
  // by before and the status noted by after, and a further go returns 0.
  code.setSource(SString(
      "global seen;\n"
      "function before() { seen.add(Loader.objectName); }\n"
      "function after() { seen.add(Loader.status); Loader.abort(); }\n"
      "seen = [];\n"
      "Loader.addClass(a.*); Loader.addClass(b.*);\n"
      "Loader.setBreakLabel(Loader.BeforeObject, \"before\");\n"
      "Loader.setBreakLabel(Loader.AfterObject, \"after\");\n"
      "var ok = Loader.run();\n"
      "return [ok, seen, Loader.go()];\n"));
  LogCapture log;
  ASSERT_EQ(code.ensureCompiled(), VMCode::COMPILED) << log.text();
  ASSERT_TRUE(vm.invoke(&code)) << log.text();
  // a announced, a loaded, then the abort: b is never read.
  EXPECT_EQ(vm.stackCell(510)->getString(), SString("[1,[a,2],0]")) << log.text();
  EXPECT_EQ(a.v, 1);
  EXPECT_EQ(b.v, 0);
  EXPECT_TRUE(log.entries().empty()) << log.text();
}

}  // namespace
