// genetics/fL/geno_fl_mutations.cpp - Geno_fL: the seven mutation methods and their helpers.
//
// Methods that find nothing to do fall back on one another: rule condition ->
// rule addition -> word definition -> deletion -> addition. The fallbacks end
// there (an addition never falls back), so one mutation runs a bounded number
// of steps.
#include "genetics/fL/geno_fl.h"

#include "genetics/fH/geno_fh.h"
#include "genetics/fL/fl_branch.h"
#include "foundation/math/random_generator.h"
#include "model/model.h"
#include "model/neuro.h"
#include "model/neuro_class.h"
#include <cmath>
#include <cstring>

namespace {

// Turns one genotype into a mutated one: the text is parsed into a builder, a weighted draw picks
// one edit, and the builder is written back as text. The edits share a few steps:
// getRandomSequence chooses the axiom or a rule's successor, getAdditionWord chooses a word of the
// vocabulary, and addWord places a new occurrence with starting values. They change the builder in
// place and return nothing, so an edit that finds nothing to change still counts as a success. A
// random formula is created for the variable count that getRandomSequence hands out with the
// sequence.
double fraction() { return getRandomGenerator().nextUnit(); }

bool isBuiltin(const fL_Word& w, const char* name) { return w.builtin && w.name == name; }

bool isParam(const fL_Word& w, int i, const char* id) {
  const char* own = w.getParamId(i);
  return own && strcmp(own, id) == 0;
}

// The formula is made for zero variables, so the constant can stand in the axiom as well as in a
// rule.
std::unique_ptr<fL_MathEvaluation> constantFormula(double value) {
  auto formula = std::make_unique<fL_MathEvaluation>(0);
  formula->convertString(SString::valueOf(value));
  return formula;
}

}  // namespace

// Hands out a reference into the builder, so edits land there directly. rule is the index in
// builder.rules, or -1 for the axiom, which is also the choice when there are no rules. variables
// is the predecessor's parameter count, since formulas in a successor can refer to those
// parameters; the axiom has none.
fL_Builder::Sequence& Geno_fL::getRandomSequence(fL_Builder& builder, int& variables, int& rule) {
  const double weights[2] = {axiomWeight, ruleWeight};
  if (pickWeightedIndex(weights, 2) != 0 && !builder.rules.empty()) {
    rule = randomIndex((int)builder.rules.size());
    fL_Rule& chosen = *builder.rules[(size_t)rule];
    variables = chosen.predecessor->npar;
    return chosen.successor;
  }
  variables = 0;
  rule = -1;
  return builder.sequence;
}

int Geno_fL::pickAddition(int kinds) { return pickWeightedIndex(additionWeights, kinds); }

// Returns the vocabulary's own definition; addWord makes the copy. Null, as for ADD_BRANCH, means
// that no single word fits the kind.
const fL_Word* Geno_fL::getAdditionWord(fL_Builder& builder, int kind) {
  if (kind == ADD_OTHER) {
    int defined = builder.countDefinedWords();
    // wordNames holds the builtin words first: with 8 builtin and 3 defined words the index runs
    // from 8 to 10.
    if (defined > 0) return builder.findWord(builder.wordNames[(size_t)(builder.builtinCount + randomIndex(defined))]);
    // Without defined words the draw is repeated over the kinds before ADD_OTHER, so it cannot
    // pick ADD_OTHER again.
    kind = pickAddition(ADD_OTHER);
  }
  switch (kind) {
    case ADD_STICK:
      return builder.findWord("S");
    case ADD_NEURON:
      // With no active neuron class there is nothing to make a neuron of, so a stick takes its
      // place.
      return builder.findWord(countActiveNeuroClasses(Model::SHAPETYPE_BALL_AND_STICK) != 0 ? "N" : "S");
    case ADD_CONNECTION:
      return builder.findWord("C");
    case ADD_ROTATION: {
      const char* rotations[3] = {"rotX", "rotY", "rotZ"};
      return builder.findWord(rotations[randomIndex(3)]);
    }
    default:
      return nullptr;
  }
}

int Geno_fL::addWord(fL_Builder::Sequence& sequence, const fL_Word& definition, size_t position) {
  auto word = std::make_unique<fL_Word>(definition, 0, 0);
  if (word->npar > 0) {
    // The resize makes the slots that the assignments to formulas[0] below write to.
    word->createParamValues();
    word->formulas.resize((size_t)word->npar);
  }
  if (word->builtin && word->name.startsWith("rot")) {
    // A rotation starts between 0 and 2, a connection between -1 and 1: a draw of 0.75 gives 1.5
    // here and 0.5 there.
    word->formulas[0] = constantFormula(2 * fraction());
  } else if (isBuiltin(*word, "N")) {
    NeuroClass* neuroClass = getRandomNeuroClass(Model::SHAPETYPE_BALL_AND_STICK);
    SString details(neuroClass ? neuroClass->getName().c_str() : "");
    Geno_fH::mutateNeuronDetails(details);
    word->setParamText(word->findParam("d"), details);
  } else if (isBuiltin(*word, "C")) {
    word->formulas[0] = constantFormula(2 * fraction() - 1);
  }
  // A position past the end is clamped and becomes an append.
  sequence.insert(sequence.begin() + (long)std::min(position, sequence.size()), std::move(word));
  return 1;
}

