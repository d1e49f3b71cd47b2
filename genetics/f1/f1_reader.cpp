// genetics/f1/f1_reader.cpp - f1_Reader: one pass over an f1 text that checks it and notes its edits.
#include "genetics/f1/f1_reader.h"

#include "foundation/param/param.h"
#include "genetics/f1/f1_lexical_internal.h"
#include "genetics/geno_operators.h"
#include "model/neuro.h"
#include "model/neuro_class_library.h"
#include <cctype>
#include <cstdlib>
#include <cstring>

// Walks an f1 text from left to right with one shared cursor, pos, going down from chains and
// branchings to sticks, neurons and items. The class of each neuron is gathered before the walk,
// because an integer key may point at a neuron further on. A fault sets failPosition and travels
// up as false. Mode and kind decide which edits are added to subMutations; their positions refer
// to the text as read, and the next read clears them. The table below pairs each capital with its
// small letter, which modifierCandidate relies on.
const char F1_MODIFIERS[] = "LlRrCcQqFfMmIiEeWwAaSsDdGgBb";

// The zero test matters because strchr also finds the terminator, which would make the end of the
// text count as a modifier.
bool isF1Modifier(char c) { return c != 0 && strchr(F1_MODIFIERS, c) != nullptr; }

namespace {

bool hasOutput(const NeuroClass* cls) { return cls && cls->getPreferredOutput() != 0; }

// An integer key, clamped far outside any neuron count.
long readKey(const char* s, int from, int to) {
  long sign = 1, value = 0;
  int p = from;
  if (s[p] == '+' || s[p] == '-') sign = s[p++] == '-' ? -1 : 1;
  // Once the value reaches 1000000000, further digits are passed over without effect, so
  // 12345678901 gives 1234567890.
  for (; p < to; p++)
    if (value < 1000000000L) value = value * 10 + (s[p] - '0');
  return sign * value;
}

SString formatted(const char* format, double value) {
  SString t;
  t.sprintf(format, value);
  return t;
}

SString connectionItem(int key) {
  SString t;
  t.sprintf(",%d:1", key);
  return t;
}

}  // namespace

// The excluded string is kept as a pointer, not copied, so it must stay alive during the call.
// Null excludes no letter.
bool f1_Reader::collectMutations(const char* genes, int mutationKind, bool connectNew, const char* excluded) {
  kind = mutationKind;
  connectNewNeurons = connectNew;
  excludedModifiers = excluded ? excluded : "";
  return read(genes, MUTATE);
}

bool f1_Reader::renumber(const char* genes, int before, int shift, int target, int offset) {
  neuronsBefore = before;
  neuronShift = shift;
  newTarget = target;
  newOffset = offset;
  return read(genes, RENUMBER);
}

bool f1_Reader::read(const char* genes, Mode readMode) {
  text = genes ? genes : "";
  length = (int)strlen(text);
  mode = readMode;
  if (mode != MUTATE) kind = -1;
  failPosition = -1;
  neuronNumber = 0;
  parenRunAt = -1;
  subMutations.clear();
  if (!collectNeuronClasses()) return false;
  // genotype -> chain [branching] | branching
  pos = skipBlanks(0);
  if (at(pos) == 0) return fail(pos);
  if (mutating(KIND_STICK)) record(pos, pos, "X");
  if (at(pos) != '(') {
    int chainEnd;
    if (!readChain(chainEnd)) return false;
    pos = skipBlanks(pos);
  }
  if (at(pos) == '(' && !readBranchings()) return false;
  pos = skipBlanks(pos);
  // The top level holds one branching at most, so "X(X)X" fails here at its last X.
  if (at(pos) != 0) return fail(pos);
  return true;
}

// Stores one entry per '[', so neuron number k finds its class at index k - 1. The class looked up
// as N stays when the neuron names none, when ':' follows the name and makes it a key, or when a
// muscle name runs straight into the first item.
bool f1_Reader::collectNeuronClasses() {
  neuronClasses.clear();
  NeuroClass* standard = NeuroClassLibrary::current().findClass("N", false);
  for (int p = 0; p < length; p++) {
    if (text[p] != '[') continue;
    NeuroClass* cls = standard;
    int q = skipBlanks(p + 1);
    if (canStartF1ClassName(at(q))) {
      const char* cursor = text + q;
      if (NeuroClass* named = GenoOperators::matchNeuroClassPrefix(cursor)) {
        char next = at(skipBlanks((int)(cursor - text)));
        if (next == ',' || next == ']')
          cls = named;
        else if (next != ':' && !isF1MuscleClassName(named->getName()))
          return fail(p);
      }
    }
    neuronClasses.push_back(cls);
  }
  return true;
}

