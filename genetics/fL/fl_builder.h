// genetics/fL/fl_builder.h - fL_Builder, one parsed fL genotype (parametric L-system) and its development.
//
// Text: "w:" word definitions, then one "i:" line (axiom, time, numckp,
// maxwords), then "r:" rules, each line in the single-line property form.
// Sequences (the axiom, successors) are word tokens "Name(params)" and the
// brackets "[" "]"; parameters are formulas (fL_MathEvaluation) over the
// predecessor's parameters "$0".."$2" and the word's own age "$t".
//
// Development rewrites the sequence once per whole unit of time, every item by
// the first rule that applies, until `time` is reached or the sequence holds
// more than `maxwords` items. However maxwords is set (-1: no limit), a pass
// that would make the sequence longer than kMaxSequenceItems fails the whole
// development, so a rule that doubles a word cannot grow without bound.
// Checkpoints (one Model per step) stop being recorded, with a warning, once
// they would hold more than kMaxCheckpointItems sequence items in all; the
// final state is always recorded.
// The turtle (fl_builder_turtle.cpp) lays the sequence out as a Model:
// "S" sticks, "N" neurons, "C" connections, rotX/Y/Z turns, brackets.
//
// Reading, tokenizing, evaluating and the turtle work with explicit stacks or
// indexes, never native recursion, and in time about linear in the text.
//
// Ownership: the builder owns its word definitions (with their parameter
// tables), its rules and its sequence; Neuron references point into a Model
// the caller owns.
#pragma once

#include "genetics/fL/fl_element.h"
#include "genetics/fL/fl_rule.h"
#include "genetics/fL/fl_word.h"
#include "foundation/param/param_entry.h"
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class Model;
class Neuro;
class Part;

class fL_Builder : public fL_Element {
 public:
  using Sequence = std::vector<std::unique_ptr<fL_Word>>;
  // Well above the largest maxwords (9999); see the header comment.
  static constexpr int kMaxSequenceItems = 50000;
  static constexpr int kMaxCheckpointItems = 4 * kMaxSequenceItems;

  explicit fL_Builder(bool useMapping = false, bool useCheckpoints = false);
  ~fL_Builder() override;

  // --- Reading (fl_builder.cpp) ---
  // 0 for a well-formed genotype; else 1, or 1 + the start of the offending line.
  int parseGenotype(const SString& text);
  void addBuiltinWords();
  // One line's properties (prefix removed) into a new element (kind 0 word,
  // 1 this builder, 2 rule). 0, or begin + 1 when a value cannot be read.
  int processLine(int kind, const SString& line, fL_Element*& element, int lineNumber, int begin, int end);
  // A sequence text into list; 0, or 1 after logging why.
  int tokenize(const SString& text, Sequence& list, int variableCount, int begin, int end);
  // One word token into a new occurrence; 0, or 1 after logging why.
  int createWord(const SString& token, std::unique_ptr<fL_Word>& word, int variableCount, int begin, int end);
  // The next token from pos: a bracket or a word through its balancing ")".
  // False at the end (pos unchanged) or on a mismatch (pos -1).
  static bool getNextObject(int& pos, const SString& text, SString& token);
  // Tokenizes the axiom.
  int processDefinition(fL_Builder& builder) override;
  const fL_Word* findWord(const SString& name) const;

  // --- Writing (fl_builder.cpp) ---
  // Drops duplicate rules and puts conditioned rules before unconditioned ones.
  void removeRedundantRules();
  // axiom := the current sequence with formulas written as their values.
  SString storeAxiom();
  SString toString() override;

  // --- Development (fl_builder_development.cpp) ---
  // The Model of the developed sequence (owned by the caller), or null.
  Model* develop(double& reachedTime);
  void updateTimeVariables(double t);
  // One rewriting pass; false when the sequence would exceed kMaxSequenceItems.
  bool iterate(double t);

  // --- Turtle (fl_builder_turtle.cpp) ---
  // Builds the elements of an open Model from the sequence: 0, or 1 after logging why.
  int developModel(Model& model);
  // Removes every element and the genotype maps.
  void clearModel(Model& model);
  // Averages the word's Part properties into part, which has count sticks already: 0, or 1.
  int averagePartProperties(Part* part, fL_Word& word, double count);

  // --- Sizes, for the operators (fl_builder.cpp) ---
  // Sequence items, successor items of every rule and every word definition.
  int getGenotypeSize() const;
  static int countSticks(const Sequence& list);
  int countDefinedWords() const { return (int)words.size() - builtinCount; }

  // The fields of the table "i".
  static const ParamEntry* getInfoTable();

  SString axiom;
  double time = 1.0;
  int32_t numckp = 1;
  int32_t maxwords = -1;
  bool useCheckpoints;
  bool useMapping;
  int32_t builtinCount = 0;
  Sequence sequence;
  std::unordered_map<std::string, std::unique_ptr<fL_Word>> words;
  std::vector<SString> wordNames;  // definition order, built-in words first
  std::vector<std::unique_ptr<fL_Rule>> rules;

 private:
  // Enters a definition into words and wordNames.
  void addWord(fL_Word* word);
  friend class fL_Word;
};
