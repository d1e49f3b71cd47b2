// genetics/f8/f8_reader.cpp - reading an f8 text into an f8_LSystem with the lenient LALR(1) parser.
#include "genetics/f8/f8_reader_internal.h"

#include "f8_grammar.tab.h"
#include "genetics/f8/f8_grammar_internal.h"
#include "genetics/f8/f8_lsystem.h"
#include "genetics/f8/f8_postfix.h"
#include "genetics/f8/f8_scanner_internal.h"
#include <cassert>
#include <climits>
#include <utility>
#include <vector>

namespace {

// What a symbol stands for while it is built; each rule uses the members of
// its kind.
struct f8_Value {
  SString text;                       // token text; expression: postfix; head: name
  std::vector<SString> texts;         // parameter names (head too); expressions
  std::vector<f8_Condition> conditions;
  std::vector<f8_Command> commands;    // command, commands
  std::vector<f8_Subproduction> subproductions;  // subproduction, subproductions
};

// One slot of the parse stack: the parser state and the value built for the symbol that led to it.
// In a check without a target the value stays empty.
struct Entry {
  int state;
  f8_Value value;
};

// The reduction that a state takes for tokens outside its lookaheads, or 0.
const std::vector<int>& defaultReductions() {
  static const std::vector<int> reductions = [] {
    const f8_ParseTables& tables = f8ParseTables();
    std::vector<int> result(tables.states, 0);
    for (int s = 0; s < tables.states; s++) {
      int rule = 0, lookaheads = 0;
      for (int t = 0; t < tables.terminals; t++) {
        // Action codes: above 0 is a shift to state act - 1, below 0 a reduction by rule -act, and
        // 0 means that the state has nothing for this terminal.
        int act = tables.action[(size_t)s * tables.terminals + t];
        if (act >= 0) continue;
        assert(rule == 0 || rule == -act);  // the grammar has no state with two reductions
        rule = -act;
        lookaheads++;
      }
      // The whole-genotype rule is left out so that it cannot be taken early on a token other than
      // the end.
      if (lookaheads >= 2 && rule != F8R_GENOTYPE) result[s] = rule;
    }
    return result;
  }();
  return reductions;
}

// Serves one text: restart() clears only the stack, while accepted, loopCommands and whatever the
// target has received so far stay.
class f8_Reader {
 public:
  // Thrown when the loops of the text would make more than kMaxLoopCommands.
  struct LoopLimit {};

  explicit f8_Reader(f8_LSystem* target) : target(target), tables(f8ParseTables()), defaults(defaultReductions()) {
    assert((int)tables.ruleLength.size() == F8R_COUNT);
  }

  bool read(const SString& text) {
    f8_Scanner scanner(text);
    restart();
    SString tokenText;
    for (;;) {
      int code = scanner.next(tokenText);
      // The end of the text is offered like any other token before the loop gives up, because
      // accepting needs the reductions it triggers.
      if (offer(tables.terminalOf(code), tokenText)) return accepted;
      if (code == 0) return false;
    }
  }

 private:
  void restart() {
    stack.clear();
    // State 0 sits below all symbols and is never popped, so stack.back() is valid throughout.
    stack.push_back(Entry{0, {}});
  }

  // The parser's steps for one token; true when the text has been accepted.
  bool offer(int terminal, const SString& tokenText) {
    // One token may close several constructs: each reduction loops back with the same token until
    // it is shifted or dropped.
    for (;;) {
      int state = stack.back().state;
      int act = tables.action[(size_t)state * tables.terminals + terminal];
      if (act > 0) {
        if (!push(act - 1)) return false;
        if (target) stack.back().value.text = tokenText;
        return false;
      }
      int rule = act < 0 ? -act : defaults[state];
      if (rule == 0 || (rule == F8R_GENOTYPE && terminal != 0)) return false;  // dropped
      if (!reduce(rule)) return false;
      if (rule == F8R_GENOTYPE) return accepted = true;
    }
  }

  // False when the stack was full: it starts again from the initial state.
  bool push(int state) {
    // The initial state is not counted: with 100 entries above it, size() is 101 and the next push
    // restarts.
    if ((int)stack.size() - 1 >= kMaxStackEntries) {
      restart();
      return false;
    }
    stack.push_back(Entry{state, {}});
    return true;
  }

