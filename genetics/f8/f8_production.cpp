// genetics/f8/f8_production.cpp - f8_Production, a rule of an f8 L-system, with its subproductions, conditions and commands.
#include "genetics/f8/f8_production.h"

#include "genetics/f8/f8_postfix.h"

const char* f8_Condition::relationText() const {
  switch (relation) {
    case F8_GREATER: return ">";
    case F8_GREATER_EQUAL: return ">=";
    case F8_LESS: return "<";
    case F8_LESS_EQUAL: return "<=";
    case F8_EQUAL: return "==";
    default: return "!=";
  }
}

bool f8_Condition::holds(double paramValue) const {
  // Tested as "the opposite does not hold", so NaN fails only "==".
  switch (relation) {
    case F8_GREATER: return !(paramValue <= value);
    case F8_GREATER_EQUAL: return !(paramValue < value);
    case F8_LESS: return !(paramValue >= value);
    case F8_LESS_EQUAL: return !(paramValue > value);
    case F8_EQUAL: return !(paramValue != value);
    default: return !(paramValue == value);
  }
}

double f8_Production::evaluateArgument(const SString& postfix) {
  // Names become their values as text, so a value that does not read back as
  // a number (an infinite one) fails as any other non-number.
  SString substituted;
  int pos = 0;
  SString token;
  while (postfix.getNextToken(pos, token, ';')) {
    if (token.c_str()[0] == 'n')
      substituted += SString::valueOf(parameters.valueOf(token));
    else
      substituted += token;
    substituted += ';';
  }
  return evaluatePostfix(substituted);
}

std::vector<f8_Module> f8_Production::expand(const std::vector<double>& arguments) {
  for (int i = 0; i < (int)arguments.size() && i < parameters.size(); i++)
    parameters.setValue(parameters.nameAt(i + 1), arguments[i]);
  std::vector<f8_Module> modules;
  for (const f8_Subproduction& sub : subproductions) {
    bool hold = true;
    for (const f8_Condition& condition : sub.conditions)
      if (!condition.holds(parameters.valueOf(condition.paramName))) {
        hold = false;
        break;
      }
    if (!hold) continue;
    for (const f8_Command& command : sub.commands) {
      f8_Module module{command.action, {}};
      module.arguments.reserve(command.arguments.size());
      for (const SString& argument : command.arguments) module.arguments.push_back(evaluateArgument(argument));
      modules.push_back(std::move(module));
    }
  }
  return modules;
}
