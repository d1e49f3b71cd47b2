// script/jump_target_internal.h - JumpTarget, a call target looked up by name and cached inside the code.
//
// A view of the three words of a call-by-name operand: the address of the
// target's code word (0 until resolved), the code holding it (0 until resolved,
// or failureMarker() once the name was looked up and not found), and the
// constant holding the name. The first two are cache words of the code that
// holds the operand, reset to 0 whenever the code they point into may change.
#pragma once

#include "script/opcodes.h"

class ExtValue;
class VMCode;

class JumpTarget {
 public:
  explicit JumpTarget(VMWord* words) : words(words) {}

  VMWord* getAddress() const { return reinterpret_cast<VMWord*>(words[0]); }
  VMCode* getCode() const { return reinterpret_cast<VMCode*>(words[1]); }
  const ExtValue* getNameConstant() const { return reinterpret_cast<const ExtValue*>(words[2]); }
  bool isFailed() const { return getCode() == failureMarker(); }
  VMWord* getWords() const { return words; }

  void set(VMWord* address, VMCode* code) {
    words[0] = reinterpret_cast<VMWord>(address);
    words[1] = reinterpret_cast<VMWord>(code);
  }
  void markFailed() { set(nullptr, failureMarker()); }

  // A distinct value that is never a code.
  static VMCode* failureMarker();

 private:
  VMWord* words;
};
