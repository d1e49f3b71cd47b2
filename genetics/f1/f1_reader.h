// genetics/f1/f1_reader.h - f1_Reader, the reader of the f1 grammar shared by the f1 check, repair and mutation.
//
// One pass reads a whole f1 text and, by mode, only judges it (CHECK), notes
// the edits that repair what it can (REPAIR), lists the candidate edits of one
// mutation kind (MUTATE), or notes the key edits that keep neuron connections
// pointing at the same neurons after neurons were inserted or deleted
// (RENUMBER). Edits are SubMutation records in text order; Geno_f1 applies
// them. Nested branchings are kept on an explicit list, not on the native
// stack, so nesting depth is limited by memory only.
#pragma once

#include "foundation/text/sstring.h"
#include <cstdint>
#include <vector>

class NeuroClass;

// The modifier letters of f1, in the order in which rewritten runs list them.
extern const char F1_MODIFIERS[];
bool isF1Modifier(char c);

struct f1_SubMutation {
  int32_t from;  // replaced range [from, to) of the text that was read
  int32_t to;
  SString replacement;
  bool active = false;
  int32_t connectNeuron = -1;  // neuron insertion: index (changed text) of the neuron to get it as input
  int32_t connectOffset = 0;   // the key from that neuron to the new one
};

class f1_Reader {
 public:
  enum Mode { CHECK, REPAIR, MUTATE, RENUMBER };
  enum Kind {
    KIND_STICK, KIND_BRANCHING, KIND_COMMA, KIND_MODIFIER, KIND_NEURON,
    KIND_CONNECTION, KIND_PROPERTY, KIND_WEIGHT, KIND_PROPERTY_VALUE, KIND_COUNT
  };

  // True when the whole text follows the f1 grammar.
  bool check(const char* text) { return read(text, CHECK); }
  // Notes the repairs; true when the text was read to its end.
  bool repair(const char* text) { return read(text, REPAIR); }
  // Notes the candidates of one kind up to where reading stops. connectNew:
  // new neurons get a connection; excludedModifiers are never added.
  bool collectMutations(const char* text, int kind, bool connectNew, const char* excludedModifiers);
  // After an edit that left neuronsBefore neurons in front of it and changed
  // their number by shift: notes the key edits that keep every connection on
  // its old neuron (dropping those to deleted ones), and with newTarget >= 0
  // a connection from neuron newTarget (0-based) with key newOffset.
  bool renumber(const char* text, int neuronsBefore, int shift, int newTarget, int newOffset);

  // Where reading stopped (0-based) after a failed read.
  int getFailPosition() const { return failPosition; }
  std::vector<f1_SubMutation>& getSubMutations() { return subMutations; }

 private:
  struct NeuronState {
    int number;  // from 1, in text order
    NeuroClass* cls;
    int inputs;
  };

  bool read(const char* text, Mode readMode);
  bool collectNeuronClasses();
  bool readChain(int& chainEnd);
  bool readStick(bool first, bool& endedAtParen, int& stickEnd);
  bool readBranchings();
  void openBranching();
  bool readNeuron();
  bool readItem(int commaPos, NeuronState& neuron);
  void closeNeuron(const NeuronState& neuron, int open, int close);

  // Candidates of the mutation kinds.
  void branchPoint(int p);
  void modifierCandidate(int from, int to);
  void newNeuronCandidate(int p);
  void renumberKey(const NeuronState& neuron, long key, int keyStart, int keyEnd, int removeFrom, int removeTo);

  bool fail(int position);
  int skipBlanks(int p) const;
  char at(int p) const { return p < length ? text[p] : 0; }
  bool mutating(int k) const { return mode == MUTATE && kind == k; }
  void record(int from, int to, const SString& replacement);
  // The range that deletes an item with its separating comma.
  void itemDeletionRange(int commaPos, int itemStart, int itemEnd, int& from, int& to) const;

  const char* text = nullptr;
  int length = 0;
  int pos = 0;
  Mode mode = CHECK;
  int kind = -1;
  bool connectNewNeurons = false;
  const char* excludedModifiers = "";
  int failPosition = -1;
  int neuronNumber = 0;
  int parenRunAt = -1;  // the '(' whose modifier run was already a candidate
  int neuronsBefore = 0, neuronShift = 0, newTarget = -1, newOffset = 0;
  std::vector<NeuroClass*> neuronClasses;  // of every '[' of the text
  std::vector<f1_SubMutation> subMutations;
};