// chain -> stick {stick}; a modifier run in front of '(' ends it.
bool f1_Reader::readChain(int& chainEnd) {
  for (bool first = true;; first = false) {
    bool endedAtParen;
    if (!readStick(first, endedAtParen, chainEnd)) return false;
    if (endedAtParen) return true;
    char next = at(skipBlanks(pos));
    if (next != 'X' && !isF1Modifier(next)) return true;
  }
}

// stick -> {modifier} 'X' {neuron}  |  {modifier} before '('
bool f1_Reader::readStick(bool first, bool& endedAtParen, int& stickEnd) {
  pos = skipBlanks(pos);
  int start = pos;
  // A chain inside a branching has had its start offered by branchPoint, so parentheses are added
  // here only from the second stick on.
  if (!first && mutating(KIND_BRANCHING)) {
    record(start, start, "(");
    record(start, start, ")");
  }
  int runEnd = pos;
  while (isF1Modifier(at(pos))) {
    runEnd = ++pos;
    pos = skipBlanks(pos);
  }
  endedAtParen = at(pos) == '(';
  if (endedAtParen) {
    stickEnd = runEnd;
    if (runEnd > start) {
      if (mutating(KIND_MODIFIER)) modifierCandidate(start, runEnd);
      // Tells openBranching that the run before this '(' already has its candidate; otherwise
      // "R(X)" would get a second one at the parenthesis.
      parenRunAt = pos;
    }
    return true;
  }
  if (at(pos) != 'X') return fail(pos);
  if (mutating(KIND_MODIFIER)) modifierCandidate(start, runEnd);
  pos++;
  // Done once per stick, right behind the X, so the new neuron precedes the stick's own ones and
  // neuronNumber still counts just the neurons in front of it.
  if (mutating(KIND_NEURON)) newNeuronCandidate(pos);
  int next = skipBlanks(pos);
  if (at(next) != '(' && !isF1Modifier(at(next))) {
    while (at(next) == '[') {
      pos = next;
      if (!readNeuron()) return false;
      next = skipBlanks(pos);
    }
  }
  stickEnd = pos;
  if (mutating(KIND_STICK)) {
    record(next, next, "X");
    record(start, next, "");
  }
  char c = at(next);
  if (mutating(KIND_COMMA) && (c == 'X' || c == '(' || isF1Modifier(c))) record(next, next, ",");
  return true;
}

// branching -> '(' { ',' | branching | chain } ')', holding at least one chain or branching.
bool f1_Reader::readBranchings() {
  std::vector<bool> holdsSomething;  // one entry per open branching, innermost last
  openBranching();
  holdsSomething.push_back(false);
  while (!holdsSomething.empty()) {
    pos = skipBlanks(pos);
    char c = at(pos);
    if (c == 0) return fail(pos);
    if (c == ',') {
      if (mutating(KIND_COMMA)) record(pos, pos + 1, "");
      pos++;
      branchPoint(pos);
      if (mutating(KIND_STICK)) {
        int q = skipBlanks(pos);
        record(q, q, "X");
      }
    } else if (c == '(') {
      holdsSomething.back() = true;
      openBranching();
      holdsSomething.push_back(false);
    } else if (c == ')') {
      // Commas alone do not fill a branching: "(,)" stops here while "(,X)" passes.
      if (!holdsSomething.back()) return fail(pos);
      if (mutating(KIND_BRANCHING)) record(pos, pos + 1, "");
      pos++;
      holdsSomething.pop_back();
      if (!holdsSomething.empty()) branchPoint(pos);
      int q = skipBlanks(pos);
      char next = at(q);
      if (next != 0 && next != ')' && next != ',') {
        // REPAIR separates a closed branching from what follows it: "((X)X)" gets a comma before
        // the second X.
        if (mode != REPAIR) return fail(q);
        record(q, q, ",");
      }
    } else {
      holdsSomething.back() = true;
      int chainEnd;
      if (!readChain(chainEnd)) return false;
      // Uses the end reported by the chain, not pos, so the insertion point lies before trailing
      // blanks, or right behind the modifiers when the chain ran into '('.
      branchPoint(chainEnd);
    }
  }
  return true;
}

