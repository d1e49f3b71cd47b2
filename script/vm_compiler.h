// script/vm_compiler.h - VMCompiler, the interface of every compiler of a VMCode.
#pragma once

class VMCode;

class VMCompiler {
 public:
  // Fills the code's words from text (the code's own source when text is null)
  // and sets its status: 1 compiled, 2 invalid. Failures are logged.
  virtual void compile(VMCode* code, const char* text) = 0;
  virtual ~VMCompiler() = default;
};
