// genetics/f8/f8_lsystem.cpp - f8_LSystem, one f8 genotype read into productions and commands, and its writer.
#include "genetics/f8/f8_lsystem.h"

#include "genetics/f8/f8_postfix.h"
#include <algorithm>
#include <set>

// Keeps the commands and productions of one f8 genotype and writes them back as text. The lookups
// create a primitive or parameter command on first use and hand out raw pointers, while the maps
// keep ownership, so a command's action stays valid only as long as its entry does. toText prunes
// through removeEmpty before it writes, so writing also changes the L-system. The constructor
// registers its letters up front, which makes them available to collectActions even when the
// genotype uses none of them.
f8_LSystem::f8_LSystem() {
  for (const char* p = "X[]^RrLlCcFfMmIiQq"; *p; p++) getPrimitiveProduction(*p);
}

f8_PrimitiveProduction* f8_LSystem::getPrimitiveProduction(char letter) {
  // operator[] enters an empty slot for a new letter, and the reference lets the next line fill it
  // in place. A second call with the same letter finds the slot filled and returns the same
  // object.
  std::unique_ptr<f8_PrimitiveProduction>& slot = primitiveProductions[letter];
  if (!slot) slot = std::make_unique<f8_PrimitiveProduction>(letter);
  return slot.get();
}

f8_ParamProduction* f8_LSystem::getParamProduction(const SString& paramName) {
  std::unique_ptr<f8_ParamProduction>& slot = paramProductions[paramName.c_str()];
  if (!slot) slot = std::make_unique<f8_ParamProduction>(paramName);
  return slot.get();
}

f8_Production* f8_LSystem::findProduction(const SString& name) const {
  auto found = productions.find(name.c_str());
  return found == productions.end() ? nullptr : found->second.get();
}

f8_Production* f8_LSystem::addProduction(const SString& name) {
  std::unique_ptr<f8_Production>& slot = productions[name.c_str()];
  // The assignment destroys an earlier production of this name. Commands that called it are not
  // redirected, so they must be replaced or removed before anything reads their action.
  slot = std::make_unique<f8_Production>(name);
  return slot.get();
}

f8_NeuronProduction* f8_LSystem::addNeuronProduction(const SString& text) {
  neuronProductions.push_back(std::make_unique<f8_NeuronProduction>(text));
  return neuronProductions.back().get();
}

std::vector<f8_Action*> f8_LSystem::collectActions(bool withProductions, bool primitives, bool params,
                                               bool neurons) const {
  std::vector<f8_Action*> actions;
  if (withProductions)
    for (const auto& entry : productions) actions.push_back(entry.second.get());
  if (primitives)
    for (const auto& entry : primitiveProductions) actions.push_back(entry.second.get());
  if (params)
    for (const auto& entry : paramProductions) actions.push_back(entry.second.get());
  if (neurons)
    for (const auto& neuron : neuronProductions) actions.push_back(neuron.get());
  return actions;
}

void f8_LSystem::removeEmpty() {
  for (auto& entry : productions) {
    // Subproductions go first, because a production counts as empty only after its commandless
    // ones are gone.
    std::vector<f8_Subproduction>& subs = entry.second->subproductions;
    subs.erase(std::remove_if(subs.begin(), subs.end(),
                              [](const f8_Subproduction& sub) { return sub.commands.empty(); }),
               subs.end());
  }
  // Names are gathered before any production is erased. The calls have to be removed while their
  // action still exists, since the test below reads command.action->name.
  std::set<std::string> emptyNames;
  for (const auto& entry : productions)
    if (entry.second->subproductions.empty() && entry.second->name != startProductionName)
      emptyNames.insert(entry.second->name.c_str());
  if (emptyNames.empty()) return;
  for (auto& entry : productions)
    for (f8_Subproduction& sub : entry.second->subproductions)
      sub.commands.erase(std::remove_if(sub.commands.begin(), sub.commands.end(),
                                        [&](const f8_Command& command) {
                                          return command.action && emptyNames.count(command.action->name.c_str());
                                        }),
                         sub.commands.end());
  for (const std::string& name : emptyNames) productions.erase(name);
}

SString f8_LSystem::toText() {
  removeEmpty();
  SString text = SString::valueOf((int)iterations);
  text += "\n";
  for (const auto& entry : beginArguments) {
    text += entry.first.c_str();
    text += "=";
    text += SString::valueOf(entry.second);
    text += "\n";
  }
  text += "---\n";
  text += startProductionName;
  text += "\n";
  for (const auto& entry : productions) {
    const f8_Production& production = *entry.second;
    text += production.name;
    text += "(";
    for (int i = 1; i <= production.parameters.size(); i++) {
      if (i > 1) text += ",";
      text += production.parameters.nameAt(i);
    }
    text += "):";
    for (size_t s = 0; s < production.subproductions.size(); s++) {
      const f8_Subproduction& sub = production.subproductions[s];
      if (s > 0) text += ":";
      for (size_t c = 0; c < sub.conditions.size(); c++) {
        if (c > 0) text += ",";
        text += sub.conditions[c].paramName;
        text += sub.conditions[c].relationText();
        text += SString::valueOf(sub.conditions[c].value);
      }
      if (!sub.conditions.empty()) text += "|";
      for (const f8_Command& command : sub.commands) {
        // A command without an action writes nothing, not even parentheses.
        if (!command.action) continue;
        text += command.action->f8Name();
        // Bare actions end at their name. The others get parentheses even without arguments.
        if (command.action->bare) continue;
        text += "(";
        for (size_t a = 0; a < command.arguments.size(); a++) {
          if (a > 0) text += ",";
          // Arguments are stored in postfix form, so "n1;3;+;" is written as n1+3.
          text += postfixToInfix(command.arguments[a]);
        }
        text += ")";
      }
    }
    text += "\n";
  }
  return text;
}
