// script/vm_launch_compiler.cpp - VMLaunchCompiler, which makes a code that calls one named function.
#include "script/vm_launch_compiler.h"

#include "script/opcodes.h"
#include "script/vm_code.h"

// A null code is ignored and a null text falls back to the code's source. The status becomes
// COMPILED only after both instructions are in.
void VMLaunchCompiler::compile(VMCode* code, const char* text) {
  if (!code) return;
  SString functionName = text ? SString(text) : code->getSource();
  code->setStatus(VMCode::NOT_COMPILED);
  code->clear();
  code->push(makeInstruction(OP_CALL, MODE_FUNCTION, 0, 0, 0));
  // Must directly follow the call word: VMLaunchCode reads the target at begin() + 1.
  code->addJumpTarget(functionName);
  code->push(makeInstruction(OP_RETURN, 0, 0, 0, 0));
  code->setStatus(VMCode::COMPILED);
}

VMLaunchCompiler& VMLaunchCompiler::instance() {
  static VMLaunchCompiler compiler;
  return compiler;
}
