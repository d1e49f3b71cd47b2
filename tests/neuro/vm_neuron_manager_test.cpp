// tests/neuro/vm_neuron_manager_test.cpp - script-defined neuron classes: loading ".neuro" files and running their neurons.
#include "neuro/vm_neuron_manager.h"

#include "foundation/files/app_filesystem.h"
#include "model/neuro_class_lib_object.h"
#include "neuro/ni_vm_neuron.h"
#include "script/vmachine.h"
#include "script/zyloscript_compiler.h"
#include "tests/foundation/files/app_options.h"
#include "tests/foundation/temp_dir.h"
#include "tests/neuro/neuro_test_support.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>

namespace {

// One class object and its properties in the text object format.
std::string neuroFile(const std::string& name, const std::string& code, const std::string& more = "") {
  return "class:\nname:" + name + "\nlongname:Long " + name + "\ndescription:about " + name +
         "\nprefinputs:1\nprefoutput:1\nicon:2,7,8\ncode:~\n" + code + "~\n\n" + more;
}
std::string property(const std::string& id, const std::string& type) {
  return "property:\nid:" + id + "\nname:field " + id + "\ntype:" + type + "\n\n";
}

// Classes of these tests are called "Tst..." and leave the process-wide library afterwards.
class VMNeurons : public ::testing::Test {
 protected:
  void SetUp() override {
    parseAppOptions(app, {"zylos", "-d" + tmp / "home", "-D" + tmp / "resources"});
    std::filesystem::create_directories(tmp / "resources/scripts");
    app.setup();
    root.compiler = &compiler;
  }
  void TearDown() override {
    net.model.reset();  // the neurons before the manager
    NeuroClassLibrary& library = NeuroClassLibrary::current();
    for (int i = library.getClassCount() - 1; i >= 0; i--)
      if (std::string(library.getClassName(i).c_str()).rfind("Tst", 0) == 0) {
        net.factory.setImplementation(library.getClass(i), nullptr, true);
        NeuroClass::retire(library.removeClass(i));
      }
  }

  // Writes scripts/name and returns its path for the manager.
  std::string write(const std::string& name, const std::string& content) {
    tmp.write("resources/scripts/" + name, content);
    return "scripts/" + name;
  }
  NeuroClass* load(const std::string& name, const std::string& content) {
    return manager.load(write(name, content).c_str());
  }
  static int indexOf(const char* name) { return NeuroClassLibrary::current().findClassIndex(SString(name), true); }

  TempDir tmp;
  AppFilesystem app;
  LogCapture log;
  NetFixture net;
  ZyloScriptCompiler compiler;
  VMCode root;
  VMachine vm;
  VMNeuronManager manager{vm, &root, net.config};
};

TEST_F(VMNeurons, AClassFromAFileRunsItsScript) {
  NeuroClass* c = load("double.neuro", neuroFile("TstDouble",
                                                 "function init() { Neuro.currState = NeuroProperties.k; }\n"
                                                 "function go() { Neuro.state = Neuro.getInputState(0) * "
                                                 "NeuroProperties.k + n.p; }\n",
                                                 property("k", "f 0 10 2")));
  ASSERT_NE(c, nullptr) << log.text();
  EXPECT_EQ(NeuroClassLibrary::current().findClass(SString("TstDouble"), true), c);
  EXPECT_EQ(c->getLongName(), "Long TstDouble");
  EXPECT_EQ(c->getDescription(), "about TstDouble");
  EXPECT_EQ(c->getPreferredInputs(), 1);
  EXPECT_EQ(c->getSupportedShapeTypes(), 3) << "the default";
  ASSERT_NE(c->getIcon(), nullptr);
  EXPECT_EQ(c->getIcon()[2], 8);
  EXPECT_EQ(Param(c->getProperties()).getPropCount(), 1);
  EXPECT_NE(dynamic_cast<NI_VMNeuron*>(net.factory.getImplementation(c)), nullptr);

  net.build("n:d=*\nn:d=TstDouble:k=3\nc:1, 0\n");
  ASSERT_EQ(net.net->getErrorCount(), 0) << log.text();
  EXPECT_EQ(net.state(1), 3) << "init ran with the Neuro's own properties";
  NeuroImpl* impl = net.impl(1);
  EXPECT_EQ(impl->priority, 1);
  EXPECT_FALSE(impl->needsPhysics()) << "no physics function";
  EXPECT_EQ(impl->makeProperties()->getParam()->getDoubleById("k"), 3);
  net.steps(1);
  EXPECT_EQ(net.state(1), 3 * 1 - 1) << "go saw the constant of the same step, and n its definition (p=-1)";
  net.build("n:d=*\nn:d=TstDouble\nc:1, 0\n");
  net.steps(1);
  EXPECT_EQ(net.state(1), 2 * 1 - 1) << "the property default";
}

TEST_F(VMNeurons, PhysicsRunsOnlyForClassesThatDefineIt) {
  ASSERT_NE(load("p.neuro", neuroFile("TstPhys", "function go() {}\nfunction physics() { Neuro.currState = 5; }\n")),
            nullptr);
  ASSERT_NE(load("q.neuro", neuroFile("TstNoPhys", "function go() { Neuro.state = 0.5; }\n")), nullptr);
  net.build("n:d=TstPhys\nn:d=TstNoPhys\n");
  EXPECT_TRUE(net.impl(0)->needsPhysics());
  EXPECT_FALSE(net.impl(1)->needsPhysics());
  net.steps(1);
  EXPECT_EQ(net.state(1), 0.5);
  net.net->simulatePhysics();
  EXPECT_EQ(net.state(0), 5);
  EXPECT_EQ(net.state(1), 0.5);
}

TEST_F(VMNeurons, FailuresAreLoggedAndChangeNothing) {
  struct Case {
    const char* file;
    const char* content;  // null: no file
    const char* method;
    std::string message;
  };
  const Case cases[] = {
      {"nogo.neuro", "class:\nname:TstNoGo\ncode:function init() {}\n\n", "addClass",
       "Missing required function go() in neuron class 'TstNoGo'."},
      {"bad.neuro", "class:\nname:TstBad\ncode:function go() { Neuro.state = ; }\n\n", "addClass",
       "Invalid code in neuron class 'TstBad'."},
      {"empty.neuro", "property:\nid:k\ntype:d\n\n", "load", "no class in file scripts/empty.neuro"},
      {"missing.neuro", nullptr, "load", "invalid file scripts/missing.neuro"},
  };
  int count = NeuroClassLibrary::current().getClassCount();
  for (const Case& c : cases) {
    LogCapture caught;
    std::string path = c.content ? write(c.file, c.content) : std::string("scripts/") + c.file;
    EXPECT_EQ(manager.load(path.c_str()), nullptr) << c.file;
    EXPECT_TRUE(caught.has("VMNeuronManager", c.method, LOG_WARN, c.message.c_str())) << caught.text();
    EXPECT_EQ(NeuroClassLibrary::current().getClassCount(), count) << c.file;
  }
}

TEST_F(VMNeurons, ClassNameIsTrimmed) {
  NeuroClass* c = load("t.neuro", "class:\nname: TstTrim \ncode:function go() {}\n\n");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->getName(), "TstTrim");
  EXPECT_TRUE(log.has("VMNeuronManager", "load", LOG_WARN, "Invalid class name: \" TstTrim \" (adjusted to \"TstTrim\")"))
      << log.text();
}

