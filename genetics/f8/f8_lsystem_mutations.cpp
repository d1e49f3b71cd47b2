// genetics/f8/f8_lsystem_mutations.cpp - the f8 mutation kinds that change the parsed L-system and write it back.
#include "genetics/f8/f8_lsystem.h"
#include "genetics/f8/geno_f8.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace {

// Applies mutations to the parsed L-system rather than to the raw text. Most go through
// editLSystem, which parses, lets a lambda edit and writes the result; deleteProduction carries
// out the same steps itself. The change reported in chg is usually an estimated number of changed
// characters divided by the length of the input text, which share computes. A value of -1 means
// the mutation could not be applied, and several mutations report 0 when they find nothing to
// change. The lambdas hold raw pointers into the L-system, so they measure names and lengths
// before they erase.
float share(double changed, const SString& text) { return (float)(changed / text.len()); }

// Every command whose action has the production's name, in production order.
void forEachCall(f8_LSystem& lsystem, const SString& name, const std::function<void(f8_Production&, f8_Command&)>& visit) {
  // The visitor may edit the command's arguments, but must not add or remove commands or
  // productions, since these loops hold iterators into the containers.
  for (auto& entry : lsystem.productions)
    for (f8_Subproduction& sub : entry.second->subproductions)
      for (f8_Command& command : sub.commands)
        if (command.action && command.action->name == name) visit(*entry.second, command);
}

// The callers draw an index from the result, so they test it for empty first. Each listed
// production has at least one parameter, which lets them draw a parameter as well.
std::vector<f8_Production*> productionsWithParameters(const f8_LSystem& lsystem) {
  std::vector<f8_Production*> found;
  for (const auto& entry : lsystem.productions)
    if (entry.second->parameters.size() > 0) found.push_back(entry.second.get());
  return found;
}

// The pointers lead into the productions' own vectors and hold only until a subproduction is added
// or removed.
std::vector<f8_Subproduction*> subproductionsWithConditions(f8_LSystem& lsystem) {
  std::vector<f8_Subproduction*> found;
  for (auto& entry : lsystem.productions)
    for (f8_Subproduction& sub : entry.second->subproductions)
      if (!sub.conditions.empty()) found.push_back(&sub);
  return found;
}

f8_Production* productionAt(const f8_LSystem& lsystem, int index) {
  // index must lie between 0 and the number of productions minus 1. The map has no random access,
  // so this walks from the first name.
  return std::next(lsystem.productions.begin(), index)->second.get();
}

// Builds the L-system, lets change edit it and writes it back. change returns
// false when the kind cannot be applied: the input comes back, change -1.
SString editLSystem(const SString& text, float& chg, const std::function<bool(f8_LSystem&)>& change) {
  std::unique_ptr<f8_LSystem> lsystem = GenoConv_f81::buildLSystem(text);
  // A refusing change discards its edits together with the L-system, and -1 overwrites whatever
  // the lambda had put in chg.
  if (!lsystem || !change(*lsystem)) {
    chg = -1;
    return text;
  }
  // The text is rewritten even when the lambda returned true without an edit, so pruning and
  // layout can still make it differ from the input.
  return lsystem->toText();
}

}  // namespace

SString Geno_f8::changeArgument(const SString& text, float& chg) {
  return editLSystem(text, chg, [&](f8_LSystem& lsystem) {
    chg = 0;
    std::vector<f8_Production*> candidates = productionsWithParameters(lsystem);
    if (candidates.empty()) return true;
    f8_Production* p = candidates[randomIndex((int)candidates.size())];
    size_t e = (size_t)randomIndex(p->parameters.size());
    f8_Production* caller = nullptr;
    f8_Command* call = nullptr;
    forEachCall(lsystem, p->name, [&](f8_Production& owner, f8_Command& command) {
      // The first call long enough is kept: with e = 2 it needs at least three arguments.
      // forEachCall cannot stop early, so the test on call skips the later ones.
      if (!call && command.arguments.size() > e) {
        caller = &owner;
        call = &command;
      }
    });
    if (call) {
      int pieces = 0;
      SString piece;
      for (int pos = 0; text.getNextToken(pos, piece, ',');) pieces++;
      // Draw 0 selects plus below and any other draw minus, so a text without commas, being one
      // piece, leads to plus.
      int s = randomIndex(pieces);
      SString operand;
      // The operand has to be a parameter of the calling production, because arguments are
      // evaluated with the caller's values. Without one, or on draw 0, it is a constant from 1 to
      // 5.
      if (randomIndex(2) != 0 && caller->parameters.size() > 0)
        operand = caller->parameters.nameAt(randomIndex(caller->parameters.size()) + 1);
      else
        operand = SString::valueOf(randomIndex(5) + 1);
      SString& argument = call->arguments[e];
      // In postfix form the operand and operator simply follow the old expression: "n1;" with
      // operand 3 and plus becomes "n1;3;+;".
      argument += operand;
      argument += s != 0 ? ";-;" : ";+;";
    }
    chg = share(2, text);
    return true;
  });
}

