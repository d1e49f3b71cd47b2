// script/asm_compiler.h - AsmCompiler, the VMCompiler of VM assembler text.
//
// One instruction or directive per line: "#line N", "#file NAME", "#" comments,
// ":label", "global NAME", "push X", "gpush &@NAME", "pop X", or a mnemonic
// followed by comma-separated operands. Every failure logs its message and
// "Compile error" (object "VM", method "AsmCompiler") and leaves the code
// invalid. Jump and branch operands must be local labels, so that a run only
// ever continues at an instruction of its own code. The compiler keeps no
// state: everything lives in the code it fills, so one instance may serve
// several threads.
#pragma once

#include "foundation/text/sstring.h"
#include "script/vm_compiler.h"
#include <map>
#include <vector>

class VMCode;

class AsmCompiler : public VMCompiler {
 public:
  // The mode assembleOperand returns for a text of none of the operand forms.
  static constexpr int BAD_OPERAND = 999;

  // A local label used before assembly ends: its name and the word to fill.
  struct LabelFixup {
    SString name;
    int wordIndex;
  };
  using LabelFixups = std::vector<LabelFixup>;

  void compile(VMCode* code, const char* text) override;
  // As compile, with the call of each line number of callCounts carrying
  // that argument count in its word, as "call target,#count" would.
  void compile(VMCode* code, const char* text, const std::map<int, int>& callCounts);

  // Parses one operand, appends its words to code (adding its constants and
  // cache positions there) and returns its mode (opcodes.h), or BAD_OPERAND.
  // A local label goes to fixups, to be bound when assembly ends.
  static int assembleOperand(VMCode& code, const char* operand, LabelFixups& fixups);
};