void f1_Reader::openBranching() {
  if (mutating(KIND_BRANCHING)) record(pos, pos + 1, "");
  if (mutating(KIND_MODIFIER) && parenRunAt != pos) modifierCandidate(pos, pos);
  pos++;
  branchPoint(pos);
  if (mutating(KIND_STICK)) {
    int q = skipBlanks(pos);
    record(q, q, "X");
  }
}

// neuron -> '[' [class (',' | ']' | muscle prefix)] [','] item {',' item} ']'
bool f1_Reader::readNeuron() {
  int open = pos;
  neuronNumber++;
  NeuronState neuron{neuronNumber, neuronClasses[neuronNumber - 1], 0};
  pos = skipBlanks(pos + 1);
  bool hasClassName = false, musclePrefix = false;
  if (canStartF1ClassName(at(pos))) {
    const char* cursor = text + pos;
    if (NeuroClass* named = GenoOperators::matchNeuroClassPrefix(cursor)) {
      int after = (int)(cursor - text);
      int q = skipBlanks(after);
      char next = at(q);
      // What follows the name decides its role: ',' or ']' makes it the class, ':' makes it the
      // key of the first item and leaves pos in front of it, and otherwise it has to be a muscle
      // name joined to that item.
      if (next == ',' || next == ']') {
        hasClassName = true;
        pos = q;
      } else if (next != ':') {
        if (!isF1MuscleClassName(named->getName())) return fail(pos);
        hasClassName = musclePrefix = true;
        pos = after;
      }
    }
  }
  int commaPos = -1;
  if (hasClassName && !musclePrefix) {
    if (at(pos) == ']') {
      closeNeuron(neuron, open, pos);
      pos++;
      return true;
    }
    commaPos = pos++;
  } else if (!hasClassName && at(pos) == ',') {
    pos++;
  }
  for (;;) {
    if (!readItem(commaPos, neuron)) return false;
    pos = skipBlanks(pos);
    if (at(pos) == ']') break;
    if (at(pos) != ',') return fail(pos);
    commaPos = pos++;
  }
  closeNeuron(neuron, open, pos);
  pos++;
  return true;
}

// item -> key ':' number, key: integer | class name | property id or alias
bool f1_Reader::readItem(int commaPos, NeuronState& neuron) {
  enum { KEY_INTEGER, KEY_CLASS, KEY_PROPERTY } keyKind;
  pos = skipBlanks(pos);
  int itemStart = pos;
  char c = at(pos);
  if (c == ',' || c == ']') {  // empty item
    if (mode != REPAIR) return fail(pos);
    // In "[N,,1:2]" this removes the first comma. An empty item without a comma in front records
    // nothing.
    if (commaPos >= 0) record(commaPos, pos, "");
    return true;
  }
  int keyEnd;
  NeuroClass* keyClass = nullptr;
  int propertyIndex = -1;
  if (isF1Digit(c) || ((c == '-' || c == '+') && isF1Digit(at(pos + 1)))) {
    keyKind = KEY_INTEGER;
    keyEnd = pos + 1;
    while (isF1Digit(at(keyEnd))) keyEnd++;
  } else {
    const char* cursor = text + pos;
    keyClass = GenoOperators::matchNeuroClassPrefix(cursor);
    // A class name is a key only when ':' follows; if not, the cursor goes back and the same
    // characters are tried as a property.
    if (keyClass && at(skipBlanks((int)(cursor - text))) == ':') {
      keyKind = KEY_CLASS;
    } else {
      cursor = text + pos;
      propertyIndex = GenoOperators::matchNeuroPropertyPrefix(cursor, neuron.cls, true);
      if (propertyIndex < 0) return fail(pos);
      keyKind = KEY_PROPERTY;
    }
    keyEnd = (int)(cursor - text);
  }
  int colon = skipBlanks(keyEnd);
  if (at(colon) != ':') return fail(colon);
  int numberStart = skipBlanks(colon + 1);
  int numberEnd = f1DecimalNumberEnd(text, numberStart);
  if (numberEnd == numberStart) return fail(numberStart);
  pos = numberEnd;
  // A mutation deletes the item with one comma; a repair only the one in front.
  int deleteFrom, deleteTo;
  itemDeletionRange(commaPos, itemStart, numberEnd, deleteFrom, deleteTo);
  double value = strtod(text + numberStart, nullptr);

  if (keyKind == KEY_PROPERTY) {
    if (mutating(KIND_PROPERTY)) {
      record(deleteFrom, deleteTo, "");
    } else if (mutating(KIND_PROPERTY_VALUE) && propertyIndex >= GenoOperators::kClassPropertyBase) {
      Neuro n;
      n.setClass(neuron.cls);
      record(numberStart, numberEnd,
             formatted("%lg", GenoOperators::getMutatedNeuroClassProperty(value, &n, propertyIndex)));
    }
    return true;
  }

  // An input: integer keys count from this neuron, class keys make a new neuron.
  long key = keyKind == KEY_INTEGER ? readKey(text, itemStart, keyEnd) : 0;
  // Relies on CHECK and REPAIR being the first two modes. The other modes skip these tests; in
  // RENUMBER a key may still point at the wrong neuron or at none.
  if (mode <= REPAIR) {
    bool fault;
    if (keyKind == KEY_INTEGER) {
      // Keys are relative and numbers start at 1: key -2 in neuron 3 means neuron 1, whose class
      // is at index 0.
      long target = neuron.number + key;
      fault = target < 1 || target > (long)neuronClasses.size() || !hasOutput(neuronClasses[target - 1]);
    } else {
      fault = !hasOutput(keyClass);
    }
    int preferred = neuron.cls ? neuron.cls->getPreferredInputs() : -1;
    // A limit of -1 means none. Faulty inputs return before the count goes up, so with a limit of
    // 1 REPAIR keeps the first usable input and drops later ones.
    if (preferred != -1 && neuron.inputs >= preferred) fault = true;
    if (fault) {
      if (mode == CHECK) return fail(itemStart);
      // The comma behind a removed first item stays, and tidy in Geno_f1 drops it. Taking it here
      // would overlap the next item's range when that is removed too, and ApplyMutations skips
      // overlapping edits.
      record(commaPos >= 0 ? commaPos : itemStart, numberEnd, "");
      return true;
    }
  }
  neuron.inputs++;
  if (mutating(KIND_CONNECTION))
    record(deleteFrom, deleteTo, "");
  else if (mutating(KIND_WEIGHT))
    record(numberStart, numberEnd, formatted("%lg", GenoOperators::getMutatedNeuronConnectionWeight(value)));
  else if (mode == RENUMBER && keyKind == KEY_INTEGER)
    renumberKey(neuron, key, itemStart, keyEnd, deleteFrom, deleteTo);
  return true;
}

