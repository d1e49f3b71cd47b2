// script/vm_launch_code.cpp - VMLaunchCode, a code whose whole content calls one function of its parent.
#include "script/vm_launch_code.h"

#include "script/vm_launch_compiler.h"

VMLaunchCode::VMLaunchCode(VMCode* parent, const SString& functionName) : VMCode(parent, functionName) {
  compiler = &VMLaunchCompiler::instance();
  hidePosition = true;
}

bool VMLaunchCode::isDefined() {
  if (getStatus() == NOT_COMPILED) ensureCompiled();
  if (getStatus() != COMPILED || size() < 4) return false;
  return resolveJumpTarget(JumpTarget(begin() + 1), getParent());
}
