// script/vm_launch_code.cpp - VMLaunchCode, a code whose whole content calls one function of its parent.
#include "script/vm_launch_code.h"

#include "script/vm_launch_compiler.h"

VMLaunchCode::VMLaunchCode(VMCode* parent, const SString& functionName) : VMCode(parent, functionName) {
  compiler = &VMLaunchCompiler::instance();
  hidePosition = true;
}

bool VMLaunchCode::lookUpDefined() {
  if (getStatus() == NOT_COMPILED) ensureCompiled();
  VMWord* words = targetWords();
  return words && resolveJumpTarget(JumpTarget(words), getParent());
}