void f1_Reader::closeNeuron(const NeuronState& neuron, int open, int close) {
  if (mutating(KIND_NEURON)) record(open, close + 1, "");
  if (mutating(KIND_CONNECTION) && neuron.cls) {
    int preferred = neuron.cls->getPreferredInputs();
    if (preferred == -1 || preferred > neuron.inputs) {
      int source = GenoOperators::getRandomIndexWithOutput(neuronClasses);
      // The source is an index from 0: index 4 chosen for neuron 3 gives key 4 + 1 - 3 = 2,
      // recorded as ",2:1".
      if (source >= 0) record(close, close, connectionItem(source + 1 - neuron.number));
    }
  }
  if (mutating(KIND_PROPERTY) && neuron.cls) {
    Neuro n;
    n.setClass(neuron.cls);
    int index = GenoOperators::selectRandomNeuronProperty(&n);
    if (index >= GenoOperators::kClassPropertyBase) {
      Param props(neuron.cls->getProperties());
      int field = index - GenoOperators::kClassPropertyBase;
      double min, max, def;
      GenoOperators::getMinMaxDef(props, field, min, max, def);
      SString item;
      item.sprintf(",%s:%lg", props.getId(field), def);
      record(close, close, item);
    }
  }
  if (mode == RENUMBER && newTarget >= 0 && neuron.number == newTarget + 1)
    record(close, close, connectionItem(newOffset));
}

// Insertion points inside a branching: its start, after commas, chains and nested branchings.
void f1_Reader::branchPoint(int p) {
  if (mutating(KIND_BRANCHING)) {
    // The tests keep out pairs the grammar refuses: a '(' right before ')' or a ')' right after
    // '(' makes an empty branching, and the other two cases make ")(".
    char here = at(p), before = p > 0 ? text[p - 1] : 0;
    if (here != ')' && before != ')') record(p, p, "(");
    if (here != '(' && before != '(') record(p, p, ")");
  } else if (mutating(KIND_COMMA)) {
    record(p, p, ",");
  }
}

