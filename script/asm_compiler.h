// script/asm_compiler.h - AsmCompiler, the VMCompiler of VM assembler text.
//
// One instruction or directive per line: "#line N", "#file NAME", "#" comments,
// ":label", "global NAME", "push X", "gpush &@NAME", "pop X", or a mnemonic
// followed by comma-separated operands. Every failure logs its message and
// "Compile error" (object "VM", method "AsmCompiler") and leaves the code
// invalid. Jump and branch operands must be local labels, so that a run only
// ever continues at an instruction of its own code.
#pragma once

#include "script/vm_compiler.h"

class AsmCompiler : public VMCompiler {
 public:
  void compile(VMCode* code, const char* text) override;
};