// Removes a bracket and its partner but keeps the words between them. The index must be that of a
// branch element, because the cast does not check it. A bracket without a partner is removed
// alone.
void Geno_fL::deleteBranch(fL_Builder::Sequence& sequence, size_t bracket) {
  bool opening = static_cast<fL_Branch&>(*sequence[bracket]).branchKind == fL_Branch::OPEN;
  long step = opening ? 1 : -1;
  int depth = 1;
  long partner = -1;
  // An opening bracket searches forward and a closing one backward; brackets of the same kind
  // raise depth, the others lower it. The index is signed so that the backward search can end at
  // -1.
  for (long j = (long)bracket + step; j >= 0 && j < (long)sequence.size(); j += step) {
    if (sequence[(size_t)j]->type != fL_Element::TYPE_BRANCH) continue;
    bool open = static_cast<fL_Branch&>(*sequence[(size_t)j]).branchKind == fL_Branch::OPEN;
    depth += open == opening ? 1 : -1;
    if (depth == 0) {
      partner = j;
      break;
    }
  }
  // The later bracket goes first, since erasing shifts what follows: with brackets at 2 and 5,
  // erasing 5 leaves 2 where it was.
  size_t later = partner > (long)bracket ? (size_t)partner : bracket;
  sequence.erase(sequence.begin() + (long)later);
  if (partner >= 0) sequence.erase(sequence.begin() + (long)(later == bracket ? (size_t)partner : bracket));
}

int Geno_fL::mutate(char*& geno, float& chg, int& method) {
  fL_Builder builder;
  if (builder.parseGenotype(geno ? geno : "") != 0) return GENOPER_OPFAIL;
  int before = builder.getGenotypeSize();
  method = pickWeightedIndex(mutationWeights, kMethodCount);
  switch (method) {
    case ADDITION: mutateAddition(builder); break;
    case WORD_DEFINITION: mutateWordDefinition(builder); break;
    case RULE_ADDITION: mutateRuleAddition(builder); break;
    case RULE_CONDITION: mutateRuleCondition(builder); break;
    case CHANGE_WORD: mutateChangeWord(builder); break;
    case CHANGE_ITERATIONS: mutateIterations(builder); break;
    case DELETION: mutateDeletion(builder); break;
    default: break;
  }
  replaceText(geno, builder.toString().c_str());
  int after = builder.getGenotypeSize();
  // The change is relative to the old size: going from 20 to 23 gives 0.15, and an edit that keeps
  // the size reports 0.
  chg = (float)std::fabs((double)(before - after)) / (float)before;
  return GENOPER_OK;
}

void Geno_fL::mutateAddition(fL_Builder& builder) {
  int variables = 0, rule = -1;
  fL_Builder::Sequence& sequence = getRandomSequence(builder, variables, rule);
  size_t position = (size_t)randomIndex((int)sequence.size());
  int kind = pickAddition(kAdditionCount);
  if (rule < 0) {
    // An axiom without a defined word gets one, even if a branch was drawn, because
    // mutateRuleAddition looks for its predecessors among the defined words first. When none is
    // defined, getAdditionWord falls back on a builtin word.
    bool allBuiltin = true;
    for (const auto& item : sequence) allBuiltin = allBuiltin && item->builtin;
    if (allBuiltin) kind = ADD_OTHER;
  }
  if (kind != ADD_BRANCH) {
    if (const fL_Word* definition = getAdditionWord(builder, kind)) addWord(sequence, *definition, position);
    return;
  }
  // position advances with each insertion, so the pieces stay in order before the old word. From
  // position 2 and without rotY, the brackets land at 2 and 5, rotZ at 3 and S at 4, and the old
  // word moves to 6.
  sequence.insert(sequence.begin() + (long)position++, std::make_unique<fL_Branch>(fL_Branch::OPEN));
  if (randomIndex(2) == 0) addWord(sequence, *builder.findWord("rotY"), position++);
  addWord(sequence, *builder.findWord("rotZ"), position++);
  addWord(sequence, *builder.findWord("S"), position++);
  sequence.insert(sequence.begin() + (long)position, std::make_unique<fL_Branch>(fL_Branch::CLOSE));
}

