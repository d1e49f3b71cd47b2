/*
 * Runs a small script that leaves function references in the machine's cells, then calls them from
 * native code through the caller's singleton, checking results, the restored stack and the
 * refusals.
 */
#include "script/vm_function_reference_caller.h"

#include "foundation/value/error_object.h"
#include "script/asm_compiler.h"
#include "script/vm_code.h"
#include "script/vmachine.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>

namespace {

// m1..m3 hold references to f (adds its two arguments), g (returns 3) and a missing function.
class NativeCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    code.compiler = &compiler;
    // The first return ends the run before :f, so f and g run only when a test calls them through
    // their references.
    code.setSource(SString("move :f,m1\nmove :g,m2\nmove :nothing,m3\nreturn\n"
                           ":f\nadd s1,s0\nreturn\n:g\nmove 3,s0\nreturn"));
    ASSERT_TRUE(vm.execute(&code));
  }
  bool call(int cell, const ExtValue* const* arguments, int count, ExtValue& result) {
    return VMFunctionReferenceCaller::instance().call(vm.stackCell(cell)->asObject(), arguments, count, result);
  }

  // Members are destroyed in reverse order: vm, whose cells hold the references, goes before code,
  // and code before the compiler it points to.
  AsmCompiler compiler;
  VMCode code;
  VMachine vm;
};

TEST_F(NativeCalls, ArgumentsGoInOrderAndTheStackIsRestored) {
  ExtValue a(2), b(5), result;
  const ExtValue* arguments[2] = {&a, &b};
  ASSERT_TRUE(call(1, arguments, 2, result));
  // f adds s1 to s0 and leaves 2 + 5 = 7 in s0, the cell the result is read from.
  EXPECT_EQ(result, ExtValue(7));
  ASSERT_TRUE(call(2, nullptr, 0, result));
  EXPECT_EQ(result, ExtValue(3));
  EXPECT_EQ(vm.getStackPointer(), 511);
  EXPECT_FALSE(vm.isRunning());
}

TEST_F(NativeCalls, UnresolvedOrForeignReferencesAreNotCalled) {
  ExtValue result(1);
  EXPECT_FALSE(call(3, nullptr, 0, result));
  // A refused call leaves the caller's result as it was.
  EXPECT_EQ(result, ExtValue(1));
  ExtObject error = ErrorObject::makeDynamicObject(new ErrorObject());
  EXPECT_FALSE(VMFunctionReferenceCaller::instance().call(error, nullptr, 0, result));
  code.setSource(SString("nop"));  // the references' words are gone
  EXPECT_FALSE(call(1, nullptr, 0, result));
}

}  // namespace
