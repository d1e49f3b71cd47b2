// script/vmachine_step.cpp - VMachine::step and the dispatch: decoding, the checks before each instruction, the general step.
//
// Sections: the position's checks; jump and return; decoding
// (the handler and the fused sequence of a word); step; the general step
// (execGeneral), which runs every instruction; the pure loop's choice and the
// run of steps (runSteps).
//
// The handlers of the instruction families are in vm_arithmetic_handlers.cpp,
// vm_condition_handlers.cpp, vm_member_handlers.cpp and vm_native_calls.cpp;
// the operand access in vm_operands_internal.h and vm_operands.cpp; the pure
// loop and its fused sequences in vm_pure_loop.cpp and the vm_pure_*,
// vm_local_parts and vm_whole_forms headers.
#include "script/vmachine.h"

#include "foundation/log/log.h"
#include "script/vm_code.h"
#include "script/vm_decoded_instruction_internal.h"
#include "script/vm_handler_groups_internal.h"
#include "script/vm_operands_internal.h"
#include "script/vm_position_internal.h"
#include "script/vm_pure_handlers_internal.h"
#include "script/vm_pure_sequences_internal.h"
#include "script/vm_step_internal.h"
#include "script/vm_whole_forms_internal.h"
#include <algorithm>
#include <array>
#include <atomic>

using namespace vm_step;

[[gnu::always_inline]] inline bool VMachine::checkPosition() {
  VMCode* code = position.code;
  if (code && code->getGeneration() == position.generation && code->contains(position.pc)) [[likely]]
    return true;
  reportPosition();
  return false;
}

void VMachine::reportPosition() {
  VMCode* code = position.code;
  if (!code || code->getGeneration() != position.generation) {
    logPrintf("VM", "step", LOG_ERROR, "The code was changed or removed while running");
    return;
  }
  logPrintf("VM", "step", LOG_ERROR, "Code address outside the code");
}

bool VMachine::execJump(VMWord, VMWord*) { return branch(reinterpret_cast<VMWord*>(*position.pc)); }

// The run's last return ends it here: the loops that ran it need not look at the position again.
bool VMachine::execReturn(VMWord, VMWord*) {
  popCallRecord();
  return position.pc != nullptr;
}

namespace {

// Words after the instruction word; -1 for a mode that does not exist, put in badMode.
constexpr int operandWordsOf(VMWord word, int* badMode = nullptr) {
  int words = 0;
  for (int n = 0; n < 4; n++) {
    if (n == 3 && stackArgumentCount(word) >= 0) break;
    int count = operandWordCount(instructionMode(word, n));
    if (count < 0) {
      if (badMode) *badMode = instructionMode(word, n);
      return -1;
    }
    words += count;
  }
  return words;
}

}  // namespace

// Each sequence's length and the operand words of its parts, as decoding reads them.
struct SequenceLayout {
  int length = 0;
  int8_t operandWords[MAX_SEQUENCE] = {};
};
constexpr auto sequenceLayouts = [] {
  std::array<SequenceLayout, std::size(pureSequences)> layouts{};
  for (size_t i = 0; i < layouts.size(); i++) {
    layouts[i].length = pureSequences[i].length();
    for (int n = 0; n < layouts[i].length; n++)
      layouts[i].operandWords[n] = static_cast<int8_t>(operandWordsOf(pureSequences[i].parts[n].word));
  }
  return layouts;
}();
static_assert(std::all_of(sequenceLayouts.begin(), sequenceLayouts.end(), [](const SequenceLayout& layout) {
  return std::all_of(layout.operandWords, layout.operandWords + layout.length, [](int words) { return words >= 0; });
}));
// Where the sequences of each first part's handler begin in sequencesByStart
// (the next handler's: where they end).
constexpr auto sequencesOfHandler = [] {
  std::array<int, HANDLER_COUNT + 1> begins{};
  int k = 0;
  for (int handler = 0; handler <= HANDLER_COUNT; handler++) {
    while (k < (int)sequencesByStart.size() && sequenceStart(sequencesByStart[k]).first < handler) k++;
    begins[handler] = k;
  }
  return begins;
}();
static_assert(sequencesOfHandler[HANDLER_COUNT] == (int)sequencesByStart.size());
// The second parts' words in that order, which decoding searches.
constexpr auto secondWordsByStart = [] {
  std::array<VMWord, sequencesByStart.size()> words{};
  for (size_t k = 0; k < words.size(); k++) words[k] = pureSequences[sequencesByStart[k]].parts[1].word;
  return words;
}();

