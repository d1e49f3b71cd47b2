// script/asm_compiler.cpp - the assembler: VM assembler text into code words, line by line.
#include "script/asm_compiler.h"

#include "foundation/log/log.h"
#include "foundation/param/param_interface.h"
#include "script/line_numbers_internal.h"
#include "script/opcodes.h"
#include "script/vm_code.h"
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int BAD_OPERAND = AsmCompiler::BAD_OPERAND;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Decimal digits at p, or -1 when there are none.
long registerNumber(const char* p) { return isDigit(*p) ? strtol(p, nullptr, 10) : -1; }

// Keeps the low 32 bits, so 4294967295 becomes -1 and 4294967296 becomes 0.
int32_t toInt32(long long value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

// The text of a quoted operand (p after the opening quote) with its escapes.
SString unquote(const char* p) {
  SString text;
  for (; *p && *p != '"'; p++) {
    // A backslash takes the next character with it, so \" does not end the text. An unlisted
    // escape gives the character itself, and a backslash at the very end is kept as it is.
    if (*p == '\\' && p[1]) {
      p++;
      switch (*p) {
        case 'n': text += '\n'; break;
        case 'r': text += '\r'; break;
        case 't': text += '\t'; break;
        default: text += *p; break;
      }
    } else {
      text += *p;
    }
  }
  return text;
}

ExtValue numberConstant(const char* text) {
  // Hex is tested first because its digits may include e: 0x1E must give 30 and not be taken for a
  // floating-point number.
  if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) return ExtValue(toInt32(strtoll(text + 2, nullptr, 16)));
  if (strpbrk(text, ".eE")) return ExtValue(strtod(text, nullptr));
  return ExtValue(toInt32(strtoll(text, nullptr, 10)));
}

void fail(VMCode* code) {
  logPrintf("VM", "AsmCompiler", LOG_WARN, "Compile error");
  code->setStatus(VMCode::INVALID);
}

// Gives a call word with no count and no second operand the count.
void addStackCount(VMWord& word, int count) {
  // The count can simply be or-ed in because the fourth mode field is known to be empty here.
  if (instructionOpcode(word) == OP_CALL && instructionMode(word, 1) == MODE_NONE &&
      instructionMode(word, 3) == MODE_NONE && count >= 0 && count <= MAX_STACK_COUNT)
    word |= STACK_COUNT_MARK + count;
}

bool startsWith(const SString& line, const char* prefix) { return strncmp(line.c_str(), prefix, strlen(prefix)) == 0; }

