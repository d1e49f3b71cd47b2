// genetics/f8/f8_neuron_production.h - f8_NeuronProduction, a neuron definition written verbatim into the f1 text.
#pragma once

#include "genetics/f8/f8_action.h"

class f8_NeuronProduction : public f8_PassingAction {
 public:
  // text: the whole definition, both backslashes included.
  explicit f8_NeuronProduction(const SString& text)
      : f8_PassingAction(SString("_neuron production") + text, true), text(text) {}

  SString f1Text(const std::vector<double>&) const override { return text; }
  SString f8Name() const override { return text; }

  SString text;
};