  bool reduce(int rule) {
    int length = tables.ruleLength[rule];
    f8_Value value;
    // Must run before the resize, since rhs points into the stack and build() moves the pieces out
    // of it.
    if (target) build(rule, &stack[stack.size() - length], value);
    stack.resize(stack.size() - length);
    // After popping, the uncovered state decides where to go. This table is laid out by symbol and
    // then state, the reverse of the action table.
    int next = tables.gotoState[(size_t)tables.lhs[rule] * tables.states + stack.back().state];
    if (!push(next)) return false;
    stack.back().value = std::move(value);
    return true;
  }

  static double number(const f8_Value& v) { return parseDouble(v.text); }

  static f8_Condition condition(int32_t relation, const Entry* rhs) {
    return f8_Condition{relation, rhs[0].value.text, number(rhs[2].value)};
  }

  // Operands come already closed by ';', so "a;" and "b;" with '*' give "a;b;*;".
  static SString binary(const Entry* rhs, char op) {
    SString postfix = rhs[0].value.text;
    postfix += rhs[2].value.text;
    postfix += op;
    postfix += ';';
    return postfix;
  }

  // A list of one element followed by a list.
  template <typename T>
  static std::vector<T> prepend(std::vector<T>&& first, std::vector<T>&& rest) {
    // The lists are right-recursive: the rest is complete before its first element is put in
    // front, which keeps text order. It also means that elements wait on the stack until the list
    // ends and count towards kMaxStackEntries.
    first.reserve(first.size() + rest.size());
    for (T& element : rest) first.push_back(std::move(element));
    return std::move(first);
  }

  // Builds the model piece of one reduction; rhs holds the rule's symbols.
  void build(int rule, Entry* rhs, f8_Value& out) {
    switch (rule) {
      case F8R_STEPS_LINE: {
        double steps = number(rhs[0].value);
        // The fraction is cut off, so 3.7 gives 3 steps; the bound is tested first because
        // converting a double beyond the int32_t range is undefined.
        target->iterations = steps >= (double)INT32_MAX ? INT32_MAX : (int32_t)steps;
        break;
      }
      case F8R_ARGUMENT_LINE:
        target->beginArguments[rhs[0].value.text.c_str()] = number(rhs[2].value);
        break;
      case F8R_START_LINE: target->startProductionName = rhs[0].value.text; break;
      case F8R_DEFINITION: {
        const f8_Value& head = rhs[0].value;
        // The production may already exist, from an earlier definition or because the caller
        // registered the names beforehand. It is then reused, so commands pointing to it stay
        // valid, and its subproductions are replaced.
        f8_Production* production = target->findProduction(head.text);
        if (!production) production = target->addProduction(head.text);
        for (const SString& name : head.texts) production->parameters.add(name, -1, 0);
        production->subproductions = std::move(rhs[2].value.subproductions);
        break;
      }
      case F8R_HEAD_EMPTY: out.text = rhs[0].value.text; break;
      case F8R_HEAD_NAMES:
        out.text = rhs[0].value.text;
        out.texts = std::move(rhs[2].value.texts);
        break;
      case F8R_NAMES_ONE: out.texts.push_back(rhs[0].value.text); break;
      case F8R_NAMES_MORE:
        out.texts = prepend(std::vector<SString>{rhs[0].value.text}, std::move(rhs[2].value.texts));
        break;
      case F8R_SUBS_ONE: out.subproductions = std::move(rhs[0].value.subproductions); break;
      case F8R_SUBS_MORE:
        out.subproductions = prepend(std::move(rhs[0].value.subproductions), std::move(rhs[2].value.subproductions));
        break;
      case F8R_SUB_PLAIN:
        out.subproductions.push_back(f8_Subproduction{{}, std::move(rhs[0].value.commands)});
        break;
      case F8R_SUB_GUARDED:
        out.subproductions.push_back(
            f8_Subproduction{std::move(rhs[0].value.conditions), std::move(rhs[2].value.commands)});
        break;
      case F8R_CONDITIONS_ONE: out.conditions = std::move(rhs[0].value.conditions); break;
      case F8R_CONDITIONS_MORE:
        out.conditions = prepend(std::move(rhs[0].value.conditions), std::move(rhs[2].value.conditions));
        break;
      case F8R_CONDITION_LESS: out.conditions.push_back(condition(F8_LESS, rhs)); break;
      case F8R_CONDITION_LESS_EQUAL: out.conditions.push_back(condition(F8_LESS_EQUAL, rhs)); break;
      case F8R_CONDITION_NOT_EQUAL: out.conditions.push_back(condition(F8_NOT_EQUAL, rhs)); break;
      case F8R_CONDITION_EQUAL: out.conditions.push_back(condition(F8_EQUAL, rhs)); break;
      case F8R_CONDITION_GREATER_EQUAL: out.conditions.push_back(condition(F8_GREATER_EQUAL, rhs)); break;
      case F8R_CONDITION_GREATER: out.conditions.push_back(condition(F8_GREATER, rhs)); break;
      case F8R_COMMANDS_MORE:
        out.commands = prepend(std::move(rhs[0].value.commands), std::move(rhs[1].value.commands));
        break;
      case F8R_COMMANDS_LOOP:
        out.commands = loop(rhs[1].value.commands, rhs[4].value.text, rhs[6].value.commands);
        break;
      case F8R_CALL_EMPTY:
        // Names are looked up at once, so a call of a production defined further down resolves
        // only if it was added to the target before reading; otherwise the action is null.
        out.commands.push_back(f8_Command{target->findProduction(rhs[0].value.text), {}});
        break;
      case F8R_CALL:
        out.commands.push_back(f8_Command{target->findProduction(rhs[0].value.text), std::move(rhs[2].value.texts)});
        break;
      case F8R_LETTER:
        out.commands.push_back(f8_Command{target->getPrimitiveProduction(rhs[0].value.text.c_str()[0]), {}});
        break;
      case F8R_PARAM:
        out.commands.push_back(f8_Command{target->getParamProduction(rhs[0].value.text), {rhs[0].value.text}});
        break;
      case F8R_NEURON:
        out.commands.push_back(f8_Command{target->addNeuronProduction(rhs[0].value.text), {}});
        break;
      case F8R_EXPRESSIONS_ONE: out.texts.push_back(rhs[0].value.text); break;
      case F8R_EXPRESSIONS_MORE:
        out.texts = prepend(std::move(rhs[0].value.texts), std::move(rhs[2].value.texts));
        break;
      case F8R_NUMBER:
        out.text = SString::valueOf(number(rhs[0].value));
        out.text += ';';
        break;
      case F8R_PARAM_VALUE:
        out.text = rhs[0].value.text;
        out.text += ';';
        break;
      case F8R_ADD: out.text = binary(rhs, '+'); break;
      case F8R_SUBTRACT: out.text = binary(rhs, '-'); break;
      case F8R_MULTIPLY: out.text = binary(rhs, '*'); break;
      case F8R_DIVIDE: out.text = binary(rhs, '/'); break;
      default: break;  // the empty lists and the whole genotype build nothing
    }
  }

