// genetics/fL/fl_word.h - fL_Word, a word of an fL genotype: a definition, or one occurrence in a sequence.
//
// A definition (a "w:" line or a built-in word) holds the run-time property
// table of its parameters, every parameter a text field. An occurrence is a
// copy of a definition's name, parameter count, table and built-in mark, with
// its own value object holding the parameter texts and one formula slot per
// parameter (null: no formula, the meaning's default applies). The texts of
// the built-in fields "d" (neuron details) and "attr" (attractor) are plain
// texts, never formulas.
#pragma once

#include "genetics/fL/fl_element.h"
#include "genetics/fL/fl_math_evaluation.h"
#include "foundation/param/param_entry.h"
#include <memory>
#include <vector>

class MutableParam;
class Neuro;
class ParamObject;

class fL_Word : public fL_Element {
 public:
  // An empty definition, filled by reading a "w:" line (or by the builder for built-in words).
  explicit fL_Word(bool builtin = false);
  // An occurrence of definition, with no parameter values and no formula slots yet.
  fL_Word(const fL_Word& definition, int begin, int end);
  ~fL_Word() override;

  // Gives the definition its npar fields "n0".. and enters it into builder's words.
  int processDefinition(fL_Builder& builder) override;
  // "w:" with name and npar in the single-line form: "w:X, 2\n".
  SString toString() override;
  // The word as written in a sequence: "S()", "X(1.0, 2.5)", "C(w=2*$0)".
  virtual SString toWordString(bool keepFormulas);
  // Writes each formula back into its field's text: the infix text when
  // keepFormulas, else its value. 0, or 1 when a formula cannot be evaluated or written.
  int saveEvals(bool keepFormulas);
  // -1 for words of other names or parameter counts, else the Euclidean
  // distance of their parameter values (missing or failing formulas count as 0).
  double distance(fL_Word& other);

  // Definitions: appends a text field to the parameter table being built.
  void addParameter(const char* id, const char* name, const char* help, int flags);
  // Definitions: builds paramTable from the fields added so far.
  void buildParamTable();
  // Occurrences: a value object with the table's defaults (replacing any earlier one).
  void createParamValues();
  // Occurrences: field i's text ("" without a value object).
  SString getParamText(int i) const;
  void setParamText(int i, const SString& text);
  int findParam(const char* id) const;
  // Occurrences: field i's id, or null.
  const char* getParamId(int i) const;
  // The value of formula slot i, or 0 without a formula; false when it fails to evaluate.
  bool evaluateParam(int i, double& value) const;
  // The fields of the table "w".
  static const ParamEntry* getDefinitionTable();

  SString name;
  int32_t npar = 0;
  std::unique_ptr<MutableParam> properties;  // definitions only
  const ParamEntry* paramTable = nullptr;    // owned by definitions, shared by their occurrences
  ParamObject* paramValues = nullptr;        // occurrences with parameters, owned
  bool builtin = false;
  Neuro* neuron = nullptr;  // the Neuron the turtle made for this "N" word; not owned
  std::vector<std::unique_ptr<fL_MathEvaluation>> formulas;
  double creationTime = 0;

 protected:
  fL_Word(int type, bool builtin);

 private:
  bool ownsTable = false;
};
