// genetics/f8/geno_conv_f81.cpp - GenoConv_f81, the converter of the f8 L-system of productions to f1.
#include "genetics/f8/geno_conv_f81.h"

#include "genetics/f8/f8_converter_params.h"
#include "genetics/f8/f8_lsystem.h"
#include "genetics/f8/f8_postfix.h"
#include "genetics/f8/f8_reader_internal.h"
#include <algorithm>

namespace {

// Leaves develop() from inside its nested loops; convert() turns it into the empty text.
struct TooLarge {};

// A module without an action gives null in the cast and so does not count.
bool hasProduction(const std::vector<f8_Module>& sequence) {
  return std::any_of(sequence.begin(), sequence.end(),
                     [](const f8_Module& m) { return dynamic_cast<f8_Production*>(m.action) != nullptr; });
}

// Every module but a production passes unchanged to the end of development and
// writes its f1 text there, so once those texts pass maxLength the result is
// too long whatever the remaining steps do: stop before paying for them.
std::vector<f8_Module> develop(std::vector<f8_Module> sequence, int32_t iterations, int maxLength) {
  long work = 0;
  for (int32_t step = 0; step < iterations && hasProduction(sequence); step++) {
    std::vector<f8_Module> next;
    // Starts at 0 in each step, because finished modules pass through again and are counted anew.
    long f1Length = 0;
    for (const f8_Module& module : sequence) {
      if (!module.action) continue;
      // Order matters: expand() stores the arguments in the production, which all its calls share,
      // so modules are taken from left to right.
      std::vector<f8_Module> modules = module.action->expand(module.arguments);
      // The 1 charges the visit itself, so calls that expand to nothing also use up the budget.
      work += 1 + (long)modules.size();
      if (work > GenoConv_f81::kMaxDevelopmentWork ||
          next.size() + modules.size() > (size_t)GenoConv_f81::kMaxSequenceLength)
        throw TooLarge();
      for (f8_Module& m : modules) {
        if (m.action && !dynamic_cast<f8_Production*>(m.action)) f1Length += m.action->f1Text(m.arguments).len();
        next.push_back(std::move(m));
      }
      if (f1Length > maxLength) throw TooLarge();
    }
    sequence = std::move(next);
  }
  return sequence;
}

}  // namespace

GenoConv_f81::GenoConv_f81() {
  name = "(Old) generative encoding";
  inFormat = "8";
  outFormat = "1";
  mapSupport = 0;
  f8_ConverterParams::addUser();
}

// Pairs with addUser() in the constructor; a copied converter would upset the balance.
GenoConv_f81::~GenoConv_f81() { f8_ConverterParams::removeUser(); }

SString GenoConv_f81::convert(const SString& genes, MultiMap* /*map*/, bool /*checkpoints*/) {
  if (genes.len() == 0 || !checkSyntax(genes)) return SString();
  std::unique_ptr<f8_LSystem> lsystem = buildLSystem(genes);
  if (!lsystem || lsystem->startProductionName.len() == 0) return SString();
  f8_Production* start = lsystem->findProduction(lsystem->startProductionName);
  if (!start) return SString();
  // With n beginning arguments, their names must lie at positions 1 to n of the start production,
  // position p going to slot p - 1. With two of them, a name found at position 3 fails.
  std::vector<double> arguments(lsystem->beginArguments.size(), 0.0);
  for (const auto& entry : lsystem->beginArguments) {
    int position = start->parameters.indexOf(SString(entry.first.c_str()));
    if (position < 1 || position > (int)arguments.size()) return SString();
    arguments[position - 1] = entry.second;
  }
  int maxLength = f8_ConverterParams::currentMaxLength();
  try {
    std::vector<f8_Module> sequence = develop({f8_Module{start, arguments}}, lsystem->iterations, maxLength);
    SString f1;
    for (const f8_Module& module : sequence) {
      if (!module.action) continue;
      f1 += module.action->f1Text(module.arguments);
      if (f1.len() > maxLength) return SString();
    }
    return f1;
  } catch (const TooLarge&) {
  } catch (const f8_BadConversion&) {
  } catch (const f8_ParseExpressionException&) {
  }
  // The three empty catch blocks end here too, so a developed sequence that fails never returns
  // partial text.
  return SString();
}

std::unique_ptr<f8_LSystem> GenoConv_f81::buildLSystem(const SString& text) {
  auto lsystem = std::make_unique<f8_LSystem>();
  // Names go in before parsing so that a call can refer to a production defined on a later line.
  for (const SString& name : collectProductionNames(text)) lsystem->addProduction(name);
  // A failed parse may leave the system half filled; it is freed here along with its pointer.
  if (!parseText(text, lsystem.get())) return nullptr;
  for (auto& entry : lsystem->productions)
    for (f8_Subproduction& sub : entry.second->subproductions)
      sub.commands.erase(std::remove_if(sub.commands.begin(), sub.commands.end(),
                                        [](const f8_Command& command) { return command.action == nullptr; }),
                         sub.commands.end());
  return lsystem;
}

bool GenoConv_f81::parseText(const SString& text, f8_LSystem* target) { return readF8Text(text, target); }

// Lines beginning with 'P' are ignored up to and including the first without '(', the start line.
// A name defined twice is listed twice.
std::vector<SString> GenoConv_f81::collectProductionNames(const SString& text) {
  std::vector<SString> names;
  bool afterStart = false;
  int pos = 0;
  SString line;
  while (text.getNextToken(pos, line, '\n')) {
    if (!line.startsWith("P")) continue;
    int paren = line.indexOf('(');
    if (!afterStart) {
      afterStart = paren < 0;
      continue;
    }
    if (paren >= 0) names.push_back(line.substr(0, paren));
  }
  return names;
}

// Newlines stay, so the division into lines survives.
SString removeBlanks(const SString& text) {
  SString result;
  for (const char* p = text.c_str(); p < text.c_str() + text.len(); p++)
    if (*p != ' ' && *p != '\t') result += *p;
  return result;
}