uint64_t VMachine::decode(VMCode* code, VMWord word, const VMWord* operands, bool& stop) {
  int op = instructionOpcode(word);
  if (op < 0 || op >= OPCODE_COUNT || word != (int32_t)word) {
    logPrintf("VM", "step", LOG_ERROR, "Unknown opcode!");
    return 0;
  }
  int badMode = 0;
  const int words = operandWordsOf(word, &badMode);
  if (words < 0) {
    logPrintf("VM", "step", LOG_ERROR, "Unknown operand mode %d", badMode);
    stop = true;
    return 0;
  }
  if (words > code->end() - operands) {
    logPrintf("VM", "step", LOG_ERROR, "Instruction runs past the end of the code");
    stop = true;
    return 0;
  }
  // Here, where the parts' pure handlers are in reach.
  static constexpr WholeFits sequenceFits[] = {
#define FITS_ENTRY(...) wholeFormFits<__VA_ARGS__>(),
#define FITS_PART(index, word, pure, local) PartShape<index, word>
      PURE_SEQUENCES(FITS_ENTRY, FITS_PART)
#undef FITS_PART
#undef FITS_ENTRY
  };
  static_assert(std::size(sequenceFits) == std::size(pureSequences));
  const int index = handlerIndex(word);
  // The first of a sequence, followed by the others each whole inside the code,
  // with the operands its whole form takes.
  const VMWord* second = operands + words;
  if (second >= code->end()) return decodedEntry(word, words, index);
  // Those of this first handler are ordered by their second part's word.
  const VMWord* seconds = secondWordsByStart.data();
  const VMWord* last = seconds + sequencesOfHandler[index + 1];
  const VMWord secondWord = withoutStackCount(*second);
  for (const VMWord* candidate = std::lower_bound(seconds + sequencesOfHandler[index], last, secondWord);
       candidate != last && *candidate == secondWord; ++candidate) {
    const int i = sequencesByStart[candidate - seconds];
    const SequenceLayout& layout = sequenceLayouts[i];
    const VMWord* after = second;
    int n = 1;
    for (; n < layout.length; n++) {
      const SequencePart& part = pureSequences[i].parts[n];
      if (after >= code->end() || (*after != part.word && withoutStackCount(*after) != part.word) ||
          layout.operandWords[n] >= code->end() - after)
        break;
      after += 1 + layout.operandWords[n];
    }
    // The parts' handlers, those their words are decoded to, once all words matched.
    const SequencePart* parts = pureSequences[i].parts;
    if (n == layout.length &&
        std::all_of(parts + 1, parts + n, [](const SequencePart& part) { return handlerIndex(part.word) == part.handler; }) &&
        (!sequenceFits[i] || sequenceFits[i](operands - 1)))
      return DecodedInstruction::make(word, words, index, FIRST_SEQUENCE_CASE + i);
  }
  return decodedEntry(word, words, index);
}

