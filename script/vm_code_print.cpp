// script/vm_code_print.cpp - VMCode's trace printer: instructions back as assembler-like text on standard output.
#include "script/vm_code.h"

#include "foundation/param/param_interface.h"
#include <cstdio>

namespace {

// Strings are quoted so that the text "5" can be told from the number 5.
void printConstant(const VMWord* word) {
  const ExtValue* value = reinterpret_cast<const ExtValue*>(*word);
  if (!value)
    printf("NULL (!)");
  else if (value->getType() == TypeString)
    printf("\"%s\"", value->asString().c_str());
  else
    printf("%s", value->getString().c_str());
}

// Consumes two words, the object and its read-only flag, leaving p at the member part.
void printFixedObject(const VMWord*& p) {
  ParamInterface* object = reinterpret_cast<ParamInterface*>(*p++);
  const char* objectName = object ? object->getName() : nullptr;
  printf("%s%s.", objectName ? objectName : "NULL", *p++ ? "<ro>" : "");
}

// Prints one operand and moves p past its words.
void printOperand(int mode, const VMWord*& p) {
  // Each case must advance p by exactly the words its mode occupies, or every later operand of the
  // instruction is misread.
  switch (mode) {
    case MODE_IMMEDIATE: printf("%d", (int)*p++); break;
    case MODE_CONSTANT: printConstant(p++); break;
    case MODE_REGISTER: printf("m%d", (int)*p++); break;
    case MODE_INDIRECT: printf("m[m%d]", (int)*p++); break;
    // The forced sign makes register 0 with offset 3 print as m[m0+3], which is also how the
    // operand s3 comes out.
    case MODE_OFFSET: printf("m[m%d%+d]", (int)p[0], (int)p[1]); p += 2; break;
    case MODE_PUSH: printf("m[--m%d]", (int)*p++); break;
    case MODE_POP: printf("m[m%d++]", (int)*p++); break;
    case MODE_MEMBER_INDEX: {
      // Fetched before printFixedObject moves p past it, since the index can only be turned into a
      // name through the object.
      ParamInterface* object = reinterpret_cast<ParamInterface*>(*p);
      printFixedObject(p);
      const char* id = object ? object->getId((int)*p) : nullptr;
      printf("%s", id ? id : "?");
      p++;
      break;
    }
    // Three words follow the object: the name constant and two cache words, which are skipped.
    case MODE_MEMBER_NAME: printFixedObject(p); printConstant(p); p += 3; break;
    case MODE_MEMBER_DYNAMIC: printFixedObject(p); printf("[m%ld]", (long)*p++); break;
    // The object is known only at run time, so the index stays a number.
    case MODE_MEMBER_INDEX + 1: printf("[m%ld].%ld", (long)p[0], (long)p[1]); p += 2; break;
    case MODE_MEMBER_NAME + 1: printf("[m%ld].", (long)*p++); printConstant(p); p += 3; break;
    case MODE_MEMBER_DYNAMIC + 1: printf("[m%ld].[m%ld]", (long)p[0], (long)p[1]); p += 2; break;
    case MODE_LOCAL_LABEL: printf(":%p", reinterpret_cast<const void*>(*p++)); break;
    case MODE_FUNCTION: {
      printf(":%p ", reinterpret_cast<const void*>(p[0]));
      // The name is the third word of a call target; the first is the address printed above.
      printConstant(p + 2);
      p += 3;
      break;
    }
    case MODE_CELL_REF: printf("&%d", (int)*p++); break;
    // Conditions are encoded in the mode alone and take no word.
    default:
      if (mode >= MODE_CONDITION && mode < MODE_CONDITION + 8) printf("%s", vmConditionTexts[mode - MODE_CONDITION]);
      break;
  }
}

}  // namespace

const VMWord* VMCode::printInstruction(const VMWord* address) const {
  printf(":%p\t", reinterpret_cast<const void*>(address));
  VMWord word = *address;
  int op = instructionOpcode(word);
  const VMWord* p = address + 1;
  // An unknown opcode uses up one word, so a listing goes on with the next.
  if (op < 0 || op >= OPCODE_COUNT) {
    printf("?\n");
    return p;
  }
  printf("%s", vmOpcodes[op].mnemonic);
  for (int n = 0; n < 4; n++) {
    int mode = instructionMode(word, n);
    if (mode == MODE_NONE) break;
    printf(n == 0 ? " " : ",");
    // Without a word count the following operands cannot be located, so the instruction ends here.
    if (operandWordCount(mode) < 0) {
      printf("?");
      break;
    }
    printOperand(mode, p);
  }
  // Zero is printed too, as #0; only a negative count means there is none.
  if (int count = stackArgumentCount(word); count >= 0) printf(",#%d", count);
  printf("\n");
  return p;
}

// An instruction starting before the end is printed whole; a null start prints nothing.
void VMCode::printCode(const VMWord* from, const VMWord* to) const {
  while (from && from < to) from = printInstruction(from);
}

void VMCode::print() const { printCode(begin(), end()); }
