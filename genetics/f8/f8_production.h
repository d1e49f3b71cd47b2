// genetics/f8/f8_production.h - f8_Production, a rule of an f8 L-system, with its subproductions, conditions and commands.
//
// One development step of a call stores the call's values in the parameters
// (extra values ignored, missing ones keep what the last expansion stored),
// then every subproduction whose conditions all hold contributes its commands
// in order; subproductions do not exclude each other. Parameter values live in
// the f8_Production, so they persist from call to call during one development.
#pragma once

#include "genetics/f8/f8_action.h"
#include "genetics/f8/f8_param_list.h"
#include <vector>

// Relation codes, in the order of the f8 text's relations.
enum f8_Relation : int32_t {
  F8_GREATER = 0,        // ">"
  F8_GREATER_EQUAL = 1,  // ">="
  F8_LESS = 2,           // "<"
  F8_LESS_EQUAL = 3,     // "<="
  F8_EQUAL = 4,          // "=="
  F8_NOT_EQUAL = 5,      // "!="
};

struct f8_Condition {
  int32_t relation = F8_GREATER;
  SString paramName;
  double value = 0;

  // The relation's text (">", ">=", ...).
  const char* relationText() const;
  // Whether the relation holds between the parameter's value and value; a
  // value that is not a number violates only "==".
  bool holds(double paramValue) const;
};

struct f8_Command {
  f8_Action* action = nullptr;        // owned by the L-system; null for a call of an undefined production
  std::vector<SString> arguments;  // postfix texts; a parameter command's is the bare name
};

struct f8_Subproduction {
  std::vector<f8_Condition> conditions;  // all must hold
  std::vector<f8_Command> commands;
};

class f8_Production : public f8_Action {
 public:
  explicit f8_Production(const SString& name) : f8_Action(name, false) {}

  SString f1Text(const std::vector<double>&) const override { return SString(); }
  // Throws f8_BadConversion or f8_ParseExpressionException when an argument
  // cannot be evaluated (f8_postfix.h).
  std::vector<f8_Module> expand(const std::vector<double>& arguments) override;
  SString f8Name() const override { return name; }

  // The value of one postfix argument with the parameters' current values in
  // place of their names.
  double evaluateArgument(const SString& postfix);

  f8_ParamList parameters;
  std::vector<f8_Subproduction> subproductions;
};