SString Geno_f8::deleteCommand(const SString& text, float& chg) {
  return editLSystem(text, chg, [&](f8_LSystem& lsystem) {
    int count = (int)lsystem.productions.size();
    if (count == 0) return false;
    chg = 0;
    int position = 0;
    // The draw is below count, so the loop ends at the latest at i = count - 1 and position stays
    // a valid index. With three productions, draw 0 at once gives position 0; draws 2 and 2 pass i
    // = 0 and i = 1, and the third stops at position 1.
    for (int i = 0;; i++) {
      if (randomIndex(count) <= i) break;
      if (i > 0) position++;
    }
    f8_Production* p = productionAt(lsystem, position);
    if (p->subproductions.empty()) return true;
    f8_Subproduction& sub = p->subproductions[randomIndex((int)p->subproductions.size())];
    if (sub.commands.empty()) return true;
    int c = randomIndex((int)sub.commands.size());
    if (!sub.commands[c].action) return true;
    // Measured before the erase, after which index c would name the next command or none.
    chg = share(sub.commands[c].action->f8Name().len(), text);
    sub.commands.erase(sub.commands.begin() + c);
    return true;
  });
}

SString Geno_f8::insertCommands(const SString& text, float& chg) {
  return editLSystem(text, chg, [&](f8_LSystem& lsystem) {
    int count = (int)lsystem.productions.size();
    if (count == 0) return false;
    std::vector<f8_Action*> candidates = lsystem.collectActions(true, true, false, false);
    f8_Production* p = productionAt(lsystem, randomIndex(count));
    if (p->subproductions.empty() || candidates.empty()) return false;
    f8_Subproduction& sub = p->subproductions[randomIndex((int)p->subproductions.size())];
    f8_Action* action = candidates[randomIndex((int)candidates.size())];
    int counter = action->f8Name().len();
    f8_Command command{action, {}};
    // The cast relies on this test. Primitive commands are bare and never reach it, so what is
    // left among the candidates is a production.
    if (!action->bare && action->name.startsWith("P")) {
      const f8_ParamList& params = static_cast<f8_Production*>(action)->parameters;
      counter += 2;
      for (int i = 0; i < params.size(); i++) {
        // One argument is made for each parameter of the called production. With two parameters
        // the draw is 0 to 2: 0 gives the constant "0;", while 1 and 2 lead to a second draw that
        // picks a parameter name.
        if (randomIndex(params.size() + 1) == 0) {
          command.arguments.push_back("0;");
          counter += 1;
        } else {
          SString name = params.nameAt(randomIndex(params.size()) + 1);
          counter += name.len();
          name += ';';
          command.arguments.push_back(name);
        }
      }
    }
    sub.commands.push_back(std::move(command));
    chg = share(counter, text);
    return true;
  });
}

SString Geno_f8::encapsulateCommands(const SString& text, float& chg) {
  return editLSystem(text, chg, [&](f8_LSystem& lsystem) {
    int count = (int)lsystem.productions.size();
    if (count == 0) return false;
    f8_Production* p = productionAt(lsystem, randomIndex(count));
    // The new production stays outside the map until nothing can fail any more, so the early
    // returns simply destroy it. It gets the same parameter names as p, so that the expressions in
    // the moved commands still find them.
    auto moved = std::make_unique<f8_Production>(SString());
    for (int i = 1; i <= p->parameters.size(); i++) moved->parameters.add(p->parameters.nameAt(i), -1, 0);
    moved->subproductions.emplace_back();
    if (p->subproductions.empty()) return false;
    f8_Subproduction& sub = p->subproductions[randomIndex((int)p->subproductions.size())];
    if (sub.commands.empty()) return false;
    // The lowest free name; without one the run stays (taking a used name would
    // leave its calls pointing at a destroyed production).
    SString name;
    for (int i = 0; i < 100000 && name.len() == 0; i++) {
      SString candidate = SString("P") + SString::valueOf(i);
      if (!lsystem.findProduction(candidate)) name = candidate;
    }
    if (name.len() == 0) return false;
    int k = randomIndex((int)sub.commands.size());
    std::vector<f8_Command> commands(sub.commands.begin(), sub.commands.begin() + k);
    int idx = k, counter = 0;
    for (;;) {
      int m = randomIndex(4);
      // Stops the run at random or at the end of the subproduction. With k = 3 and enough
      // commands, 3 and 4 are moved whatever the draw, draw 0 stops at idx 5, and at idx 8 every
      // draw from 0 to 3 stops. So two to five commands move.
      if (k + m + 1 < idx || idx >= (int)sub.commands.size()) break;
      const f8_Command& command = sub.commands[idx];
      moved->subproductions[0].commands.push_back(command);
      if (command.action) counter += command.action->f8Name().len();
      idx++;
    }
    f8_Command call{moved.get(), {}};
    // Each parameter is passed on under its own name and position, which gives the moved commands
    // the values they had in p.
    for (int i = 1; i <= p->parameters.size(); i++) call.arguments.push_back(p->parameters.nameAt(i));
    commands.push_back(std::move(call));
    // The rest of the subproduction follows the new call, so the order of execution is kept.
    // Commands without an action are dropped here.
    for (int i = idx; i < (int)sub.commands.size(); i++)
      if (sub.commands[i].action) commands.push_back(sub.commands[i]);
    sub.commands = std::move(commands);
    moved->name = name;
    // Moving the pointer leaves the object where it is, so the action stored in the new call
    // remains valid. The name must be set by now, because toText writes the call through it.
    lsystem.productions[name.c_str()] = std::move(moved);
    chg = share(counter, text);
    return true;
  });
}

