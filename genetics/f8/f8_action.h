// genetics/f8/f8_action.h - Action, a command of an f8 L-system, and F8Module, one element of a developing sequence.
//
// The four kinds: Production (a rule, rewritten in each development step),
// PrimitiveProduction (an f1 letter), ParamProduction (writes a parameter's
// value) and NeuronProduction (a neuron definition written verbatim). The
// F8LSystem owns every Action; commands and modules only point to them.
#pragma once

#include "foundation/text/sstring.h"
#include <vector>

class Action;

struct F8Module {
  Action* action = nullptr;  // null: dropped in the next step
  std::vector<double> arguments;
};

class Action {
 public:
  Action(const SString& name, bool bare) : name(name), bare(bare) {}
  virtual ~Action() = default;
  Action(const Action&) = delete;
  Action& operator=(const Action&) = delete;

  // The command's contribution to the f1 text.
  virtual SString f1Text(const std::vector<double>& arguments) const = 0;
  // The modules that replace the command in one development step.
  virtual std::vector<F8Module> expand(const std::vector<double>& arguments) = 0;
  // The command as written in f8 (without arguments).
  virtual SString f8Name() const = 0;

  SString name;  // identifies the object: the production name, "_primitive production 'X'", ...
  bool bare;     // written without an argument list
};

// The three kinds that pass unchanged from step to step.
class PassingAction : public Action {
 public:
  using Action::Action;
  std::vector<F8Module> expand(const std::vector<double>& arguments) override {
    return {F8Module{this, arguments}};
  }
};