[[gnu::noinline]] bool VMachine::step() {
  if (!position.pc) return false;
  if (getStackPointer() <= 9) {
    reportStackOverflow();
    stopped = true;
    return false;
  }
  if (window.counter && !checkLimits()) {
    stopped = true;
    return false;
  }
  if (window.tooManyErrors) [[unlikely]] {
    stopped = true;
    return false;
  }
  if (!checkPosition()) {
    stopped = true;
    return false;
  }
  VMCode* code = position.code;
  if (trace) code->printInstruction(position.pc);
  VMWord* at = position.pc;
  VMWord word = *at;
  position.pc = at + 1;
  std::atomic<uint64_t>* decoded = code->decodedInstruction(at);
  uint64_t entry = decoded ? decoded->load(std::memory_order_relaxed) : 0;
  if (!DecodedInstruction::matches(entry, word)) [[unlikely]] {
    bool stop = false;
    entry = decode(code, word, at + 1, stop);
    if (!entry) {
      if (stop) stopped = true;
      return !stop;
    }
    if (decoded) decoded->store(entry, std::memory_order_relaxed);
  }
  VMWord* next = at + 1 + DecodedInstruction::operandWords(entry);
  // A traced run takes the general handler, which prints the operands.
  return handler(trace ? H_GENERAL : DecodedInstruction::handler(entry))(*this, word, next);
}

bool VMachine::execGeneral(VMWord word, VMWord* next) {
  int op = instructionOpcode(word);
  auto mode = [word](int n) { return instructionMode(word, n); };
  ExtValue t1, t2, t3;

  switch (op) {
    case OP_NOP: break;
    case OP_MOVE:
    case OP_XMOVE: {
      const ExtValue* source = getOperand(mode(0), op == OP_XMOVE, t1);
      if (mode(1) == MODE_PUSH && dropsPushedText(*source, position.pc, next, *position.code)) {
        ExtValue* cell = addressCell(MODE_PUSH);
        if (cell != source) cell->setNull();
      } else {
        setOperand(mode(1), *source);
      }
      break;
    }
    case OP_JUMP:
      if (mode(0) != MODE_LOCAL_LABEL) {
        logPrintf("VM", "step", LOG_ERROR, "Jump target is not a code address");
        stopped = true;
        return false;
      }
      return branch(reinterpret_cast<VMWord*>(*position.pc));
    case OP_CALL: return execCall(word, next);
    case OP_RETURN: popCallRecord(); return true;
    case OP_CLR: setOperand(mode(0), ExtValue()); break;
    case OP_INC:
    case OP_DEC:
      modifyOperand(t2, mode(0), [op](ExtValue& v) {
        stepByOne(op, v);
        return true;
      });
      break;
    case OP_ADD:
    case OP_SUB:
    case OP_MUL:
    case OP_DIV:
    case OP_MOD: {
      const ExtValue* a = getOperand(mode(0), false, t1);
      modifyOperand(t2, mode(1), [op, a](ExtValue& w) {
        arithmetic(op, w, *a);
        return true;
      });
      break;
    }
    case OP_AND:
    case OP_OR:
    case OP_XOR:
    case OP_SHIFT: {
      int32_t a = intOf(*getOperand(mode(0), false, t1));
      modifyOperand(t2, mode(1), [op, a](ExtValue& w) {
        w.setInt(bitwise(op, intOf(w), a));
        return true;
      });
      break;
    }
    case OP_CMP: {
      const ExtValue* a = getOperand(mode(0), false, t1);
      const ExtValue* b = getOperand(mode(1), false, t2);
      setOperand(mode(2), ExtValue((int32_t)a->compare(*b)));
      break;
    }
    case OP_IF:
    case OP_SETIF: {
      bool four = mode(3) != MODE_NONE;
      int conditionMode = four ? mode(1) : mode(0);
      const ExtValue* left;
      const ExtValue* right;
      if (four) {
        left = getOperand(mode(0), false, t1);
        if (!isCondition(mode(1))) getOperand(mode(1), false, t2);  // a condition has no words
        right = getOperand(mode(2), false, t3);
      } else {
        if (!isCondition(mode(0))) getOperand(mode(0), false, t1);
        left = getOperand(mode(1), false, t2);
        right = &zero;
      }
      int last = mode(four ? 3 : 2);
      int result = -1;
      if (!isCondition(conditionMode))
        logPrintf("VM", "step", LOG_ERROR, "Operand %d of %s is not a condition", four ? 2 : 1, vmOpcodes[op].mnemonic);
      else if (!numbersCompared(conditionMode - MODE_CONDITION, *left, *right, result))
        result = ExtValue::interpretCompare(conditionMode - MODE_CONDITION, left->compare(*right), left, right);
      if (op == OP_SETIF) {
        setOperand(last, result < 0 ? ExtValue() : ExtValue((int32_t)result));
        break;
      }
      if (last != MODE_LOCAL_LABEL) {
        logPrintf("VM", "step", LOG_ERROR, "Jump target is not a code address");
        stopped = true;
        return false;
      }
      if (result == 1) return branch(reinterpret_cast<VMWord*>(*position.pc));
      break;
    }
    case OP_TYPE: {
      const ExtValue* a = getOperand(mode(0), false, t1);
      setOperand(mode(1), a->typeOf());
      break;
    }
    case OP_NEG:
      modifyOperand(t2, mode(0), [](ExtValue& v) {
        if (v.getType() == TypeFloat)
          v.setDouble(-v.asDouble());
        else
          v.setInt(wrapNegate(v.getInt()));
        return true;
      });
      break;
    case OP_UNIQ:
      modifyOperand(t2, mode(0), [](ExtValue& v) { return v.getType() == TypeObject && v.makeUnique(); });
      break;
    case OP_CONV: {
      int32_t type = intOf(*getOperand(mode(0), false, t1));
      modifyOperand(t2, mode(1), [type](ExtValue& v) {
        if (type == 1)
          v.setInt(v.getInt());
        else if (type == 2)
          v.setDouble(v.getDouble());
        else if (type == 3)
          v.setString(v.getString());
        return true;
      });
      break;
    }
  }
  position.pc = next;
  return true;
}