int32_t Geno_f8::otherRelation(int32_t relation) {
  int32_t sequence[] = {F8_GREATER, F8_GREATER_EQUAL, F8_EQUAL, F8_NOT_EQUAL, F8_LESS_EQUAL, F8_LESS};
  for (int32_t& r : sequence)
    if (r == relation) {
      // The slot of the current relation is overwritten with F8_LESS, and the draw below covers
      // the first five slots only. For F8_EQUAL these become >, >=, <, != and <=, so == cannot
      // come back. For F8_LESS the last slot is the one overwritten, and the first five already
      // hold the others.
      r = F8_LESS;
      break;
    }
  return sequence[randomIndex(5)];
}

SString Geno_f8::changeConditionSign(const SString& text, float& chg) {
  return editLSystem(text, chg, [&](f8_LSystem& lsystem) {
    chg = 0;
    std::vector<f8_Subproduction*> subs = subproductionsWithConditions(lsystem);
    if (subs.empty()) return true;
    f8_Subproduction* sub = subs[randomIndex((int)subs.size())];
    f8_Condition& condition = sub->conditions[randomIndex((int)sub->conditions.size())];
    condition.relation = otherRelation(condition.relation);
    chg = share(2, text);
    return true;
  });
}

SString Geno_f8::addParameter(const SString& text, float& chg) {
  return editLSystem(text, chg, [&](f8_LSystem& lsystem) {
    int count = (int)lsystem.productions.size();
    if (count == 0) return false;
    f8_Production* p = productionAt(lsystem, randomIndex(count));
    SString name;
    int counter = 0;
    for (int i = 0; i < 10000; i++) {
      // Takes the lowest free name in this production: with n0 and n2 present it is n1. The
      // leading 'n' matters, because evaluateArgument recognises a parameter by that letter.
      name = SString("n") + SString::valueOf(i);
      if (!p->parameters.has(name)) {
        p->parameters.add(name, -1, 0);
        counter = name.len();
        break;
      }
    }
    // The start production takes its values from beginArguments, so the new parameter needs an
    // entry there.
    if (p->name == lsystem.startProductionName) lsystem.beginArguments[name.c_str()] = 0;
    forEachCall(lsystem, p->name, [&](f8_Production& owner, f8_Command& command) {
      // Draw 0 gives the constant 0, and other draws are 1-based positions in the caller's list.
      // The parameter was added before this loop, so a production that calls itself may pass the
      // new one. Appending matches its place at the end of the list.
      int x = randomIndex(owner.parameters.size() + 1);
      SString argument = x == 0 ? SString("0") : owner.parameters.nameAt(x);
      argument += ';';
      command.arguments.push_back(argument);
      counter += 2;
    });
    chg = share(counter, text);
    return true;
  });
}

SString Geno_f8::changeIterationNumber(const SString& text, float& chg) {
  return editLSystem(text, chg, [&](f8_LSystem& lsystem) {
    // Shifts the count by -3 to 3, in 64 bits so that a count near INT32_MAX cannot overflow. From
    // 2, draw 0 gives -1, which becomes 1, and draw 6 gives 5.
    int64_t steps = (int64_t)lsystem.iterations + randomIndex(7) - 3;
    lsystem.iterations = steps <= 0 ? 1 : (int32_t)std::min<int64_t>(steps, INT32_MAX);
    chg = share(1, text);
    return true;
  });
}