  // The body repeated as often as the count's integer part says, then the
  // rest. Throws LoopLimit past kMaxLoopCommands in all, and the evaluator's
  // exceptions for a count that cannot be evaluated.
  std::vector<f8_Command> loop(const std::vector<f8_Command>& body, const SString& count,
                              std::vector<f8_Command>& rest) {
    // Loops are unrolled while reading, so the count is evaluated without any production's
    // parameter values.
    double k = evaluatePostfix(count);
    std::vector<f8_Command> result;
    // A count below 1, one that is not a number, or an empty body adds nothing; the commands after
    // the loop are still kept.
    if (k >= 1 && !body.empty()) {
      // Tested in floating point before the cast, so a huge count cannot overflow int. With 99990
      // commands made and a body of 3, the bound is 10 / 3 = 3.33: a count of 3 passes and 4
      // throws.
      if (k > (double)(kMaxLoopCommands - loopCommands) / (double)body.size()) throw LoopLimit();
      int repeats = (int)k;
      // Nested loops are charged at each level: an inner loop making 10 commands, repeated 5 times
      // by an outer one, adds 10 and then 50.
      loopCommands += repeats * (int)body.size();
      result.reserve(repeats * body.size() + rest.size());
      for (int i = 0; i < repeats; i++) result.insert(result.end(), body.begin(), body.end());
    }
    for (f8_Command& command : rest) result.push_back(std::move(command));
    return result;
  }

  // Not owned. Null means check only: build() is skipped, so number conversions, loop counts and
  // the loop limit are not tried.
  f8_LSystem* target;
  const f8_ParseTables& tables;
  const std::vector<int>& defaults;
  std::vector<Entry> stack;
  bool accepted = false;
  int loopCommands = 0;  // made by loops so far
};

}  // namespace

// On false the target may be partly filled, as definitions are stored as soon as they are reduced;
// the caller has to discard it.
bool readF8Text(const SString& text, f8_LSystem* target) {
  try {
    f8_Reader reader(target);
    return reader.read(text);
  } catch (const f8_Reader::LoopLimit&) {
    return false;
  } catch (const f8_BadConversion&) {
    return false;
  } catch (const f8_ParseExpressionException&) {
    return false;
  }
}
