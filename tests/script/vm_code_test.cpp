// tests/script/vm_code_test.cpp - tests of VMCode, one unit of compiled script code in a tree of codes.
#include "script/vm_code.h"

#include "foundation/param/param.h"
#include "script/asm_compiler.h"
#include "script/vm_launch_code.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// A parent and a child code, both assembled by the parent's compiler.
class CodeTree : public ::testing::Test {
 protected:
  // The child gets no compiler of its own and has to find the parent's when it is compiled.
  CodeTree() : child(&parent) { parent.compiler = &compiler; }

  // The JumpTarget of a code whose only instruction is "call :name".
  static JumpTarget callTarget(VMCode& code) { return JumpTarget(code.begin() + 1); }

  // Members are destroyed in reverse order, so the child goes before its parent and both before
  // the compiler they point to.
  AsmCompiler compiler;
  VMCode parent;
  VMCode child;
};

TEST_F(CodeTree, LocalLabelsStayInTheirCode) {
  parent.setSource(":_hidden\nnop\n:shared\nnop");
  child.setSource("nop");
  // Compiling the child compiles its parent first, which is why the parent's status can be checked
  // without a call of its own.
  ASSERT_EQ(child.ensureCompiled(), VMCode::COMPILED);
  EXPECT_EQ(parent.getStatus(), VMCode::COMPILED);
  VMCode* owner = nullptr;
  EXPECT_EQ(child.findLabel(SString("_hidden"), &owner), nullptr);
  // The label names the word after the first nop, which takes one word, so shared is at index 1.
  EXPECT_EQ(child.findLabel(SString("shared"), &owner), parent.begin() + 1);
  EXPECT_EQ(owner, &parent);
}

TEST_F(CodeTree, ParentFailureBecomesTheChildsStatus) {
  LogCapture log;
  parent.setSource("bogus");
  child.setSource("nop");
  // The child's own source is fine, but it can't be used without a parent to search, so it takes
  // over the failure.
  EXPECT_EQ(child.ensureCompiled(), VMCode::INVALID);
}

TEST_F(CodeTree, NoCompilerLeavesTheCodeUncompiled) {
  // With no compiler here and no parent to ask for one, the status stays as it was and is not
  // turned into INVALID.
  VMCode orphan(nullptr, SString("nop"));
  EXPECT_EQ(orphan.ensureCompiled(), VMCode::NOT_COMPILED);
}

TEST_F(CodeTree, ResolveSuperAndAlternatives) {
  parent.setSource(":run\nnop\n:b\nnop");
  struct Case {
    const char* call;
    VMCode* owner;
    int index;  // of the target word in its owner
  };
  // child: run at 0 (nop), a at 1 (nop), then the call at 2
  const Case cases[] = {
      {"call :super_run", &parent, 0},
      {"call :run", &child, 0},
      {"call :a/b", &child, 1},
      {"call :x/b", &parent, 1},
  };
  for (const Case& c : cases) {
    child.setSource(SString(":run\nnop\n:a\nnop\n") + SString(c.call));
    ASSERT_EQ(child.ensureCompiled(), VMCode::COMPILED) << c.call;
    // The call instruction is word 2 and its target starts in the word after it. The address is
    // taken anew in each round because setSource replaces the words.
    JumpTarget target(child.begin() + 3);
    ASSERT_TRUE(VMCode::resolveJumpTarget(target, &child)) << c.call;
    EXPECT_EQ(target.getCode(), c.owner) << c.call;
    EXPECT_EQ(target.getAddress(), c.owner->begin() + c.index) << c.call;
  }
}

TEST_F(CodeTree, FailedLookupIsCachedUntilReset) {
  child.setSource("call :later");
  parent.setSource("nop");
  ASSERT_EQ(child.ensureCompiled(), VMCode::COMPILED);
  JumpTarget target = callTarget(child);
  EXPECT_FALSE(VMCode::resolveJumpTarget(target, &child));
  // The failure is stored in the target itself, so a second lookup need not search the tree again.
  EXPECT_TRUE(target.isFailed());

  parent.setSource(":later\nnop");  // recompiling the parent resets the child's caches
  // A null code without the failed mark means that the target has not been looked up, so the next
  // resolve searches again.
  EXPECT_EQ(target.getCode(), nullptr);
  EXPECT_TRUE(VMCode::resolveJumpTarget(target, &child));
  EXPECT_EQ(target.getCode(), &parent);
}