SString Geno_f8::deleteParameter(const SString& text, float& chg) {
  return editLSystem(text, chg, [&](f8_LSystem& lsystem) {
    chg = 0;
    std::vector<f8_Production*> candidates = productionsWithParameters(lsystem);
    if (candidates.empty()) return true;
    f8_Production* p = candidates[randomIndex((int)candidates.size())];
    int e = randomIndex(p->parameters.size());
    // A copy is needed, since removeNamed destroys the list's own string while the name is still
    // used below.
    SString name = p->parameters.nameAt(e + 1);
    int counter = name.len();
    p->parameters.removeNamed(name);
    if (p->name == lsystem.startProductionName) lsystem.beginArguments.erase(name.c_str());
    for (f8_Subproduction& sub : p->subproductions) {
      // Conditions on the removed name have to go, because valueOf would otherwise enter it again
      // with 0.
      sub.conditions.erase(std::remove_if(sub.conditions.begin(), sub.conditions.end(),
                                          [&](const f8_Condition& c) { return c.paramName == name; }),
                           sub.conditions.end());
      // Matched as a substring: deleting n1 also clears what uses n10.
      for (f8_Command& command : sub.commands)
        for (SString& argument : command.arguments)
          if (argument.indexOf(name) >= 0) argument = "0;";
    }
    forEachCall(lsystem, p->name, [&](f8_Production&, f8_Command& command) {
      // A call may have fewer arguments than the production has parameters. Removing position e
      // keeps the rest aligned: with e = 1, arguments a, b, c become a, c.
      if ((int)command.arguments.size() > e) {
        command.arguments.erase(command.arguments.begin() + e);
        counter += name.len();
      }
    });
    chg = share(counter, text);
    return true;
  });
}

SString Geno_f8::deleteCondition(const SString& text, float& chg) {
  return editLSystem(text, chg, [&](f8_LSystem& lsystem) {
    chg = 0;
    std::vector<f8_Subproduction*> subs = subproductionsWithConditions(lsystem);
    if (subs.empty()) return true;
    f8_Subproduction* sub = subs[randomIndex((int)subs.size())];
    int c = randomIndex((int)sub->conditions.size());
    const f8_Condition& condition = sub->conditions[c];
    // condition refers into the vector, so its length is taken before the erase. The 1 stands for
    // the relation, whatever its length.
    chg = share(condition.paramName.len() + SString::valueOf(condition.value).len() + 1, text);
    sub->conditions.erase(sub->conditions.begin() + c);
    return true;
  });
}

SString Geno_f8::deleteProduction(const SString& text, float& chg) {
  std::unique_ptr<f8_LSystem> lsystem = GenoConv_f81::buildLSystem(text);
  // Set first, so that the early returns below report -1 with the unchanged text. Only the
  // single-production case replaces it with 0.
  chg = -1;
  if (!lsystem || lsystem->productions.empty()) return text;
  if (lsystem->productions.size() == 1) {
    chg = 0;
    return text;
  }
  const SString& start = lsystem->startProductionName;
  std::vector<SString> names = GenoConv_f81::collectProductionNames(text);
  // The start production must not be deleted, so it is left out of the first draw. It is put back
  // afterwards because it may take over the deleted rules.
  names.erase(std::remove(names.begin(), names.end(), start), names.end());
  if (names.empty()) return text;
  SString deleted = names[randomIndex((int)names.size())];
  names.push_back(start);
  names.erase(std::remove(names.begin(), names.end(), deleted), names.end());
  SString kept = names[randomIndex((int)names.size())];
  auto found = lsystem->productions.find(deleted.c_str());
  f8_Production* replacement = lsystem->findProduction(kept);
  if (found == lsystem->productions.end() || !replacement) return text;
  // Ownership moves to gone, which keeps the production alive to the end of the function. Its
  // lists are still copied, and calls are recognised by its address.
  std::unique_ptr<f8_Production> gone = std::move(found->second);
  lsystem->productions.erase(found);
  // Missing parameters are appended, so existing calls keep their positions: n0, n1 merged into
  // n1, n2 gives n1, n2, n0.
  for (int i = 1; i <= gone->parameters.size(); i++)
    if (!replacement->parameters.has(gone->parameters.nameAt(i)))
      replacement->parameters.add(gone->parameters.nameAt(i), -1, 0);
  for (const f8_Subproduction& sub : gone->subproductions) replacement->subproductions.push_back(sub);
  size_t n = (size_t)replacement->parameters.size();
  for (auto& entry : lsystem->productions)
    for (f8_Subproduction& sub : entry.second->subproductions)
      for (f8_Command& command : sub.commands) {
        // Redirected calls lose their old arguments and get zeros, since their positions belonged
        // to the deleted production's list.
        if (command.action == gone.get()) {
          command.action = replacement;
          command.arguments.assign(n, SString("0;"));
        }
        // Calls that already went to the replacement keep their arguments and are padded with
        // zeros up to the longer list.
        if (command.action == replacement)
          while (command.arguments.size() < n) command.arguments.push_back("0;");
      }
  chg = 0;
  return lsystem->toText();
}
