// VMCode::assembleOperand: one operand of assembler text into code words.
#include "script/vm_code.h"

#include "foundation/param/param_interface.h"
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// Returned when a name cannot be resolved or no form matches. Words may already have been pushed
// by then: [m3].Cls:nosuch leaves the 3 behind.
const int BAD_OPERAND = 999;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Decimal digits at p, or -1 when there are none.
long registerNumber(const char* p) { return isDigit(*p) ? strtol(p, nullptr, 10) : -1; }

// Keeps the low 32 bits, so 4294967295 and 0xFFFFFFFF both become -1.
int32_t toInt32(long long value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

// The text of a quoted operand (p after the opening quote) with its escapes.
SString unquote(const char* p) {
  SString text;
  for (; *p && *p != '"'; p++) {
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
  // Hexadecimal has to be tested first: 0x1E contains an E and would otherwise be taken for a
  // floating-point number.
  if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) return ExtValue(toInt32(strtoll(text + 2, nullptr, 16)));
  if (strpbrk(text, ".eE")) return ExtValue(strtod(text, nullptr));
  return ExtValue(toInt32(strtoll(text, nullptr, 10)));
}

}  // namespace

int VMCode::assembleOperand(const char* operand, LabelFixups& fixups) {
  const char* p = operand;
  if (!*p) return MODE_NONE;
  if (*p == '"') {
    addConstant(ExtValue(unquote(p + 1)));
    return MODE_CONSTANT;
  }
  if (*p == ':') {
    if (p[1] == '_') {
      // The position is taken before the push, so the fixup names the placeholder word itself.
      fixups.push_back({SString(p + 1), size()});
      push(0);
      return MODE_LOCAL_LABEL;
    }
    addJumpTarget(SString(p + 1));
    return MODE_FUNCTION;
  }
  if (isDigit(*p) || *p == '-') {
    addConstant(numberConstant(p));
    return MODE_CONSTANT;
  }
  if (*p == '@') {
    int index = 0;
    ParamInterface* g = findGlobal(p + 1, (int)strlen(p + 1), &index);
    if (!g) return BAD_OPERAND;
    // Same layout as a member of a fixed object: object, read-only flag (0 here), index.
    push(reinterpret_cast<VMWord>(g));
    push(0);
    push(index);
    return MODE_MEMBER_INDEX;
  }
  if (const char* dot = strchr(p, '.')) {
    int mode = MODE_MEMBER_INDEX;
    ParamInterface* object = nullptr;
    if (p[0] == '[' && p[1] == 'm' && isDigit(p[2])) {
      push(strtol(p + 2, nullptr, 10));
      // Each member mode has a twin one higher for an object held in a cell, which takes one
      // register word instead of the object and flag words. The returns below add 2 for access by
      // name and 4 for a name held in a register.
      mode++;
    } else {
      int readOnly = 0;
      object = findObject(p, (int)(dot - p), &readOnly);
      if (!object) return BAD_OPERAND;
      // Tested before the object is pushed, because the whole object becomes a single constant
      // word that carries the read-only flag.
      if (strcmp(dot + 1, "*") == 0) {
        addConstant(ExtValue(ExtObject(readOnly ? ExtObject::FlagReadOnly : 0, nullptr, object)));
        return MODE_CONSTANT;
      }
      push(reinterpret_cast<VMWord>(object));
      push(readOnly);
    }
    const char* member = dot + 1;
    if (isDigit(*member)) {
      push(strtol(member, nullptr, 10));
      return mode;
    }
    // Quotes keep a name that starts with a digit or contains a colon from being read as an index
    // or as Class:member.
    if (*member == '"') {
      const char* close = strchr(member + 1, '"');
      addConstant(ExtValue(SString(member + 1, close ? (int)(close - member - 1) : -1)));
      addCacheWord();
      addCacheWord();
      return mode + 2;
    }
    if (member[0] == '[' && member[1] == 'm') {
      push(registerNumber(member + 2));
      return mode + 4;
    }
    if (const char* colon = strchr(member, ':')) {
      // The class before the colon only supplies the index; the object accessed is still the one
      // pushed above.
      ParamInterface* owner = findObject(member, (int)(colon - member), nullptr);
      int index = owner ? owner->findId(colon + 1) : -1;
      if (index < 0) return BAD_OPERAND;
      push(index);
      return mode;
    }
    addConstant(ExtValue(member));
    addCacheWord();
    addCacheWord();
    return mode + 2;
  }
  if (strncmp(p, "m[m", 3) == 0) {
    long n = registerNumber(p + 3);
    size_t length = strlen(p);
    if (length >= 3 && strcmp(p + length - 3, "++]") == 0) {
      push(n);
      return MODE_POP;
    }
    // Skips the register number to reach the sign: m[m2-1] gives offset -1. For m[m2] the scan
    // stops at the bracket, strtol yields 0 and the indirect mode is used, as it is for m[m2+0].
    const char* q = p + 3;
    while (isalnum((unsigned char)*q) || *q == '_') q++;
    long offset = q > p + 3 && *q ? strtol(q, nullptr, 10) : 0;
    push(n);
    if (offset != 0) {
      push(offset);
      return MODE_OFFSET;
    }
    return MODE_INDIRECT;
  }
  if (strncmp(p, "m[--m", 5) == 0) {
    push(registerNumber(p + 5));
    return MODE_PUSH;
  }
  if (*p == 'm') {
    push(registerNumber(p + 1));
    return MODE_REGISTER;
  }
  if (*p == 's' && (isDigit(p[1]) || ((p[1] == '-' || p[1] == '+') && isDigit(p[2])))) {
    // Stack shorthand: s2 pushes 0 and 2, the same words as m[m0+2]. Unlike that form, s0 keeps
    // the offset mode.
    push(0);
    push(strtol(p + 1, nullptr, 10));
    return MODE_OFFSET;
  }
  if (*p == '&' && p[1] != '@') {
    push(strtol(p + 1, nullptr, 10));
    return MODE_CELL_REF;
  }
  if (*p == '&' && p[1] == '@' && p[2]) {
    int index = 0;
    ParamInterface* g = findGlobal(p + 3, (int)strlen(p + 3), &index);
    if (!g) return BAD_OPERAND;
    // The letter after &@ picks the result and is not part of the name: &@Ocount looks up count
    // and gives the object holding it, any other letter gives the index.
    if (p[2] == 'O') {
      addConstant(ExtValue(ExtObject(0, nullptr, g)));
      return MODE_CONSTANT;
    }
    push(index);
    return MODE_IMMEDIATE;
  }
  for (int i = 0; i < 8; i++)
    if (strncmp(p, vmConditionTexts[i], strlen(vmConditionTexts[i])) == 0) return MODE_CONDITION + i;
  if (strcmp(p, "null") == 0) {
    // Shared values are not owned by this code, so no copy is stored.
    addSharedConstant(sharedNull());
    return MODE_CONSTANT;
  }
  if (strcmp(p, "invalid") == 0) {
    addSharedConstant(sharedInvalid());
    return MODE_CONSTANT;
  }
  if (const char* colon = strchr(p, ':')) {
    ParamInterface* owner = findObject(p, (int)(colon - p), nullptr);
    int index = owner ? owner->findId(colon + 1) : -1;
    if (index < 0) return BAD_OPERAND;
    push(index);
    return MODE_IMMEDIATE;
  }
  return BAD_OPERAND;
}