void Geno_fL::mutateWordDefinition(fL_Builder& builder) {
  if (builder.countDefinedWords() > maxDefinedWords) {
    mutateDeletion(builder);
    return;
  }
  int npar = randomIndex(3);
  // Takes the lowest free number: with w0 and w2 defined and a limit of 5, the new word is w1.
  // When each name below the limit is taken, nothing changes.
  for (int k = 0; k < maxDefinedWords; k++) {
    SString name("w");
    name += SString::valueOf(k);
    if (builder.findWord(name)) continue;
    fL_Word* word = new fL_Word(false);
    word->name = name;
    word->npar = npar;
    word->processDefinition(builder);
    return;
  }
}

// Prefers a defined word that no rule rewrites yet, compared by name and parameter count.
// Otherwise it reuses the predecessor of an existing rule, and then the new rule gets a condition,
// the negation of the chosen rule's where that can be formed.
void Geno_fL::mutateRuleAddition(fL_Builder& builder) {
  std::vector<const fL_Word*> candidates;
  for (size_t k = (size_t)builder.builtinCount; k < builder.wordNames.size(); k++) {
    const fL_Word* word = builder.findWord(builder.wordNames[k]);
    bool ruled = false;
    for (const auto& rule : builder.rules)
      ruled = ruled || (rule->predecessor->name == word->name && rule->predecessor->npar == word->npar);
    if (!ruled) candidates.push_back(word);
  }
  auto rule = std::make_unique<fL_Rule>(0, 0);
  if (!candidates.empty()) {
    rule->predecessor = std::make_unique<fL_Word>(*candidates[(size_t)randomIndex((int)candidates.size())], 0, 0);
  } else if (!builder.rules.empty()) {
    const fL_Rule& chosen = *builder.rules[(size_t)randomIndex((int)builder.rules.size())];
    rule->predecessor = std::make_unique<fL_Word>(*chosen.predecessor, 0, 0);
    rule->condition = std::make_unique<fL_MathEvaluation>(rule->predecessor->npar);
    SString infix;
    // The prefix test keeps negations from nesting: a condition c yields 1.0-(c), while one
    // already of that form, like a missing or unconvertible one, leads to a random condition.
    if (!chosen.condition || chosen.condition->RPNToInfix(infix) != 0 || infix.startsWith("1.0-(")) {
      rule->condition->addRandomCondition();
    } else {
      SString negation("1.0-(");
      negation += infix;
      negation += ")";
      rule->condition->convertString(negation);
    }
  } else {
    // With neither defined words nor rules there is no predecessor to take, so a word is defined
    // first.
    mutateWordDefinition(builder);
    return;
  }
  // Drawing from ADD_OTHER + 1 kinds leaves out ADD_BRANCH, so the successor starts with at most
  // one word.
  if (const fL_Word* definition = getAdditionWord(builder, pickAddition(ADD_OTHER + 1)))
    addWord(rule->successor, *definition, rule->successor.size());
  builder.rules.push_back(std::move(rule));
}

void Geno_fL::mutateRuleCondition(fL_Builder& builder) {
  if (builder.rules.empty()) {
    mutateRuleAddition(builder);
    return;
  }
  fL_Rule& rule = *builder.rules[(size_t)randomIndex((int)builder.rules.size())];
  // The condition is made for the predecessor's parameters, as those are the variables it can
  // test.
  if (!rule.condition) rule.condition = std::make_unique<fL_MathEvaluation>(rule.predecessor->npar);
  rule.condition->addRandomCondition();
}

