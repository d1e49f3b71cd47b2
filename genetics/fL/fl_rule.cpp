// genetics/fL/fl_rule.cpp - fL_Rule: reading, writing and applying one rewriting rule.
#include "genetics/fL/fl_rule.h"

#include "genetics/fL/fl_branch.h"
#include "genetics/fL/fl_builder.h"
#include "foundation/log/log.h"
#include "foundation/param/member_offset.h"
#include "foundation/param/param.h"
#include <cmath>
#include <cstring>

namespace {

// Reads a rewriting rule from its text fields, writes it back and applies it to words during
// development. applyRule works from the parsed predecessor, condition and successor, so
// processDefinition must have succeeded or those parts must have been filled in directly. toString
// goes the other way and rebuilds the texts from the parts. A rule without a condition applies to
// each word that matches its predecessor.
constexpr ParamEntry ruleTable[] = {
    {"Rule", 1, 3, "r", nullptr, 0, nullptr, nullptr, nullptr},
    {"pred", 0, 0, "predecessor", "s", MEMBER_OFFSET(fL_Rule, pred), nullptr, nullptr, nullptr},
    {"cond", 0, 0, "parameter condition", "s", MEMBER_OFFSET(fL_Rule, cond), nullptr, nullptr, nullptr},
    {"succ", 0, 0, "successor", "s", MEMBER_OFFSET(fL_Rule, succ), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// The 3 in the first row counts the field rows, so adding a field means raising it too.
static_assert(paramFieldCountMatches(ruleTable));

void logError(const char* method, const char* text, const SString& detail = SString()) {
  SString message(text);
  message += detail;
  logMessage("fL_Rule", method, LOG_ERROR, message.c_str());
}

// The time variable of a word created at `created`, at time t.
double localTime(double created, double t) { return created + 1 == t ? 1.0 : t - std::floor(t); }

}  // namespace

const ParamEntry* fL_Rule::getTable() { return ruleTable; }

fL_Rule::fL_Rule(int begin, int end) : fL_Element(TYPE_RULE) {
  this->begin = begin;
  this->end = end;
}

fL_Rule::~fL_Rule() = default;

// The predecessor has to be resolved first, because its parameter count sets how many variables
// the condition and the successor are read with.
int fL_Rule::processDefinition(fL_Builder& builder) {
  const fL_Word* definition = builder.findWord(pred);
  if (!definition) {
    logError("processDefinition", "Word in Rule condition does not exist");
    return 1;
  }
  predecessor = std::make_unique<fL_Word>(*definition, 0, 0);
  if (predecessor->builtin) {
    logError("processDefinition", "Builtin words cannot be predecessors");
    return 1;
  }
  if (cond.len() > 0) {
    condition = std::make_unique<fL_MathEvaluation>(predecessor->npar);
    if (condition->convertString(cond) != 0) {
      logError("processDefinition", "Parametric condition of rule invalid:  ", cond);
      return 1;
    }
  }
  if (succ.len() == 0) {
    logError("processDefinition", "Successor cannot be empty");
    return 1;
  }
  if (builder.tokenize(succ, successor, predecessor->npar, begin, end) != 0) {
    logError("processDefinition", "Unable to process successor sequence");
    return 1;
  }
  // From here builder.rules owns this object, so it must come from new and the caller must not
  // delete it after a 0. The returns of 1 all come earlier and hand nothing over.
  builder.rules.emplace_back(this);
  return 0;
}

SString fL_Rule::toString() {
  pred = predecessor ? predecessor->name : SString();
  // A condition that cannot be written keeps the text it was read from.
  if (!condition) cond = SString();
  else condition->RPNToInfix(cond);
  succ = SString();
  // true keeps a formula such as $0+1 as text, because its variables get values only when the rule
  // is applied.
  for (auto& item : successor) succ += item->toWordString(true);
  fL_Rule defaults(0, 0);
  Param param(ruleTable, this);
  SString text("r:");
  param.saveSingleLine(text, &defaults, true, false);
  return text;
}

int fL_Rule::applyRule(fL_Builder& builder, fL_Word& w, std::vector<std::unique_ptr<fL_Word>>& out, double t) {
  if (!predecessor || w.type == TYPE_BRANCH || w.name != predecessor->name || w.npar != predecessor->npar) return 1;
  int count = predecessor->npar;
  double values[3] = {0, 0, 0};
  for (int i = 0; i < count && i < 3; i++) {
    // A word created at time 2 sees 0.4 at time 2.4, and 1 rather than 0 at time 3, when it is
    // exactly one step old.
    if (i < (int)w.formulas.size() && w.formulas[(size_t)i]) w.formulas[(size_t)i]->setVariableValue(-1, localTime(w.creationTime, t));
    if (!w.evaluateParam(i, values[i])) values[i] = 0;
  }
  if (condition) {
    for (int i = 0; i < count && i < 3; i++) condition->setVariableValue(i, values[i]);
    double holds = 0;
    // A condition that fails to evaluate counts as one that does not hold.
    if (condition->evaluateRPN(holds) != 0 || holds == 0) return 1;
  }
  double childTime = t == 1 ? 1.0 : t - std::floor(t);
  for (auto& s : successor) {
    if (s->type == TYPE_BRANCH) {
      out.push_back(std::make_unique<fL_Branch>(static_cast<fL_Branch&>(*s).branchKind));
      continue;
    }
    auto n = std::make_unique<fL_Word>(*s, begin, end);
    n->creationTime = t;
    if (n->npar > 0) n->createParamValues();
    n->formulas.resize((size_t)n->npar);
    for (int i = 0; i < n->npar; i++) {
      fL_MathEvaluation* formula = i < (int)s->formulas.size() ? s->formulas[(size_t)i].get() : nullptr;
      if (formula) {
        // The child gets a formula, not a number: the parent's values are fixed in it now, while
        // the time variable is set again when a later rule evaluates it.
        auto bound = std::make_unique<fL_MathEvaluation>(count);
        for (int k = 0; k < count; k++) bound->setVariableValue(k, values[k]);
        bound->setVariableValue(-1, childTime);
        bound->copyPostfixFrom(*formula);
        n->formulas[(size_t)i] = std::move(bound);
        continue;
      }
      if (!s->builtin) continue;
      const char* id = s->getParamId(i);
      SString text = s->getParamText(i);
      if (id && strcmp(id, "d") == 0) {
        n->setParamText(i, text);
      } else if (id && strcmp(id, "attr") == 0 && text.len() > 0) {
        std::unique_ptr<fL_Word> attractor;
        // The attractor is itself a word in text form, so its formulas are read, bound to the
        // parent's values and written out as values: with $0 = 2, $0+1 becomes 3. If it cannot be
        // read, the field keeps its default.
        if (builder.createWord(text, attractor, count, begin, end) == 0) {
          for (auto& f : attractor->formulas)
            if (f)
              for (int k = 0; k < count; k++) f->setVariableValue(k, values[k]);
          n->setParamText(i, attractor->toWordString(false));
        }
      }
    }
    out.push_back(std::move(n));
  }
  return 0;
}
