// script/vm_launch_compiler.h - VMLaunchCompiler, which makes a code that calls one named function.
#pragma once

#include "script/vm_compiler.h"

class VMLaunchCompiler : public VMCompiler {
 public:
  // The code becomes "call :name" and "return", the name being text or the
  // code's source; the name is resolved at run time up the parent chain.
  void compile(VMCode* code, const char* text) override;

  static VMLaunchCompiler& instance();
};