// Here, where runSteps has it inline; each loop is instantiated in its own file.
bool VMachine::runPureLoop(VMWord* pc, VMCode* code, std::atomic<uint64_t>* decoded) {
  return window.counter ? pureLoop<true>(pc, code, decoded) : pureLoop<false>(pc, code, decoded);
}

// What step checks before each instruction, made here once for a run of pure
// instructions and once for each other decoded one; a limit, a trace, an error
// or an undecoded word is left to step.
void VMachine::runSteps(bool started) {
  // Where the pure loop last stopped: a pure instruction there is one it handed on.
  const VMWord* handedOn = nullptr;
  for (;; started = false) {
    VMWord* pc = position.pc;
    VMCode* code = position.code;
    if (!pc) return;  // the run's last return was made
    if ((started || (!trace && !window.tooManyErrors && code && code->getGeneration() == position.generation &&
                     code->contains(pc))) &&
        cells[0].getType() == TypeInt && cells[0].asInt() > 9) [[likely]] {
      std::atomic<uint64_t>* decoded = code->decodedInstruction(code->begin());
      uint64_t entry = decoded ? decoded[pc - code->begin()].load(std::memory_order_relaxed) : 0;
      if (DecodedInstruction::matches(entry, *pc)) [[likely]] {
        int index = DecodedInstruction::handler(entry);
        // A return mostly ends the run, returning to its end.
        bool staysInCode = index != H_RETURN || returnsInline();
        if (!window.counter) {
          // The run's return, as execReturn makes it, without a call to it.
          if (!staysInCode) {
            popCallRecord();
            continue;
          }
          // Without limits the loop runs every decoded instruction; one it
          // stopped at unrun, where it began, is step's.
          if (!runPureLoop(pc, code, decoded)) return;
          if (position.pc == pc && !step()) return;
          continue;
        }
        if (DecodedInstruction::inlineCase(entry) && pc != handedOn && staysInCode) {
          if (!runPureLoop(pc, code, decoded)) return;
          handedOn = position.pc;
          continue;
        }
      }
    }
    if (!step()) return;
  }
}

template bool VMachine::handle<&VMachine::execGeneral>(VMachine&, VMWord, VMWord*);
template bool VMachine::handle<&VMachine::execJump>(VMachine&, VMWord, VMWord*);
template bool VMachine::handle<&VMachine::execReturn>(VMachine&, VMWord, VMWord*);
