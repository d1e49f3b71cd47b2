// genetics/f8/f8_action.h - f8_Action, a command of an f8 L-system, and f8_Module, one element of a developing sequence.
//
// The four kinds: f8_Production (a rule, rewritten in each development step),
// f8_PrimitiveProduction (an f1 letter), f8_ParamProduction (writes a parameter's
// value) and f8_NeuronProduction (a neuron definition written verbatim). The
// f8_LSystem owns every f8_Action; commands and modules only point to them.
#pragma once

#include "foundation/text/sstring.h"
#include <vector>

class f8_Action;

struct f8_Module {
  f8_Action* action = nullptr;  // null: dropped in the next step
  std::vector<double> arguments;
};

class f8_Action {
 public:
  f8_Action(const SString& name, bool bare) : name(name), bare(bare) {}
  virtual ~f8_Action() = default;
  f8_Action(const f8_Action&) = delete;
  f8_Action& operator=(const f8_Action&) = delete;

  // The command's contribution to the f1 text.
  virtual SString f1Text(const std::vector<double>& arguments) const = 0;
  // The modules that replace the command in one development step.
  virtual std::vector<f8_Module> expand(const std::vector<double>& arguments) = 0;
  // The command as written in f8 (without arguments).
  virtual SString f8Name() const = 0;

  SString name;  // identifies the object: the production name, "_primitive production 'X'", ...
  bool bare;     // written without an argument list
};

// The three kinds that pass unchanged from step to step.
class f8_PassingAction : public f8_Action {
 public:
  using f8_Action::f8_Action;
  std::vector<f8_Module> expand(const std::vector<double>& arguments) override {
    return {f8_Module{this, arguments}};
  }
};