TEST_F(CodeTree, ImportsAreSearchedFirstAndResetOnTheirChange) {
  VMCode library(nullptr, SString(":f\nnop"));
  library.compiler = &compiler;
  // Both the library and the parent define f, so the result tells which of them is searched first.
  parent.setSource(":f\nnop\nnop");
  child.setSource("call :f");
  child.addImport(&library);
  ASSERT_EQ(child.ensureCompiled(), VMCode::COMPILED);
  JumpTarget target = callTarget(child);
  ASSERT_TRUE(VMCode::resolveJumpTarget(target, &child));
  EXPECT_EQ(target.getCode(), &library);

  library.setSource(":g\nnop");
  // The cached address pointed into words that the new source replaces, so it must be gone before
  // anyone can jump there.
  EXPECT_EQ(target.getAddress(), nullptr);
  ASSERT_TRUE(VMCode::resolveJumpTarget(target, &child));
  EXPECT_EQ(target.getCode(), &parent);
  // A new source does not end the import: the child is still listed, and will be reset again on
  // the next change.
  EXPECT_EQ(library.getDependents().size(), 1);
  child.clearImports();
  EXPECT_EQ(library.getDependents().size(), 0);
}

TEST_F(CodeTree, DestroyingAnImportForgetsIt) {
  auto* library = new VMCode(nullptr, SString(":f\nnop"));
  library->compiler = &compiler;
  child.setSource("call :f");
  parent.setSource(":f\nnop");
  child.addImport(library);
  ASSERT_EQ(child.ensureCompiled(), VMCode::COMPILED);
  JumpTarget target = callTarget(child);
  ASSERT_TRUE(VMCode::resolveJumpTarget(target, &child));
  // The library has to remove itself from the child's imports and clear the targets cached there,
  // or both would be left pointing to freed memory.
  delete library;
  EXPECT_EQ(child.getImports().size(), 0);
  EXPECT_EQ(target.getAddress(), nullptr);
  ASSERT_TRUE(VMCode::resolveJumpTarget(target, &child));
  EXPECT_EQ(target.getCode(), &parent);
}

TEST_F(CodeTree, CyclesAreRefused) {
  LogCapture log;
  // The child already hangs below parent, so this would close a ring, and a search going upwards
  // would never end. The call is refused and parent keeps its null parent.
  parent.setParent(&child);
  EXPECT_EQ(parent.getParent(), nullptr);
  EXPECT_TRUE(log.has("VMCode", "setParent", LOG_ERROR));
  VMCode other;
  other.addImport(&child);
  // other already imports child, so the way back is refused and child's list stays empty.
  child.addImport(&other);
  EXPECT_EQ(child.getImports().size(), 0);
  EXPECT_TRUE(log.has("VMCode", "addImport", LOG_ERROR));
}

TEST_F(CodeTree, DestroyedParentLeavesChildrenParentless) {
  auto* top = new VMCode();
  VMCode a(top), b(top);
  EXPECT_EQ(top->getChildren().size(), 2);
  // The children are not owned: they live on, and must lose the pointer to the parent that goes.
  delete top;
  EXPECT_EQ(a.getParent(), nullptr);
  EXPECT_EQ(b.getParent(), nullptr);
}