// The run [from, to) with one new letter, each upper/lower pair reduced to its
// difference (at most 8 letters), in modifier table order.
void f1_Reader::modifierCandidate(int from, int to) {
  int pick = GenoOperators::getRandomCharNotIn(F1_MODIFIERS, excludedModifiers);
  if (pick < 0) return;
  int counts[sizeof(F1_MODIFIERS)] = {};
  for (int p = from; p < to; p++)
    if (isF1Modifier(text[p])) counts[strchr(F1_MODIFIERS, text[p]) - F1_MODIFIERS]++;
  counts[pick]++;
  SString run;
  // Each step handles one pair, capital at i and small letter at i + 1. "RRr" with a new R counts
  // 3 and 1 and becomes "RR"; "L" with a new l cancels to an empty run, which then acts as a
  // deletion.
  for (int i = 0; F1_MODIFIERS[i]; i += 2) {
    int difference = counts[i] - counts[i + 1];
    char letter = F1_MODIFIERS[difference > 0 ? i : i + 1];
    int repeat = difference > 0 ? difference : -difference;
    for (int r = 0; r < repeat && r < 8; r++) run += letter;
  }
  record(from, to, run);
}

void f1_Reader::newNeuronCandidate(int p) {
  NeuroClass* cls = GenoOperators::getRandomNeuroClass(Model::SHAPETYPE_BALL_AND_STICK);
  if (!cls) return;
  int before = neuronNumber;  // neurons in front of p; the new one is number before + 1
  // Old indexes at or behind the insertion move up by one. With before = 2, old index 3 becomes 4,
  // which is neuron 5; the new neuron is number 3, so its key to that source is 2.
  auto changedIndex = [before](int index) { return index >= before ? index + 1 : index; };
  SString neuron("[");
  neuron += cls->getName();
  if (connectNewNeurons && cls->getPreferredInputs() != 0) {
    int source = GenoOperators::getRandomIndexWithOutput(neuronClasses);
    if (source >= 0) neuron += connectionItem(changedIndex(source) + 1 - (before + 1));
  }
  neuron += "]";
  record(p, p, neuron);
  if (connectNewNeurons && cls->getPreferredOutput() != 0) {
    int target = GenoOperators::getRandomIndexWithInput(neuronClasses);
    if (target >= 0) {
      // The opposite connection belongs in another neuron's text, so this edit cannot contain it.
      // It waits in the record just added until mutate hands it to renumber; in the example above
      // the offset is 3 - 5 = -2.
      f1_SubMutation& m = subMutations.back();
      m.connectNeuron = changedIndex(target);
      m.connectOffset = (before + 1) - (m.connectNeuron + 1);
    }
  }
}

void f1_Reader::renumberKey(const NeuronState& neuron, long key, int keyStart, int keyEnd, int removeFrom,
                           int removeTo) {
  // The number n comes from the changed text, so the old one is worked out first. With c = 2 and
  // one neuron inserted, neuron 4 was 3; its key -1 meant neuron 2, which did not move, so the key
  // becomes -2.
  long c = neuronsBefore, b = neuronShift, n = neuron.number;
  if (b > 0 && n > c && n <= c + b) return;  // an inserted neuron: its keys are already right
  long oldNumber = n <= c ? n : n - b;
  long oldTarget = oldNumber + key;
  long newTarget;
  if (oldTarget <= c) {
    newTarget = oldTarget;
  } else if (b < 0 && oldTarget <= c - b) {
    // With c = 2 and b = -1 the deleted neuron was number 3, the one value above c and not above c
    // - b.
    record(removeFrom, removeTo, "");  // it reached a deleted neuron
    return;
  } else {
    newTarget = oldTarget + b;
  }
  long newKey = newTarget - n;
  if (newKey == key) return;
  SString t;
  t.sprintf("%ld", newKey);
  record(keyStart, keyEnd, t);
}

void f1_Reader::itemDeletionRange(int commaPos, int itemStart, int itemEnd, int& from, int& to) const {
  from = itemStart;
  to = itemEnd;
  if (commaPos >= 0) {
    from = commaPos;
  } else {
    int q = skipBlanks(itemEnd);
    if (at(q) == ',') to = q + 1;  // the first item: take the comma after it
  }
}

bool f1_Reader::fail(int position) {
  failPosition = position;
  return false;
}

int f1_Reader::skipBlanks(int p) const {
  while (p < length && isF1Blank(text[p])) p++;
  return p;
}

void f1_Reader::record(int from, int to, const SString& replacement) {
  f1_SubMutation m;
  m.from = from;
  m.to = to;
  m.replacement = replacement;
  subMutations.push_back(m);
}
