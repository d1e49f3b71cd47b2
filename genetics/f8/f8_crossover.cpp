// genetics/f8/f8_crossover.cpp - Geno_f8::crossOver, rule lists of the second parent transplanted into the first.
#include "genetics/f8/f8_lsystem.h"
#include "genetics/f8/geno_f8.h"

#include <algorithm>

namespace {

// Points every condition, call and parameter command of a production at
// something its own L-system holds; a rule left without commands writes X.
void repairProduction(f8_LSystem& lsystem, f8_Production& production) {
  const f8_ParamList& params = production.parameters;
  auto randomName = [&] { return params.nameAt(Geno_f8::randomIndex(params.size()) + 1); };
  for (f8_Subproduction& sub : production.subproductions) {
    if (params.size() == 0) sub.conditions.clear();
    for (f8_Condition& condition : sub.conditions)
      if (!params.has(condition.paramName)) condition.paramName = randomName();
    std::vector<f8_Command> commands;
    for (f8_Command& command : sub.commands) {
      if (command.action && command.action->name.startsWith("P")) {
        command.action = lsystem.findProduction(command.action->name);
        if (!command.action) continue;
      } else if (auto* param = dynamic_cast<f8_ParamProduction*>(command.action)) {
        if (params.size() == 0) continue;
        command.action = lsystem.getParamProduction(params.has(param->paramName) ? param->paramName : randomName());
      }
      commands.push_back(std::move(command));
    }
    sub.commands = std::move(commands);
    if (sub.commands.empty()) sub.commands.push_back(f8_Command{lsystem.getPrimitiveProduction('X'), {}});
  }
}

}  // namespace

int Geno_f8::crossOver(char*& g1, char*& g2, float& chg1, float& chg2) {
  std::unique_ptr<f8_LSystem> a = GenoConv_f81::buildLSystem(g1);
  std::unique_ptr<f8_LSystem> b = a ? GenoConv_f81::buildLSystem(g2) : nullptr;
  if (!a || !b) {
    chg1 = chg2 = 0;
    return GENOPER_OPFAIL;
  }
  // Every production of the second parent is offered; the positions are
  // drawn out one by one, which keeps the draws that follow in step.
  for (int left = (int)b->productions.size(); left > 0; left--) randomIndex(left);
  int limit = randomIndex(std::min((int)a->productions.size() / 4, (int)b->productions.size())) + 1;
  int transplanted = 0;
  for (const auto& donor : b->productions) {
    if (transplanted >= limit) break;
    f8_Production* receiver = a->findProduction(donor.second->name);
    if (!receiver) continue;
    receiver->subproductions = donor.second->subproductions;
    transplanted++;
  }
  for (auto& entry : a->productions) repairProduction(*a, *entry.second);
  // Copied primitive and neuron commands still point into b: write before it goes.
  replaceText(g1, a->toText().c_str());
  chg1 = 0.5f;
  chg2 = 0;
  return GENOPER_OK;
}
