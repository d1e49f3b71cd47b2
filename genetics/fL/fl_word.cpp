// genetics/fL/fl_word.cpp - fL_Word: word definitions, occurrences, their parameter texts and formulas.
#include "genetics/fL/fl_word.h"

#include "genetics/fL/fl_branch.h"
#include "genetics/fL/fl_builder.h"
#include "foundation/log/log.h"
#include "foundation/param/member_offset.h"
#include "foundation/param/mutable_param.h"
#include "foundation/param/param.h"
#include "foundation/param/param_object.h"
#include <cmath>

namespace {

// Implements words both as definitions, which build a parameter table, and as occurrences, which
// borrow that table and hold texts and formulas of their own. processDefinition adds a
// definition's fields, builds the table and registers the word. An occurrence is then constructed
// from the definition and needs createParamValues before its texts can be set. Formulas are the
// working form of the parameters, and saveEvals copies them back into the texts when a word is
// written.
constexpr ParamEntry wordTable[] = {
    {"Word", 1, 2, "w", nullptr, 0, nullptr, nullptr, nullptr},
    {"name", 0, PARAM_NAMEOPTIONAL, "word name", "s", MEMBER_OFFSET(fL_Word, name), nullptr, nullptr, nullptr},
    {"npar", 0, PARAM_NAMEOPTIONAL, "number of parameters", "d 0 3 0", MEMBER_OFFSET(fL_Word, npar), nullptr,
     nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(wordTable));

}  // namespace

const ParamEntry* fL_Word::getDefinitionTable() { return wordTable; }

fL_Word::fL_Word(bool builtin) : fL_Element(TYPE_WORD), builtin(builtin) {}

fL_Word::fL_Word(int type, bool builtin) : fL_Element(type), builtin(builtin) {}

// ownsTable stays false here, so the destructor leaves the borrowed table alone. The definition
// must therefore outlive the occurrences that use its table.
fL_Word::fL_Word(const fL_Word& definition, int begin, int end)
    : fL_Element(TYPE_WORD),
      name(definition.name),
      npar(definition.npar),
      paramTable(definition.paramTable),
      builtin(definition.builtin) {
  this->begin = begin;
  this->end = end;
}

fL_Word::~fL_Word() {
  formulas.clear();
  // The value object was created on the table, so it has to go before the table is freed.
  if (paramValues) ParamObject::deleteInstance(paramValues);
  if (ownsTable) ParamObject::freeTable(const_cast<ParamEntry*>(paramTable));
}

void fL_Word::addParameter(const char* id, const char* fieldName, const char* help, int flags) {
  if (!properties) properties = std::make_unique<MutableParam>("Word", "Properties", 1);
  properties->addProperty(nullptr, id, "s", fieldName, help, flags);
}

void fL_Word::buildParamTable() {
  if (!properties) return;
  paramTable = ParamObject::buildTable(*properties, true, true, MutableParam::FIXED_ROWS, -1, true, 0, 0, false,
                                       "Word", false);
  ownsTable = paramTable != nullptr;
}

int fL_Word::processDefinition(fL_Builder& builder) {
  if (name.len() == 0) {
    logMessage("fL_Word", "processDefinition", LOG_ERROR, "Axiom name is empty");
    return 1;
  }
  if (builder.findWord(name)) {
    SString message("Word redefinition:  ");
    message += name;
    logMessage("fL_Word", "processDefinition", LOG_ERROR, message.c_str());
    return 1;
  }
  // An npar of 2 gives the fields n0 and n1. With an npar of 0 nothing is added, and the table
  // stays null.
  for (int i = 0; i < npar; i++) {
    SString id("n");
    id += SString::valueOf(i);
    addParameter(id.c_str(), id.c_str(), "", PARAM_NAMEOPTIONAL);
  }
  buildParamTable();
  // The table must be ready by now, because occurrences copy its pointer when they are constructed
  // and do not pick up a later one.
  builder.addWord(this);
  return 0;
}

SString fL_Word::toString() {
  fL_Word defaults;
  Param param(wordTable, this);
  SString text("w:");
  param.saveSingleLine(text, &defaults, true, false);
  return text;
}

void fL_Word::createParamValues() {
  if (paramValues) ParamObject::deleteInstance(paramValues);
  // A word without a table gets no value object; its texts then read as empty, its ids as null,
  // and setParamText does nothing.
  paramValues = paramTable ? ParamObject::createInstance(paramTable) : nullptr;
  if (paramValues) paramValues->getParam().setDefaults();
}

SString fL_Word::getParamText(int i) const {
  return paramValues && i >= 0 && i < paramValues->getSlotCount() ? paramValues->getParam().getString(i) : SString();
}

void fL_Word::setParamText(int i, const SString& text) {
  if (paramValues && i >= 0 && i < paramValues->getSlotCount()) paramValues->getParam().setString(i, text);
}

int fL_Word::findParam(const char* id) const { return paramValues ? paramValues->getParam().findId(id) : -1; }

const char* fL_Word::getParamId(int i) const {
  return paramValues && i >= 0 && i < paramValues->getSlotCount() ? paramValues->getParam().getId(i) : nullptr;
}

bool fL_Word::evaluateParam(int i, double& value) const {
  value = 0;
  if (i < 0 || i >= (int)formulas.size() || !formulas[(size_t)i]) return true;
  if (formulas[(size_t)i]->evaluateRPN(value) == 0) return true;
  // Whatever the failed evaluation left in value is replaced, so callers that ignore the result,
  // such as distance, still work with 0.
  value = 0;
  return false;
}

int fL_Word::saveEvals(bool keepFormulas) {
  for (size_t i = 0; i < formulas.size(); i++) {
    fL_MathEvaluation* formula = formulas[i].get();
    if (!formula) continue;
    double value = 0;
    SString text;
    // The formula is evaluated even when only its infix text is wanted, so one that cannot be
    // computed fails in both modes. Fields before the failing one have already been rewritten by
    // then.
    if (formula->evaluateRPN(value) != 0 || (keepFormulas && formula->RPNToInfix(text) != 0)) {
      logMessage("fL_Word", "saveEvals", LOG_ERROR, "Could not stringify mathematical expression in Word");
      return 1;
    }
    // A value of 0 is written too: an empty text would mean the field's default.
    setParamText((int)i, keepFormulas ? text : SString::valueOf(value));
  }
  return 0;
}

SString fL_Word::toWordString(bool keepFormulas) {
  SString text(name);
  text += '(';
  if (npar > 0 && paramValues) {
    // This changes the word's stored texts, not just the output. After a failure, writing goes on
    // with the old texts of the fields that were not reached.
    saveEvals(keepFormulas);
    ParamObject* defaults = ParamObject::createInstance(paramTable);
    if (defaults) defaults->getParam().setDefaults();
    paramValues->getParam().saveSingleLine(text, defaults, false, false);
    if (defaults) ParamObject::deleteInstance(defaults);
  }
  text += ')';
  return text;
}

double fL_Word::distance(fL_Word& other) {
  if (name != other.name || npar != other.npar) return -1;
  double sum = 0;
  for (int i = 0; i < npar; i++) {
    double a = 0, b = 0;
    evaluateParam(i, a);
    other.evaluateParam(i, b);
    // X(1, 2) and X(4, 6) add up 9 + 16 = 25, which gives a distance of 5.
    sum += (a - b) * (a - b);
  }
  return std::sqrt(sum);
}
