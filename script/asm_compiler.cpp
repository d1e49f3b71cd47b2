#include "script/asm_compiler.h"

#include "foundation/log/log.h"
#include "script/opcodes.h"
#include "script/vm_code.h"
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const int BAD_OPERAND = 999;

void fail(VMCode* code) {
  logPrintf("VM", "AsmCompiler", LOG_WARN, "Compile error");
  code->setStatus(VMCode::INVALID);
}

bool startsWith(const SString& line, const char* prefix) { return strncmp(line.c_str(), prefix, strlen(prefix)) == 0; }

// Splits the operands of an instruction line in place (p just after the
// mnemonic). Commas inside a quoted text do not split; the fourth operand is
// the rest of the line.
int splitOperands(char* p, char* operands[4]) {
  int count = 0;
  while (count < 4) {
    while (*p == ' ') p++;
    operands[count++] = p;
    if (count == 4) break;
    if (*p == '"') {
      p++;
      while (*p && *p != '"') {
        if (*p == '\\' && p[1]) p++;
        p++;
      }
    }
    char* comma = strchr(p, ',');
    if (!comma) break;
    *comma = 0;
    p = comma + 1;
  }
  for (int i = count; i < 4; i++) operands[i] = nullptr;
  return count;
}

// The operand of opcode op at position n (of count) that must be a local label, or -1.
int labelOperand(int op, int count) {
  if (op == OP_JUMP) return 0;
  if (op == OP_IF) return count - 1;
  return -1;
}

class Assembly {
 public:
  explicit Assembly(VMCode* code) : code(code) {}

  // False when the line failed (the message is logged).
  bool line(const SString& text, int lineNumber);
  bool finish();

 private:
  bool instruction(const SString& text, int lineNumber);
  // One "move" of a gpush; false logs message.
  bool move(const SString& source, const char* message);

  VMCode* code;
  VMCode::LabelFixups fixups;
  SString file;
};

bool Assembly::line(const SString& text, int lineNumber) {
  if (startsWith(text, "#line ")) {
    code->debugInfo.add(file, atoi(text.c_str() + 6), code->size());
    return true;
  }
  if (startsWith(text, "#file ")) {
    file = text.substr(6);
    return true;
  }
  if (text.c_str()[0] == '#') return true;
  if (text.c_str()[0] == ':') {
    if (code->addLabel(text.substr(1))) return true;
    logPrintf("VM", "AsmCompiler", LOG_WARN, "Duplicate label or function name: %s", text.c_str() + 1);
    return false;
  }
  if (startsWith(text, "global")) {
    const char* globalName = text.c_str() + 6;
    while (*globalName == ' ' || *globalName == '\t') globalName++;
    if (*globalName && code->addGlobal(globalName, "x") >= 0) return true;
    logPrintf("VM", "AsmCompiler", LOG_WARN, "Invalid global definition at line %d: %s", lineNumber, text.c_str());
    return false;
  }
  if (startsWith(text, "push ")) return instruction(SString("move ") + text.substr(5) + SString(",m[--m0]"), lineNumber);
  if (startsWith(text, "pop ")) return instruction(SString("move m[m0++],") + text.substr(4), lineNumber);
  if (startsWith(text, "gpush ")) {
    SString globalName = text.substr(6);
    if (globalName.startsWith("&@")) globalName = globalName.substr(2);
    return move(SString("&@O") + globalName, "Bad gpush 1") && move(SString("&@P") + globalName, "Bad gpush 2");
  }
  return instruction(text, lineNumber);
}

bool Assembly::move(const SString& source, const char* message) {
  int at = code->push(0);
  int sourceMode = code->assembleOperand(source.c_str(), fixups);
  int destinationMode = sourceMode == BAD_OPERAND ? BAD_OPERAND : code->assembleOperand("m[--m0]", fixups);
  if (destinationMode == BAD_OPERAND) {
    logPrintf("VM", "AsmCompiler", LOG_WARN, "%s", message);
    return false;
  }
  (*code)[at] = makeInstruction(OP_MOVE, sourceMode, destinationMode, 0, 0);
  return true;
}

bool Assembly::instruction(const SString& text, int lineNumber) {
  int op = 0;
  while (op < OPCODE_COUNT && !startsWith(text, vmOpcodes[op].mnemonic)) op++;
  if (op == OPCODE_COUNT) {
    logPrintf("VM", "AsmCompiler", LOG_WARN, "Unknown opcode at line %d: %s", lineNumber, text.c_str());
    return false;
  }
  const OpcodeInfo& info = vmOpcodes[op];
  std::string rest(text.c_str() + strlen(info.mnemonic));
  char* operands[4];
  splitOperands(rest.data(), operands);
  int at = code->push(0);
  int modes[4] = {0, 0, 0, 0};
  int count = 0;
  for (; count < 4 && operands[count] && *operands[count]; count++) {
    modes[count] = code->assembleOperand(operands[count], fixups);
    if (modes[count] == BAD_OPERAND) {
      logPrintf("VM", "AsmCompiler", LOG_WARN, "Bad argument: %s", operands[count]);
      return false;
    }
  }
  if (count > info.maxOperands) {
    logPrintf("VM", "AsmCompiler", LOG_WARN, "Too many arguments for %s at line %d", info.mnemonic, lineNumber);
    return false;
  }
  if (count < info.minOperands) {
    logPrintf("VM", "AsmCompiler", LOG_WARN, "Too few arguments for %s at line %d", info.mnemonic, lineNumber);
    return false;
  }
  int label = labelOperand(op, count);
  if (label >= 0 && modes[label] != MODE_LOCAL_LABEL) {
    logPrintf("VM", "AsmCompiler", LOG_WARN, "Jump target is not a local label at line %d: %s", lineNumber,
              operands[label]);
    return false;
  }
  (*code)[at] = makeInstruction(op, modes[0], modes[1], modes[2], modes[3]);
  return true;
}

bool Assembly::finish() {
  code->push(makeInstruction(OP_RETURN, 0, 0, 0, 0));
  for (const VMCode::LabelFixup& fixup : fixups) {
    VMWord* address = code->findLabel(fixup.name, nullptr);
    if (!address) {
      logPrintf("VM", "AsmCompiler", LOG_WARN, "Bad label: %s", fixup.name.c_str());
      return false;
    }
    (*code)[fixup.wordIndex] = reinterpret_cast<VMWord>(address);
  }
  return true;
}

}  // namespace

void AsmCompiler::compile(VMCode* code, const char* text) {
  if (!code) return;
  SString source = text ? SString(text) : code->getSource();
  code->setStatus(VMCode::NOT_COMPILED);
  code->clear();
  Assembly assembly(code);
  const char* p = source.c_str();
  int lineNumber = 0;
  while (*p) {
    const char* end = strchr(p, '\n');
    int length = end ? (int)(end - p) : (int)strlen(p);
    lineNumber++;
    int shown = length > 0 && p[length - 1] == '\r' ? length - 1 : length;
    if (shown > 0 && !assembly.line(SString(p, shown), lineNumber)) {
      fail(code);
      return;
    }
    p += end ? length + 1 : length;
  }
  if (!assembly.finish()) {
    fail(code);
    return;
  }
  code->setStatus(VMCode::COMPILED);
}