TEST_F(VMNeurons, ReloadingKeepsAnEqualClassAndReplacesAChangedOne) {
  NeuroClass* first = load("r.neuro", neuroFile("TstR", "function go() { Neuro.state = 1; }\n", property("k", "d")));
  ASSERT_NE(load("o.neuro", neuroFile("TstOther", "function go() {}\n")), nullptr);
  net.build("n:d=TstR\n");
  NeuroImpl* running = net.impl(0);
  EXPECT_TRUE(running->isCurrent());

  NeuroClass* same = load("r2.neuro", neuroFile("TstR", "function go() { Neuro.state = 2; }\n", property("k", "d")));
  EXPECT_EQ(same, first) << "equal properties: the class object stays";
  EXPECT_FALSE(log.has("VMNeuronManager", "addClass", LOG_INFO, "Replacing"));
  EXPECT_FALSE(running->isCurrent()) << "the prototype runs other code now";
  net.steps(1);
  EXPECT_EQ(net.state(0), 1) << "running neurons keep their code";

  ExtObject oldClassValue = NeuroClassLibObject::wrapClass(first);
  NeuroClass* changed = load("r3.neuro", neuroFile("TstR", "function go() { Neuro.state = 3; }\n", property("j", "d")));
  ASSERT_NE(changed, nullptr);
  EXPECT_NE(changed, first);
  EXPECT_TRUE(log.has("VMNeuronManager", "addClass", LOG_INFO, "Replacing class 'TstR'"));
  EXPECT_GT(indexOf("TstR"), indexOf("TstOther")) << "the new class goes to the end";
  EXPECT_EQ(first->getHolderCount(), 1) << "the replaced class lives on for its neuron";
  EXPECT_EQ(running->neuroClass, first);
  net.steps(1);
  EXPECT_EQ(net.state(0), 1);
  EXPECT_FALSE(running->isCurrent());

  net.model.reset();  // the last holder of the old class goes
  Param temp;
  LogCapture stale;
  EXPECT_EQ(oldClassValue.getParamInterface(temp)->getExtValueById("name").getType(), TypeNull)
      << "the replaced class was deleted";

  net.build("n:d=TstR\n");
  EXPECT_TRUE(net.impl(0)->isCurrent());
  net.steps(1);
  EXPECT_EQ(net.state(0), 3) << "a new network runs the new definition";
}

TEST_F(VMNeurons, AutoloadTakesTheMatchingFilesInNameOrder) {
  write("b.neuro", neuroFile("TstB", "function go() {}\n"));
  write("a.neuro", neuroFile("TstA", "function go() {}\n"));
  write(".hidden.neuro", neuroFile("TstHidden", "function go() {}\n"));
  write("neuro", neuroFile("TstBare", "function go() {}\n"));
  write("c.txt", neuroFile("TstText", "function go() {}\n"));
  manager.autoload("scripts", "neuro");
  EXPECT_TRUE(log.has("VMNeuronManager", "autoload", LOG_INFO, "Neuro classes added: TstA TstB ")) << log.text();
  for (const char* skipped : {"TstHidden", "TstBare", "TstText"}) EXPECT_LT(indexOf(skipped), 0) << skipped;

  LogCapture caught;
  manager.autoload("nowhere", ".neuro");
  EXPECT_TRUE(caught.has("VMNeuronManager", "autoload", LOG_WARN, "Can't open directory 'nowhere'."));
}

TEST_F(VMNeurons, ScriptErrorsDoNotStopTheNetwork) {
  ASSERT_NE(load("e.neuro", neuroFile("TstErr", "function go() { Neuro.state = 1 / 0; }\n")), nullptr);
  ASSERT_NE(load("f.neuro", neuroFile("TstFine", "function go() { Neuro.state = 0.25; }\n")), nullptr);
  net.build("n:d=TstErr\nn:d=TstFine\n");
  EXPECT_EQ(net.net->getErrorCount(), 0);
  net.steps(2);
  EXPECT_EQ(net.state(1), 0.25);
}

}  // namespace
