// genetics/f8/f8_param_production.h - f8_ParamProduction, a command that writes a parameter's value into the f1 text.
#pragma once

#include "genetics/f8/f8_action.h"

class f8_ParamProduction : public f8_PassingAction {
 public:
  explicit f8_ParamProduction(const SString& paramName)
      : f8_PassingAction(SString("_param production") + paramName, true), paramName(paramName) {}

  // The first argument, or the empty text without one.
  SString f1Text(const std::vector<double>& arguments) const override {
    return arguments.empty() ? SString() : SString::valueOf(arguments[0]);
  }
  SString f8Name() const override { return paramName; }

  SString paramName;
};