void Geno_fL::mutateChangeWord(fL_Builder& builder) {
  int variables = 0, rule = -1;
  fL_Builder::Sequence& sequence = getRandomSequence(builder, variables, rule);
  if (sequence.empty()) return;
  size_t k = (size_t)randomIndex((int)sequence.size());
  fL_Word& item = *sequence[k];
  if (item.type == fL_Element::TYPE_BRANCH) return;
  const double kinds[2] = {formulaWeight, nameWeight};
  int kind = pickWeightedIndex(kinds, 2);
  // The only stick of the axiom is kept: a word is added instead.
  if (rule < 0 && fL_Builder::countSticks(sequence) == 1) {
    const fL_Word* definition = getAdditionWord(builder, pickAddition(ADD_OTHER + 1));
    int otherVariables = 0, otherRule = -1;
    fL_Builder::Sequence& other = getRandomSequence(builder, otherVariables, otherRule);
    size_t position = (size_t)randomIndex((int)other.size());
    if (definition) addWord(other, *definition, position);
    return;
  }
  if (kind == 1) {
    // A defined word may only take the name of another with the same parameter count, so its
    // formulas still fit by position. A builtin word, or a defined one without such a counterpart,
    // is replaced by a new word at the same place.
    std::vector<const fL_Word*> candidates;
    if (!item.builtin)
      for (size_t w = (size_t)builder.builtinCount; w < builder.wordNames.size(); w++) {
        const fL_Word* word = builder.findWord(builder.wordNames[w]);
        if (word->npar == item.npar && word->name != item.name) candidates.push_back(word);
      }
    if (candidates.empty()) {
      // item refers to the erased word from here on and must not be read again.
      sequence.erase(sequence.begin() + (long)k);
      if (const fL_Word* definition = getAdditionWord(builder, pickAddition(ADD_OTHER + 1)))
        addWord(sequence, *definition, k);
    } else {
      item.name = candidates[(size_t)randomIndex((int)candidates.size())]->name;
    }
    return;
  }
  if (kind != 0 || item.npar == 0) return;
  int i = randomIndex(item.npar);
  if (isBuiltin(item, "N") && isParam(item, i, "d")) {
    SString details = item.getParamText(i);
    Geno_fH::mutateNeuronDetails(details);
    item.setParamText(i, details);
    return;
  }
  if (isBuiltin(item, "C") && isParam(item, i, "attr")) {
    SString attractor = item.getParamText(i);
    if (attractor.len() == 0) {
      // getAdditionWord would offer a builtin word if none were defined, so this check keeps the
      // attractor a defined one.
      if (builder.countDefinedWords() == 0) return;
      fL_Word target(*getAdditionWord(builder, ADD_OTHER), 0, 0);
      if (target.npar > 0) {
        target.createParamValues();
        target.formulas.resize((size_t)target.npar);
        auto formula = std::make_unique<fL_MathEvaluation>(variables);
        formula->mutate(false, false);
        target.formulas[(size_t)randomIndex(target.npar)] = std::move(formula);
      }
      item.setParamText(i, target.toWordString(false));
      return;
    }
    std::unique_ptr<fL_Word> target;
    // The attractor is stored as text, so it is parsed into a word, changed in one parameter and
    // written back. Text that does not parse stays as it was.
    if (builder.createWord(attractor, target, variables, 0, 0) != 0) return;
    if (target->npar > 0) {
      auto& slot = target->formulas[(size_t)randomIndex(target->npar)];
      if (!slot) slot = std::make_unique<fL_MathEvaluation>(variables);
      slot->mutate(false, false);
    }
    item.setParamText(i, target->toWordString(true));
    return;
  }
  // The formula list can be shorter than the parameter list or hold null slots, so the slot is
  // filled before it is mutated.
  if (item.formulas.size() < (size_t)item.npar) item.formulas.resize((size_t)item.npar);
  auto& slot = item.formulas[(size_t)i];
  if (!slot) slot = std::make_unique<fL_MathEvaluation>(variables);
  slot->mutate(false, iterationStep != 1.0);
}

// A step that would leave the range 0 to 100 is taken the other way: with step 1, going up from
// 99.5 gives 98.5 and going down from 0.5 gives 1.5.
void Geno_fL::mutateIterations(fL_Builder& builder) {
  const double maxTime = 100.0;
  double step = iterationStep;
  if (fraction() < 0.5)
    builder.time = builder.time + step > maxTime ? builder.time - step : builder.time + step;
  else
    builder.time = builder.time - step < 0 ? builder.time + step : builder.time - step;
}

// An axiom with exactly one stick keeps it, and only its other words can be drawn. With several
// sticks any word may go, since one deletion takes at most one of them.
void Geno_fL::mutateDeletion(fL_Builder& builder) {
  int variables = 0, rule = -1;
  fL_Builder::Sequence& sequence = getRandomSequence(builder, variables, rule);
  auto remove = [&](size_t k) {
    if (sequence[k]->type == fL_Element::TYPE_BRANCH)
      deleteBranch(sequence, k);
    else
      sequence.erase(sequence.begin() + (long)k);
  };
  if (rule >= 0 || fL_Builder::countSticks(sequence) != 1) {
    if (sequence.empty()) return;
    remove((size_t)randomIndex((int)sequence.size()));
    // Dropping the emptied rule also destroys the vector that sequence refers to, so the method
    // returns right after.
    if (rule >= 0 && sequence.empty()) builder.rules.erase(builder.rules.begin() + rule);
    return;
  }
  if (sequence.size() <= 1) {
    mutateAddition(builder);
    return;
  }
  // skip counts the words other than the stick. In rotX, S, C it is 0 or 1; with 1, rotX uses up
  // the count, S is passed over and C is removed.
  int skip = randomIndex((int)sequence.size() - 1);
  for (size_t k = 0; k < sequence.size(); k++) {
    if (isBuiltin(*sequence[k], "S")) continue;
    if (skip-- == 0) {
      remove(k);
      return;
    }
  }
}