struct Named {
  int32_t value = 0;
};
const ParamEntry alphaTable[] = {
    {"Alpha", 1, 0, "Alpha", nullptr, 0, nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
const ParamEntry betaTable[] = {
    {"Beta", 1, 0, "Beta", nullptr, 0, nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

TEST_F(CodeTree, AllowedObjectsStopTheSearch) {
  Named n;
  Param alpha(alphaTable, &n), beta(betaTable, &n);
  parent.addObject(&alpha);
  parent.addObject(&beta, true);
  int readOnly = -1;
  // Only the first 4 characters count as the name, so "Betamax" finds Beta. readOnly comes from
  // the second argument of addObject.
  EXPECT_EQ(child.findObject("Betamax", 4, &readOnly), &beta);
  EXPECT_EQ(readOnly, 1);
  child.setAllowedObjects(SString("Alpha,Gamma"));
  EXPECT_EQ(child.findObject("Alpha", 5, &readOnly), &alpha);
  EXPECT_EQ(readOnly, 0);
  // The child's list names Alpha and Gamma, so the search ends here with null although the parent
  // does have a Beta.
  EXPECT_EQ(child.findObject("Beta", 4, &readOnly), nullptr);
  // An empty list lifts the restriction instead of forbidding every object.
  child.setAllowedObjects(SString());
  EXPECT_EQ(child.findObject("Beta", 4, &readOnly), &beta);
  parent.removeObject(&beta);
  EXPECT_EQ(child.findObject("Beta", 4, &readOnly), nullptr);
}

TEST(VMCodeDebugInfo, LookupNeedsTwoRecords) {
  VMCode::DebugInfo info;
  SString file;
  int line = -1;
  info.add(SString("a"), 5, 0);
  info.lookup(3, file, line);
  EXPECT_EQ(line, 0);
  info.add(SString("b"), 8, 4);
  // Position 3 lies before the second record, which starts at 4, so the first one applies.
  // Position 9 is past the last start and gets the last record.
  info.lookup(3, file, line);
  EXPECT_EQ(line, 5);
  EXPECT_STREQ(file.c_str(), "a");
  info.lookup(9, file, line);
  EXPECT_EQ(line, 8);
  EXPECT_STREQ(file.c_str(), "b");
}

TEST(VMCodeStatus, SettingTheSameStatusKeepsTheWords) {
  AsmCompiler compiler;
  VMCode code;
  compiler.compile(&code, "nop");
  // The code is already COMPILED, so nothing may change. A change to another status drops the
  // words, as the INVALID below shows.
  code.setStatus(VMCode::COMPILED);
  EXPECT_EQ(code.size(), 2);
  code.setStatus(VMCode::INVALID);
  EXPECT_EQ(code.size(), 0);
}

TEST(VMLaunchCodeTest, CallsTheNamedFunctionOfItsParent) {
  AsmCompiler compiler;
  VMCode definition(nullptr, SString(":onStep\nnop"));
  definition.compiler = &compiler;
  VMLaunchCode launch(&definition, SString("onStep"));
  ASSERT_EQ(launch.ensureCompiled(), VMCode::COMPILED);
  // The words are the call, two for its target, one for the name and a last one.
  ASSERT_EQ(launch.size(), 5);
  EXPECT_EQ(launch[0], 0x33c0000);
  // Both target words stay 0 until the call is resolved for the first time.
  EXPECT_EQ(launch[1], 0);
  EXPECT_EQ(launch[2], 0);
  // The word holds the address of an ExtValue, not the text itself.
  EXPECT_EQ(reinterpret_cast<const ExtValue*>(launch[3])->getString(), SString("onStep"));
  EXPECT_EQ(launch[4], 0x4000000);
  EXPECT_TRUE(launch.isDefined());
  VMLaunchCode missing(&definition, SString("onDied"));
  EXPECT_FALSE(missing.isDefined());
}

}  // namespace

namespace {

TEST(VMCodePrinter, PrintsInstructionsBack) {
  AsmCompiler compiler;
  VMCode code;
  // Some instructions are printed in another spelling: push 5 comes back as a move to m[--m0], and
  // a return follows that the source does not have.
  compiler.compile(&code, "push 5\nmove \"a\",m[m0+2]\nif m1,<,m2,:_x\n:_x\ncall :f\nmove &3,m[m0++]");
  ASSERT_EQ(code.getStatus(), VMCode::COMPILED);
  testing::internal::CaptureStdout();
  code.print();
  std::string out = testing::internal::GetCapturedStdout();
  const char* expected[] = {"\tmove 5,m[--m0]\n", "\tmove \"a\",m[m0+2]\n", "\tif m1,<,m2,:0x", "\tcall :(nil) \"f\"\n",
                            "\tmove &3,m[m0++]\n", "\treturn\n"};
  // Parts are searched one by one, since the addresses printed between them change from run to
  // run.
  for (const char* part : expected) EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out;
}

}  // namespace