// Splits the operands of an instruction line in place (p just after the
// mnemonic). Commas inside a quoted text do not split; the fourth operand is
// the rest of the line.
int splitOperands(char* p, char* operands[4]) {
  // Cuts the line by writing zeros over the commas, so the operands point into the caller's buffer
  // and last only as long as it does. For example, "a,b",m0 gives the quoted text and m0. A line
  // without operands yields one empty operand.
  int count = 0;
  while (count < 4) {
    while (*p == ' ') p++;
    operands[count++] = p;
    // Leaves before the comma search, so the fourth operand keeps its commas.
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

// The digits of a call's "#count" (after the '#'), or -1 when they are not a count of 0..MAX_STACK_COUNT.
int readStackCount(const char* text) {
  // strtol would also accept blanks and a sign, so the first character is checked beforehand.
  if (!isDigit(*text)) return -1;
  char* end = nullptr;
  long count = strtol(text, &end, 10);
  // Trailing characters as in "12x" are refused. A number too big for long is clamped by strtol
  // and so fails the limit as well.
  return *end || count > MAX_STACK_COUNT ? -1 : (int)count;
}

// The operand of opcode op at position n (of count) that must be a local label, or -1.
int labelOperand(int op, int count) {
  if (op == OP_JUMP) return 0;
  if (op == OP_IF) return count - 1;
  return -1;
}

// The state of one compilation: the open label fixups and the current #file name. Call line() for
// each line in order, then finish() once; after a false result the code must not be run.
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
  int operand(const char* text) { return AsmCompiler::assembleOperand(*code, text, fixups); }

  VMCode* code;
  AsmCompiler::LabelFixups fixups;
  SString file;
};

bool Assembly::line(const SString& text, int lineNumber) {
  // #line and #file must be tested before the general '#' case, which would swallow them as
  // comments. The entry pairs the last #file name with the position of the next word to be
  // assembled.
  if (startsWith(text, "#line ")) {
    code->debugInfo.add(file, readLineNumber(text.c_str() + 6), code->size());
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
  // push and pop are shorthand for move, source first: "push 5" becomes "move 5,m[--m0]" and "pop
  // m1" becomes "move m[m0++],m1".
  if (startsWith(text, "push ")) return instruction(SString("move ") + text.substr(5) + SString(",m[--m0]"), lineNumber);
  if (startsWith(text, "pop ")) return instruction(SString("move m[m0++],") + text.substr(4), lineNumber);
  // One gpush makes two moves: "gpush &@x" pushes the object that holds x through "&@Ox", then its
  // index through "&@Px". The leading "&@" may be left out.
  if (startsWith(text, "gpush ")) {
    SString globalName = text.substr(6);
    if (globalName.startsWith("&@")) globalName = globalName.substr(2);
    return move(SString("&@O") + globalName, "Bad gpush 1") && move(SString("&@P") + globalName, "Bad gpush 2");
  }
  return instruction(text, lineNumber);
}

bool Assembly::move(const SString& source, const char* message) {
  // Reserves the instruction word ahead of its operand words and fills it when the modes are
  // known. The position is kept as an index, which stays right while the code grows.
  int at = code->push(0);
  int sourceMode = operand(source.c_str());
  int destinationMode = sourceMode == BAD_OPERAND ? BAD_OPERAND : operand("m[--m0]");
  if (destinationMode == BAD_OPERAND) {
    logPrintf("VM", "AsmCompiler", LOG_WARN, "%s", message);
    return false;
  }
  (*code)[at] = makeInstruction(OP_MOVE, sourceMode, destinationMode, 0, 0);
  return true;
}

bool Assembly::instruction(const SString& text, int lineNumber) {
  // Mnemonics match as prefixes and the first hit wins, so the order of vmOpcodes matters if one
  // mnemonic begins another.
  int op = 0;
  while (op < OPCODE_COUNT && !startsWith(text, vmOpcodes[op].mnemonic)) op++;
  if (op == OPCODE_COUNT) {
    logPrintf("VM", "AsmCompiler", LOG_WARN, "Unknown opcode at line %d: %s", lineNumber, text.c_str());
    return false;
  }
  const OpcodeInfo& info = vmOpcodes[op];
  // A private copy, since splitOperands writes into it.
  std::string rest(text.c_str() + strlen(info.mnemonic));
  char* operands[4];
  splitOperands(rest.data(), operands);
  int at = code->push(0);
  int modes[4] = {0, 0, 0, 0};
  int count = 0;
  int stackCount = -1;
  for (; count < 4 && operands[count] && *operands[count]; count++) {
    // In "call target,#2" the count adds no operand word: it goes into the fourth mode field of
    // the instruction word, while the second mode stays 0. It still counts as an operand for the
    // limits below, and nothing may follow it.
    if (op == OP_CALL && count == 1 && *operands[1] == '#') {
      stackCount = readStackCount(operands[1] + 1);
      if (stackCount < 0 || (operands[2] && *operands[2])) {
        logPrintf("VM", "AsmCompiler", LOG_WARN, "Bad argument: %s", operands[1]);
        return false;
      }
      continue;
    }
    modes[count] = operand(operands[count]);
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
  // A constant or register as target is refused here: "jump 5" assembles its operand as
  // MODE_CONSTANT and fails.
  int label = labelOperand(op, count);
  if (label >= 0 && modes[label] != MODE_LOCAL_LABEL) {
    logPrintf("VM", "AsmCompiler", LOG_WARN, "Jump target is not a local label at line %d: %s", lineNumber,
              operands[label]);
    return false;
  }
  (*code)[at] = makeInstruction(op, modes[0], modes[1], modes[2], stackCount < 0 ? modes[3] : STACK_COUNT_MARK + stackCount);
  return true;
}

bool Assembly::finish() {
  // The closing return stops a run that reaches the end, and gives a label on the last line a real
  // word to point at.
  code->push(makeInstruction(OP_RETURN, 0, 0, 0, 0));
  // Labels are bound only after the last push, because forward references are unknown earlier and
  // the stored addresses are pointers into the code.
  for (const AsmCompiler::LabelFixup& fixup : fixups) {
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

// The form is recognized by its first characters, and the order of the tests matters: quoted texts
// and numbers come before the search for a dot, so "a.b" and 1.5 are not taken for object.member.
// The words pushed must match the returned mode, since nothing else records how many there are.
int AsmCompiler::assembleOperand(VMCode& code, const char* operand, LabelFixups& fixups) {
  const char* p = operand;
  if (!*p) return MODE_NONE;
  if (*p == '"') {
    code.addConstant(ExtValue(unquote(p + 1)));
    return MODE_CONSTANT;
  }
  if (*p == ':') {
    if (p[1] == '_') {
      // The size before the push is the index of the placeholder word. The name keeps its
      // underscore, as it does in the label definition.
      fixups.push_back({SString(p + 1), code.size()});
      code.push(0);
      return MODE_LOCAL_LABEL;
    }
    code.addJumpTarget(SString(p + 1));
    return MODE_FUNCTION;
  }
  if (isDigit(*p) || *p == '-') {
    code.addConstant(numberConstant(p));
    return MODE_CONSTANT;
  }
  if (*p == '@') {
    int index = 0;
    ParamInterface* g = code.findGlobal(p + 1, (int)strlen(p + 1), &index);
    if (!g) return BAD_OPERAND;
    // The same three words as for object.member with an index: object, read-only flag, index.
    code.push(reinterpret_cast<VMWord>(g));
    code.push(0);
    code.push(index);
    return MODE_MEMBER_INDEX;
  }
  if (const char* dot = strchr(p, '.')) {
    // The mode is built by addition: +1 when the object comes from a register, then +0 for a
    // member index, +2 for a member name or +4 for an index held in a register. "[m3].[m1]" thus
    // gives MODE_MEMBER_INDEX + 5. The modes in opcodes.h have to keep this order.
    int mode = MODE_MEMBER_INDEX;
    ParamInterface* object = nullptr;
    if (p[0] == '[' && p[1] == 'm' && isDigit(p[2])) {
      code.push(strtol(p + 2, nullptr, 10));
      mode++;
    } else {
      int readOnly = 0;
      object = code.findObject(p, (int)(dot - p), &readOnly);
      if (!object) return BAD_OPERAND;
      if (strcmp(dot + 1, "*") == 0) {
        code.addConstant(ExtValue(ExtObject(readOnly ? ExtObject::FlagReadOnly : 0, nullptr, object)));
        return MODE_CONSTANT;
      }
      code.push(reinterpret_cast<VMWord>(object));
      code.push(readOnly);
    }
    const char* member = dot + 1;
    if (isDigit(*member)) {
      code.push(strtol(member, nullptr, 10));
      return mode;
    }
    if (*member == '"') {
      const char* close = strchr(member + 1, '"');
      code.addConstant(ExtValue(SString(member + 1, close ? (int)(close - member - 1) : -1)));
      // A member given by name is followed by two cache words, as in the unquoted case at the end
      // of this branch.
      code.addCacheWord();
      code.addCacheWord();
      return mode + 2;
    }
    if (member[0] == '[' && member[1] == 'm') {
      code.push(registerNumber(member + 2));
      return mode + 4;
    }
    // "object.owner:member" is looked up now and becomes a plain index, so it needs no cache
    // words.
    if (const char* colon = strchr(member, ':')) {
      ParamInterface* owner = code.findObject(member, (int)(colon - member), nullptr);
      int index = owner ? owner->findId(colon + 1) : -1;
      if (index < 0) return BAD_OPERAND;
      code.push(index);
      return mode;
    }
    code.addConstant(ExtValue(member));
    code.addCacheWord();
    code.addCacheWord();
    return mode + 2;
  }
  // The longer forms starting with m are tested before the plain register, which would match them
  // too.
  if (strncmp(p, "m[m", 3) == 0) {
    long n = registerNumber(p + 3);
    size_t length = strlen(p);
    if (length >= 3 && strcmp(p + length - 3, "++]") == 0) {
      code.push(n);
      return MODE_POP;
    }
    const char* q = p + 3;
    while (isalnum((unsigned char)*q) || *q == '_') q++;
    // Reads the signed number after the register name: "m[m1+4]" gives 4 and "m[m1-2]" gives -2.
    // "m[m1]" stops at the bracket and gives 0, which takes the shorter indirect form.
    long offset = q > p + 3 && *q ? strtol(q, nullptr, 10) : 0;
    code.push(n);
    if (offset != 0) {
      code.push(offset);
      return MODE_OFFSET;
    }
    return MODE_INDIRECT;
  }
  if (strncmp(p, "m[--m", 5) == 0) {
    code.push(registerNumber(p + 5));
    return MODE_PUSH;
  }
  if (*p == 'm') {
    code.push(registerNumber(p + 1));
    return MODE_REGISTER;
  }
  // Shorthand for an offset from register 0: "s-2" pushes the words 0 and -2, just as "m[m0-2]"
  // does.
  if (*p == 's' && (isDigit(p[1]) || ((p[1] == '-' || p[1] == '+') && isDigit(p[2])))) {
    code.push(0);
    code.push(strtol(p + 1, nullptr, 10));
    return MODE_OFFSET;
  }
  if (*p == '&' && p[1] != '@') {
    code.push(strtol(p + 1, nullptr, 10));
    return MODE_CELL_REF;
  }
  if (*p == '&' && p[1] == '@' && p[2]) {
    int index = 0;
    ParamInterface* g = code.findGlobal(p + 3, (int)strlen(p + 3), &index);
    if (!g) return BAD_OPERAND;
    // The letter after "&@" selects what is produced: O the object itself as a constant, any other
    // letter the index within it.
    if (p[2] == 'O') {
      code.addConstant(ExtValue(ExtObject(0, nullptr, g)));
      return MODE_CONSTANT;
    }
    code.push(index);
    return MODE_IMMEDIATE;
  }
  // The first text that begins the operand wins, so a condition that is the start of another has
  // to come after it in the table.
  for (int i = 0; i < 8; i++)
    if (strncmp(p, vmConditionTexts[i], strlen(vmConditionTexts[i])) == 0) return MODE_CONDITION + i;
  if (strcmp(p, "null") == 0) {
    code.addSharedConstant(VMCode::sharedNull());
    return MODE_CONSTANT;
  }
  if (strcmp(p, "invalid") == 0) {
    code.addSharedConstant(VMCode::sharedInvalid());
    return MODE_CONSTANT;
  }
  if (const char* colon = strchr(p, ':')) {
    ParamInterface* owner = code.findObject(p, (int)(colon - p), nullptr);
    int index = owner ? owner->findId(colon + 1) : -1;
    if (index < 0) return BAD_OPERAND;
    code.push(index);
    return MODE_IMMEDIATE;
  }
  return BAD_OPERAND;
}

void AsmCompiler::compile(VMCode* code, const char* text) { compile(code, text, {}); }

void AsmCompiler::compile(VMCode* code, const char* text, const std::map<int, int>& callCounts) {
  if (!code) return;
  // Copied before clear(), so the text being read does not depend on what clearing does to the
  // code.
  SString source = text ? SString(text) : code->getSource();
  code->setStatus(VMCode::NOT_COMPILED);
  code->clear();
  Assembly assembly(code);
  const char* p = source.c_str();
  int lineNumber = 0;
  SString line;  // one buffer for every line: assembly is mostly short lines
  while (*p) {
    const char* end = strchr(p, '\n');
    int length = end ? (int)(end - p) : (int)strlen(p);
    // Blank lines are counted too, so the numbers in messages and callCounts are those of the
    // text, starting at 1.
    lineNumber++;
    int shown = length > 0 && p[length - 1] == '\r' ? length - 1 : length;
    if (shown > 0) {
      line.copyFrom(p, shown);
      const int start = code->size();
      if (!assembly.line(line, lineNumber)) {
        fail(code);
        return;
      }
      // Labels and directives add no words, and then start would lie past the end. Otherwise the
      // word at start is the line's instruction word, because it is pushed before its operands.
      if (auto counted = callCounts.find(lineNumber); counted != callCounts.end() && start < code->size())
        addStackCount(code->begin()[start], counted->second);
    }
    p += end ? length + 1 : length;
  }
  if (!assembly.finish()) {
    fail(code);
    return;
  }
  // Reached only when every line was assembled and every label bound.
  code->setStatus(VMCode::COMPILED);
}
