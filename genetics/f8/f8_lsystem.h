// genetics/f8/f8_lsystem.h - f8_LSystem, one f8 genotype read into productions and commands, and its writer.
//
// The L-system owns every f8_Action in it. Primitive and parameter commands are
// shared (one object per letter or parameter name); every neuron definition
// has its own object. Maps are ordered byte-wise by name, which is the order
// of the written text (P10 before P2).
#pragma once

#include "genetics/f8/f8_neuron_production.h"
#include "genetics/f8/f8_param_production.h"
#include "genetics/f8/f8_primitive_production.h"
#include "genetics/f8/f8_production.h"
#include <map>
#include <memory>
#include <string>
#include <vector>

class f8_LSystem {
 public:
  // The primitive commands of "X[]^RrLlCcFfMmIiQq"; everything else empty.
  f8_LSystem();
  f8_LSystem(const f8_LSystem&) = delete;
  f8_LSystem& operator=(const f8_LSystem&) = delete;

  // Created and registered when absent.
  f8_PrimitiveProduction* getPrimitiveProduction(char letter);
  f8_ParamProduction* getParamProduction(const SString& paramName);
  // Null when absent.
  f8_Production* findProduction(const SString& name) const;
  // Replaces (and destroys) a production of the same name.
  f8_Production* addProduction(const SString& name);
  f8_NeuronProduction* addNeuronProduction(const SString& text);

  // Productions by name, primitives by letter, parameter commands by name,
  // neurons by creation, each group when asked for.
  std::vector<f8_Action*> collectActions(bool productions, bool primitives, bool params, bool neurons) const;

  // One pass: drops subproductions without commands, then the productions
  // (but the start) left without subproductions and every command calling
  // them. Commands removed here can leave further empty subproductions.
  void removeEmpty();
  // removeEmpty, then the f8 text.
  SString toText();

  int32_t iterations = 0;
  std::map<std::string, double> beginArguments;
  std::map<std::string, std::unique_ptr<f8_Production>> productions;
  std::vector<std::unique_ptr<f8_NeuronProduction>> neuronProductions;
  SString startProductionName;
  std::map<char, std::unique_ptr<f8_PrimitiveProduction>> primitiveProductions;
  std::map<std::string, std::unique_ptr<f8_ParamProduction>> paramProductions;
};
