// genetics/gen_man.h - GenMan, the genetic operations manager: validation, mutation, crossover, colouring, statistics.
//
// GenMan owns one GenoOperators object per encoding (several per format are
// allowed; the operator choices pick one) and runs every genetic operation
// on Geno values through the chosen set. Mutation and crossover are retried
// up to 100 times until the offspring is valid or can be repaired; every try
// is counted in the statistics. Failures come back as a Geno with empty
// genes whose info tells why.
//
// The flags that say which neuron classes mutations may add belong to the
// neuron layer, which builds on this one: its owner hands that property
// object in at construction and GenMan only lists it among its script
// members. The operators themselves read the classes' genactive flags.
#pragma once

#include "foundation/param/mutable_param.h"
#include "foundation/param/mutable_param_list.h"
#include "foundation/param/param.h"
#include "foundation/text/sstring.h"
#include "genetics/geno_operators.h"
#include "model/geno.h"
#include "model/geno_validator.h"
#include <cstdint>
#include <memory>
#include <vector>

class MutableParamInterface;

class GenMan : public GenoValidator {
 public:
  struct HistoryRecord {
    int32_t operation;  // gen_count after the operation
    SString parent1;
    SString parent2;  // empty for a mutation
    SString offspring;
    float change;
  };

  // neuronsToAdd: the "neuronsAdd" flags object (owned from now on), or null.
  explicit GenMan(std::unique_ptr<MutableParamInterface> neuronsToAdd = nullptr);
  ~GenMan() override;
  GenMan(const GenMan&) = delete;
  GenMan& operator=(const GenMan&) = delete;

  // Every operator set's defaults, then this object's settings; choices and statistics stay.
  void setDefaults();
  // The chosen set of the format; null when none.
  GenoOperators* getOperators(const SString& format);
  // The chosen set's name, "n/a" when none.
  SString getOpName(const SString& format);

  // 1 valid, 0 invalid, -1 when the format has no validity test.
  int checkGeno(Geno& geno) override;
  Geno Validate(const Geno& geno);
  Geno Mutate(const Geno& geno);
  Geno CrossOver(const Geno& geno1, const Geno& geno2);
  // Named "Root"; without operators an empty (invalid) Geno.
  Geno getSimplest(const SString& format);
  // -3 for differing formats or a format without operators.
  float similarity(const Geno& geno1, const Geno& geno2);

  // Style codes of the declared text's characters; geno is made from text.
  uint32_t getStyle(const char* text, const Geno& geno, int pos);
  uint32_t getStyle(const char* text, int pos);
  // styles: one entry per character of text.
  void getFullStyle(const char* text, const Geno& geno, uint32_t* styles);
  void getFullStyle(const char* text, uint32_t* styles);
  SString toHTML(const SString& text, bool shorten);
  SString toLaTeX(const SString& text);

  // Logs the capabilities of every operator set.
  void Report();
  // Counters, totals and history back to empty.
  void clearStats();

  // The script object "GenMan": settings, operator choices, neurons to add, operator settings.
  MutableParamList& getScriptObject() { return scriptObject; }
  // The statistics object "GenManStats".
  ParamInterface& getStatsObject() { return statsParam; }
  MutableParam& getOperatorChoices() { return operatorChoices; }
  const std::vector<HistoryRecord>& getHistory() const { return history; }
  int getOperatorSetCount() const { return (int)operatorSets.size(); }
  GenoOperators* getOperatorSet(int i) const { return operatorSets[i].get(); }

  // Settings (table "GenMan").
  int32_t gen_hist = 0;
  int32_t gen_hilite = 1;
  int32_t gen_extmutinfo = 0;
  // Statistics (table "GenManStats"); gen_count counts tries.
  int32_t gen_count = 0;
  int32_t gen_mvalid = 0;
  int32_t gen_mvalidated = 0;
  int32_t gen_minvalid = 0;
  int32_t gen_mfailed = 0;
  int32_t gen_xovalid = 0;
  int32_t gen_xovalidated = 0;
  int32_t gen_xoinvalid = 0;
  int32_t gen_xofailed = 0;
  double gen_mutimpr = 0;
  double gen_xoimpr = 0;

 private:
  enum Judgement { OFFSPRING_VALID, OFFSPRING_VALIDATED, OFFSPRING_INVALID };

  // Validity with optional repair in place; repair ends true only when an
  // invalid genotype was repaired.
  int testValidity(Geno& geno, bool& repair);
  // The offspring as a Geno of format, repaired when possible, judged with
  // the operators' messages kept from the user.
  Judgement judgeOffspring(const char* genes, const SString& format, Geno& offspring);
  void remember(const SString& parent1, const SString& parent2, const SString& offspring, float change);

  std::vector<std::unique_ptr<GenoOperators>> operatorSets;  // in creation order
  std::vector<HistoryRecord> history;
  std::vector<SString> formats;  // each supported format once, in order of first appearance
  std::vector<int32_t> choices;  // per format: index among that format's sets
  std::vector<SString> choiceTypes;
  Param settingsParam;
  Param statsParam;
  MutableParam operatorChoices;
  std::unique_ptr<MutableParamInterface> neuronsToAdd;
  MutableParamList scriptObject;
};
