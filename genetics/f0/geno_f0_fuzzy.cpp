// genetics/f0/geno_f0_fuzzy.cpp - Geno_f0Fuzzy: check, repair, mutation and crossover of an f0 fuzzy controller.
//
// Sections:
//   (top)              the settings table, the Controller of an f0 text, set and rule text helpers, Draft
//   Shared steps       sets made, sorted and matched; rules renumbered, repeats and duplicates dropped
//   Texts              rules and sets written and read
//   Check and repair   checkValidity, validate, checkFuzzy
//   Mutation           mutateOnce, mutate
//   Crossover          the two parents' rules combined into the first
#include "genetics/f0/geno_f0_fuzzy.h"

#include "foundation/log/logger_to_memory.h"
#include "foundation/math/gaussian_generator.h"
#include "foundation/math/random_generator.h"
#include "foundation/param/member_offset.h"
#include "foundation/param/synt_param.h"
#include "model/fuzzy_controller_text.h"
#include "model/geno.h"
#include "model/model.h"
#include "model/neuro.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The first row announces one group and 8 fields: two limits and six method values. mutate draws
// one method per attempt with pickWeightedIndex, so the values work as weights relative to each
// other and not as separate probabilities.
constexpr ParamEntry fuzzyGeneticsTable[] = {
    {"Genetics: f0-fuzzy", 1, 8, "Geno_f0Fuzzy", nullptr, 0, nullptr, nullptr, nullptr},
    {"f0Fuzzy_maxSets", 0, 0, "Max. sets", "d 0 999", MEMBER_OFFSET(Geno_f0Fuzzy, maxSets), nullptr, nullptr,
     "Maximum number of fuzzy sets"},
    {"f0Fuzzy_maxRules", 0, 0, "Max. rules", "d 0 999", MEMBER_OFFSET(Geno_f0Fuzzy, maxRules), nullptr, nullptr,
     "Maximum number of fuzzy rules"},
    {"f0Fuzzy_prob0", 0, 0, "Add new fuzzy set (with simple rule)", "f 0 1",
     MEMBER_OFFSET(Geno_f0Fuzzy, probs[Geno_f0Fuzzy::FUZZY_ADD_SET]), nullptr, nullptr,
     "Probability of adding new fuzzy set with simple rule, which uses this set (1=proceed on all genes, 0.1=proceed "
     "on ten percent)"},
    {"f0Fuzzy_prob1", 0, 0, "Remove fuzzy set", "f 0 1",
     MEMBER_OFFSET(Geno_f0Fuzzy, probs[Geno_f0Fuzzy::FUZZY_REMOVE_SET]), nullptr, nullptr,
     "Probability of removing fuzzy set (1=proceed on all genes, 0.1=proceed on ten percent)"},
    {"f0Fuzzy_prob2", 0, 0, "Add new rule", "f 0 1", MEMBER_OFFSET(Geno_f0Fuzzy, probs[Geno_f0Fuzzy::FUZZY_ADD_RULE]),
     nullptr, nullptr, "Probability of adding new rule (1=proceed on all genes, 0.1=proceed on ten percent)"},
    {"f0Fuzzy_prob3", 0, 0, "Remove rule", "f 0 1",
     MEMBER_OFFSET(Geno_f0Fuzzy, probs[Geno_f0Fuzzy::FUZZY_REMOVE_RULE]), nullptr, nullptr,
     "Probability of removing rule (1=proceed on all genes, 0.1=proceed on ten percent)"},
    {"f0Fuzzy_prob4", 0, 0, "Add new input/output to existing rule", "f 0 1",
     MEMBER_OFFSET(Geno_f0Fuzzy, probs[Geno_f0Fuzzy::FUZZY_ADD_PAIR]), nullptr, nullptr,
     "Probability of adding new input or output to exisitng rule (1=proceed on all genes, 0.1=proceed on ten "
     "percent)"},
    {"f0Fuzzy_prob5", 0, 0, "Remove input/output from existing rule", "f 0 1",
     MEMBER_OFFSET(Geno_f0Fuzzy, probs[Geno_f0Fuzzy::FUZZY_REMOVE_PAIR]), nullptr, nullptr,
     "Probability of removing input or output from exisitng rule (1=proceed on all genes, 0.1=proceed on ten "
     "percent)"},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(fuzzyGeneticsTable));

// Neuron 2, the controller, reads neuron 0, and neuron 3 reads the controller and feeds neuron 1.
// This gives it the input and the output that checkFuzzy demands, with one set and one rule.
constexpr const char* kSimplest =
    "p:\n"
    "p:1\n"
    "j:0,1\n"
    "n:d=\"G\",j=0\n"
    "n:d=\"|\",j=0\n"
    "n:d=\"Fuzzy: ns=1, nr=1, fs=-1;0;0;1;, fr=0;0:0;0/\"\n"
    "n:d=\"ChSel:ch=0\"\n"
    "c:2, 0\n"
    "c:3, 2\n"
    "c:1, 3\n";
// The fallback pair for crossOver. They belong together: the one rule refers to set 0, the only
// set.
constexpr const char* kDefaultSets = "-1;0;0;1;";
constexpr const char* kDefaultRules = "0;0:0;0/";

double uniform() { return getRandomGenerator().nextUnit(); }

using Pair = Geno_f0Fuzzy::Pair;
using Rule = Geno_f0Fuzzy::Rule;
using Set = Geno_f0Fuzzy::Set;

// The Model of an f0 text and its first fuzzy controller.
struct Controller {
  // neuro points into this Model, so it is valid only as long as the Model is held and not loaded
  // again.
  std::unique_ptr<Model> model;
  Neuro* neuro = nullptr;
  int inputs = 0, outputs = 0;
  int ns = 0, nr = 0;
  std::string fs, fr;

  // False without a valid Model or a "Fuzzy" neuron.
  bool load(const char* text) {
    model = std::make_unique<Model>(Geno(text, '0', nullptr, nullptr), Model::SHAPETYPE_BALL_AND_STICK);
    if (!model->isValid()) return false;
    neuro = GenoOperators::findNeuroWithClass(model.get(), Neuro::getClass(SString("Fuzzy")));
    if (!neuro) return false;
    inputs = neuro->getInputCount();
    outputs = FuzzyControllerText::countOutputs(*model, neuro);
    SyntParam p = neuro->getClassPropertiesParam();
    ns = p.getIntById("ns");
    nr = p.getIntById("nr");
    fs = p.getStringById("fs").c_str();
    fr = p.getStringById("fr").c_str();
    return true;
  }
  // What mutation and crossover need beyond a successful load. checkFuzzy tests these conditions
  // one by one, since it gives them different answers.
  bool usable() const { return inputs > 0 && outputs > 0 && !fs.empty() && !fr.empty() && ns >= 1 && nr >= 1; }

  // Writes the four properties and replaces text by the Model's f0 text; false when the Model does not close.
  bool store(int newNs, int newNr, const std::string& newFs, const std::string& newFr, char*& text) {
    // On failure the caller's text is untouched, but the Model keeps the new properties; a
    // Controller is therefore stored once and then given up.
    model->open();
    {
      // The block ends p before the Model is closed and checked.
      SyntParam p = neuro->getClassPropertiesParam();
      p.setIntById("ns", newNs);
      p.setIntById("nr", newNr);
      p.setStringById("fs", SString(newFs.c_str()));
      p.setStringById("fr", SString(newFr.c_str()));
    }
    if (!model->close()) return false;
    GenoOperators::replaceText(text, model->getGeno().getRawGenotype().c_str());
    return true;
  }
};

// Measures a text by its numbers, as each number is followed by one separator: "0;0:0;0/" counts
// 4, and so does "-1;0;0;1;".
int countSeparators(const std::string& text) {
  return (int)std::count_if(text.begin(), text.end(), [](char c) { return c == ':' || c == ';' || c == '/'; });
}

// The first count pieces of a sets text, as parseFuzzySets splits it.
std::vector<std::string> setPieces(const std::string& fs, size_t count) {
  // Keeps the values as text, so that sets a mutation does not touch are written back with their
  // own spelling. A final ';' adds no empty piece, and a last piece without one still counts.
  std::vector<std::string> pieces;
  size_t pos = 0;
  while (pieces.size() < count && pos < fs.size()) {
    size_t end = fs.find(';', pos);
    if (end == std::string::npos) end = fs.size();
    pieces.push_back(fs.substr(pos, end - pos));
    pos = end + 1;
  }
  return pieces;
}

std::string piecesText(const std::vector<std::string>& pieces) {
  std::string text;
  for (const std::string& p : pieces) text += p + ";";
  return text;
}

bool ordered(const Set& s) { return s[0] <= s[1] && s[1] <= s[2] && s[2] <= s[3]; }

bool isDigits(const std::string& s) {
  // An empty string is refused explicitly, because all_of would accept it; "1;;2" fails for this
  // reason.
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Saturating, as the controller's reader does.
int readIndex(const std::string& digits) {
  long long value = 0;
  // The cap is applied after every digit, so the running value cannot overflow however long the
  // number is.
  for (char c : digits) value = std::min<long long>(value * 10 + (c - '0'), FuzzyControllerText::kMaxIndex);
  return (int)value;
}

// The pairs of one part of a rule ("i;s;i;s"); false when a number is not all digits.
bool splitPairs(const std::string& part, std::vector<Pair>& pairs) {
  std::vector<int> numbers;
  size_t pos = 0;
  // Takes the piece after the last ';' too, even an empty one, so "1;" fails. "1;0;2;3" gives the
  // pairs (1, 0) and (2, 3).
  for (;;) {
    size_t end = part.find(';', pos);
    std::string piece = part.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    if (!isDigits(piece)) return false;
    numbers.push_back(readIndex(piece));
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  // A last number without a partner would be dropped silently, hence the call to wholePairs before
  // this function.
  for (size_t i = 0; i + 1 < numbers.size(); i += 2) pairs.push_back({numbers[i], numbers[i + 1]});
  return true;
}

// A part holds whole pairs: more than one character and an odd number of ';'.
bool wholePairs(const std::string& part) {
  // "0;1" has one ';' and "0;1;2;3" has three; "0;1;2" has two and is refused.
  return part.size() > 1 && std::count(part.begin(), part.end(), ';') % 2 == 1;
}

// Checks (or repairs) the indexes of one part; false at the first fault in check mode.
bool fixPairs(const std::vector<Pair>& pairs, int count, int setCount, bool repair, std::vector<Pair>& out) {
  for (Pair p : pairs) {
    if (p.index >= count) {
      if (!repair) return false;
      // count and setCount must be at least 1, or the repaired index would be -1; checkFuzzy
      // returns early when either is 0.
      p.index = count - 1;
    }
    // Tested after the index is brought into range, since that can create repeats: with count 2,
    // the indexes 1 and 5 both end as 1 and the second pair goes. out must start empty.
    if (std::any_of(out.begin(), out.end(), [&](const Pair& q) { return q.index == p.index; })) {
      if (!repair) return false;
      continue;
    }
    if (p.set >= setCount) {
      if (!repair) return false;
      p.set = setCount - 1;
    }
    out.push_back(p);
  }
  return true;
}

// readRules is given the number of sets and rules but not the neuron's inputs and outputs, so
// their indexes are checked here.
bool indexesFit(const std::vector<Rule>& rules, int inputs, int outputs) {
  for (const Rule& r : rules) {
    for (const Pair& p : r.inputs)
      if (p.index >= inputs) return false;
    for (const Pair& p : r.outputs)
      if (p.index >= outputs) return false;
  }
  return true;
}

std::string pairsText(const std::vector<Pair>& pairs) {
  std::string text;
  // Two ints of up to 11 characters, two separators and the terminator need 25 bytes.
  char buffer[32];
  for (size_t i = 0; i < pairs.size(); i++) {
    std::snprintf(buffer, sizeof buffer, "%s%d;%d", i ? ";" : "", pairs[i].index, pairs[i].set);
    text += buffer;
  }
  return text;
}

// Inputs (0, 1) and (2, 0) with the output (0, 3) give "0;1;2;0:0;3/", the form that readRules
// takes apart again.
std::string ruleText(const Rule& r) { return pairsText(r.inputs) + ":" + pairsText(r.outputs) + "/"; }

// One pair of a random index below count and a random set below sets.
Pair randomPair(int count, int sets) { return {GenoOperators::randomIndex(count), GenoOperators::randomIndex(sets)}; }

// Moves rule k behind all the others.
void moveToEnd(std::vector<Rule>& rules, size_t k) {
  // Copied first, as erase destroys the element.
  Rule r = rules[k];
  rules.erase(rules.begin() + (long)k);
  rules.push_back(r);
}
}  // namespace

// The controller being mutated: its parsed sets and rules and the texts to write.
struct Geno_f0Fuzzy::Draft {
  // Three views of the same data have to agree: sets, pieces (four per set) and fs, then rules and
  // fr. Whoever changes the lists must extend or rewrite the texts, because mutate stores only the
  // texts and the list sizes.
  int inputs = 0, outputs = 0;
  std::vector<Set> sets;
  std::vector<std::string> pieces;  // the text of each set number
  std::vector<Rule> rules;
  std::string fs, fr;
  // Counted in numbers of the texts, the unit of countSeparators.
  int added = 0, removed = 0;

  void rewriteSets() { fs = piecesText(pieces); }
  void rewriteRules() { fr = rulesText(rules); }
  // Drops sets no rule uses any more (renumbering the rules); rewrites fs when some went.
  void dropUnused() {
    // The rules change here but fr does not, so a caller has to call rewriteRules() afterwards.
    std::vector<int> map;
    if (!dropUnusedSets(sets, &pieces, rules, map)) return;
    renumberRuleSets(rules, map);
    rewriteSets();
  }
};

Geno_f0Fuzzy::Geno_f0Fuzzy() {
  par.setup(fuzzyGeneticsTable, this);
  supported_format = "0";
  name = "Fuzzy control system";
}

const char* Geno_f0Fuzzy::getSimplest() { return kSimplest; }

// --- Shared steps ---

void Geno_f0Fuzzy::sortSet(Set& set) {
  // Sorting restores the order that ordered() checks: -1.2, 0.3, 0.1, 0.5 becomes -1, 0.1, 0.3,
  // 0.5.
  for (double& v : set) v = std::clamp(v, -1.0, 1.0);
  std::sort(set.begin(), set.end());
}

void Geno_f0Fuzzy::makeRandomSet(Set& set) {
  GaussianGenerator& gauss = getGaussianGenerator();
  // A Gaussian draw of 1 gives a width of 0.4. The cap of 2 is the full length of the range from
  // -1 to 1.
  double width = std::min(std::fabs(0.25 * gauss.next() + 0.15), 2.0);
  double middle = getRandomGenerator().randomUniform(-1, 1);
  // The inner points set[1] and set[2] lie width apart, and the coin decides whether the inner
  // stretch extends left or right from middle. The outer points are then placed at a random
  // distance beyond them.
  if (uniform() <= 0.5) {
    set[2] = middle;
    set[1] = middle - width;
    set[3] = middle + std::min(std::fabs(0.15 * gauss.next()), 2.0);
    set[0] = set[1] - std::min(std::fabs(0.15 * gauss.next()), 2.0);
  } else {
    set[1] = middle;
    set[0] = middle - std::min(std::fabs(0.15 * gauss.next()), 2.0);
    set[2] = middle + width;
    set[3] = set[2] + std::min(std::fabs(0.15 * gauss.next()), 2.0);
  }
  // The values are in order already but may lie outside the range: middle 0.9 and width 0.4 can
  // give 1.3, which becomes 1.
  sortSet(set);
}

int Geno_f0Fuzzy::findNearestSet(const Set& set, const std::vector<Set>& sets) {
  int nearest = -1;
  // Two sets within [-1, 1] differ by at most 4 * 2 = 8, so some set beats this start value; -1
  // comes back only for an empty list. On a tie the lower number wins.
  double best = 10;
  for (size_t i = 0; i < sets.size(); i++) {
    double d = 0;
    for (size_t k = 0; k < 4; k++) d += std::fabs(set[k] - sets[i][k]);
    if (d < best) {
      best = d;
      nearest = (int)i;
    }
  }
  return nearest;
}

// map gives the new number for each old one. Apply it once only: a second pass would translate
// numbers that are already new. Numbers outside map stay as they are.
void Geno_f0Fuzzy::renumberRuleSets(std::vector<Rule>& rules, const std::vector<int>& map) {
  for (Rule& r : rules)
    for (std::vector<Pair>* part : {&r.inputs, &r.outputs})
      for (Pair& p : *part)
        if (p.set >= 0 && (size_t)p.set < map.size()) p.set = map[(size_t)p.set];
}

// The rules are only read here, so after a true answer the caller must pass map to
// renumberRuleSets, or they would point at the wrong sets. With a false answer nothing was removed
// and map changes no number.
bool Geno_f0Fuzzy::dropUnusedSets(std::vector<Set>& sets, std::vector<std::string>* pieces,
                                  const std::vector<Rule>& rules, std::vector<int>& map) {
  std::vector<bool> used(sets.size(), false);
  for (const Rule& r : rules)
    for (const std::vector<Pair>* part : {&r.inputs, &r.outputs})
      for (const Pair& p : *part)
        if (p.set >= 0 && (size_t)p.set < used.size()) used[(size_t)p.set] = true;
  map.resize(sets.size());
  int dropped = 0;
  std::vector<Set> kept;
  std::vector<std::string> keptPieces;
  for (size_t s = 0; s < sets.size(); s++) {
    // With set 1 of three unused, map becomes 0, 1, 1: the old set 2 is now 1. The entry of a
    // dropped set has no meaning, but no rule refers to it.
    map[s] = (int)s - dropped;
    if (!used[s]) {
      dropped++;
      continue;
    }
    kept.push_back(sets[s]);
    if (pieces)
      for (size_t k = 0; k < 4 && s * 4 + k < pieces->size(); k++) keptPieces.push_back((*pieces)[s * 4 + k]);
  }
  if (dropped == 0) return false;
  sets = kept;
  if (pieces) *pieces = keptPieces;
  return true;
}

// The first pair on an index stays. Inputs and outputs are handled apart, so both may use the same
// index.
void Geno_f0Fuzzy::dropRepeatedIndexes(std::vector<Rule>& rules) {
  for (Rule& r : rules)
    for (std::vector<Pair>* part : {&r.inputs, &r.outputs}) {
      std::vector<Pair> kept;
      for (const Pair& p : *part)
        if (std::none_of(kept.begin(), kept.end(), [&](const Pair& q) { return q.index == p.index; })) kept.push_back(p);
      *part = kept;
    }
}

// Only the inputs are compared, in any order; rules with equal conditions and different outputs
// count as duplicates, and the earlier one stays. Equal sizes plus one-way containment prove
// equality only if no pair occurs twice, so dropRepeatedIndexes, or the check in fixPairs, has to
// come first.
void Geno_f0Fuzzy::dropDuplicateRules(std::vector<Rule>& rules) {
  std::vector<Rule> kept;
  for (const Rule& r : rules) {
    bool duplicate = std::any_of(kept.begin(), kept.end(), [&](const Rule& earlier) {
      if (earlier.inputs.size() != r.inputs.size()) return false;
      return std::all_of(earlier.inputs.begin(), earlier.inputs.end(), [&](const Pair& p) {
        return std::find(r.inputs.begin(), r.inputs.end(), p) != r.inputs.end();
      });
    });
    if (!duplicate) kept.push_back(r);
  }
  rules = kept;
}

// The entry for b[j] is at a.size() + j and receives the number of the first equal set in a.
// Entries without a match are not written, so the caller fills map with a mark of its own
// beforehand; crossOver uses -1. Equal means exactly equal values.
void Geno_f0Fuzzy::markDuplicateSets(const std::vector<Set>& a, const std::vector<Set>& b, std::vector<int>& map) {
  if (map.size() < a.size() + b.size()) map.resize(a.size() + b.size(), 0);
  for (size_t j = 0; j < b.size(); j++)
    for (size_t i = 0; i < a.size(); i++)
      if (a[i] == b[j]) {
        map[a.size() + j] = (int)i;
        break;
      }
}

// --- Texts ---

std::string Geno_f0Fuzzy::rulesText(const std::vector<Rule>& rules) {
  std::string text;
  for (const Rule& r : rules) text += ruleText(r);
  return text;
}

// Values are rounded to four decimals: 0.25 is written as "0.2500". Rounding cannot reverse the
// order of a sorted set.
std::string Geno_f0Fuzzy::setText(const Set& set) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "%.4lf;%.4lf;%.4lf;%.4lf;", set[0], set[1], set[2], set[3]);
  return buffer;
}

bool Geno_f0Fuzzy::readRules(const char* fr, int ns, int nr, std::vector<Rule>& rules) {
  std::vector<int32_t> sizes;
  std::vector<std::vector<int32_t>> read;
  int highestOutput = -1;
  // The sizes are needed to split the numbers, so they are parsed first; anything but 0 is a
  // failure. rules is assigned only after both parses succeed.
  if (FuzzyControllerText::parseRuleSizes(fr, sizes, nr) != 0) return false;
  if (FuzzyControllerText::parseRules(fr, sizes, read, ns, nr, highestOutput) != 0) return false;
  rules.assign((size_t)nr, {});
  for (size_t r = 0; r < (size_t)nr; r++) {
    size_t inputs = (size_t)sizes[r * 2];
    // read[r] lists a rule's numbers flat, inputs first. For "0;1;2;0:0;3/" there are 2 input
    // pairs, so k = 0 and 2 lie below 4 and go to the inputs, and k = 4 goes to the outputs.
    for (size_t k = 0; k + 1 < read[r].size(); k += 2)
      (k < inputs * 2 ? rules[r].inputs : rules[r].outputs).push_back({read[r][k], read[r][k + 1]});
  }
  return true;
}

// --- Check and repair ---

int Geno_f0Fuzzy::checkValidity(const char* geno, const char*) {
  // checkFuzzy takes a replaceable text because repair rewrites it. With repair off it writes
  // nothing, but the const text still has to be copied to be passed.
  char* copy = newText(geno);
  int result = checkFuzzy(copy, false);
  freeText(copy);
  return result;
}

// In repair mode the answer is GENOPER_OK throughout; a text without a repairable controller is
// left as it is.
int Geno_f0Fuzzy::validate(char*& geno, const char*) { return checkFuzzy(geno, true); }

// One pass serves both modes: a check returns at the first fault, a repair mends or skips it and
// goes on. Answers above 2 are places in the fs text, or in fr with the length of fs added; they
// are not places in the genotype.
int Geno_f0Fuzzy::checkFuzzy(char*& geno, bool repair) {
  LoggerToMemory quiet(LOGGER_ENABLE);  // a broken genotype is the answer, not news
  Controller c;
  if (!c.load(geno) || c.inputs == 0 || c.outputs == 0) return repair ? GENOPER_OK : 1;
  if (c.fs.empty() || c.fr.empty()) return repair ? GENOPER_OK : 2;
  if (!repair && (c.ns < 1 || c.nr < 1)) return 2;
  // In a repair these also limit how many sets and rules are taken over; surplus ones are cut.
  int ns = std::max(c.ns, 1), nr = std::max(c.nr, 1);

  // Sets: pieces of digits, '.' and '-' within [-1, 1], four to a set, each set in order.
  std::string newSets;
  int setCount = 0;
  Set set{};
  int held = 0;
  // A check reads on past ns sets, so that the count can be compared after the loop.
  for (size_t pos = 0; pos < c.fs.size() && !(repair && setCount >= ns);) {
    size_t end = std::min(c.fs.find(';', pos), c.fs.size());
    std::string piece = c.fs.substr(pos, end - pos);
    // The 1-based place of the ';' that ends the piece: in "-1;0;x;1;" the fault in x is reported
    // as 7.
    int faultAt = (int)end + 1;
    pos = end + 1;
    std::string clean;
    for (char ch : piece)
      if ((ch >= '0' && ch <= '9') || ch == '.' || ch == '-') clean += ch;
    if (piece.empty() || clean.size() != piece.size()) {
      if (!repair) return faultAt;
      // A piece with nothing usable is left out, so the values after it move up one place in their
      // sets.
      if (clean.empty()) continue;
    }
    double v = std::strtod(clean.c_str(), nullptr);
    if (v < -1 || v > 1) {
      if (!repair) return faultAt;
      v = std::clamp(v, -1.0, 1.0);
    }
    // A set is written only when four values are together; one to three left at the end are not
    // written.
    set[(size_t)held++] = v;
    if (held < 4) continue;
    held = 0;
    if (!ordered(set)) {
      if (!repair) return faultAt;
      sortSet(set);
    }
    newSets += setText(set);
    setCount++;
  }
  if (!repair && setCount != ns) return (int)c.fs.size();
  if (setCount == 0) return GENOPER_OK;  // repair: no set to keep, nothing the rules could use

  // Rules: "pairs:pairs/" each, indexes below the inputs, outputs and sets, each index once per part.
  std::vector<Rule> rules;
  // Places in fr are reported as if it followed directly on fs.
  int base = (int)c.fs.size();
  for (size_t pos = 0; pos < c.fr.size() && !(repair && (int)rules.size() >= nr);) {
    size_t end = std::min(c.fr.find('/', pos), c.fr.size());
    // A last rule without its '/' is a fault in a check, while a repair still reads it.
    bool closed = end < c.fr.size();
    std::string text = c.fr.substr(pos, end - pos);
    int faultAt = base + (int)end + 1;
    pos = end + 1;
    std::string clean;
    for (char ch : text)
      if ((ch >= '0' && ch <= '9') || ch == ';' || ch == ':') clean += ch;
    if (!repair && (!closed || clean.size() != text.size())) return faultAt;
    size_t colon = clean.find(':');
    std::string inPart = clean.substr(0, colon);
    std::string outPart = colon == std::string::npos ? std::string() : clean.substr(colon + 1);
    std::vector<Pair> ins, outs;
    // The order matters: splitPairs is reached only with a ':' present and whole pairs on both
    // sides. A repair drops a rule that fails here entirely.
    if (colon == std::string::npos || !wholePairs(inPart) || !wholePairs(outPart) || !splitPairs(inPart, ins) ||
        !splitPairs(outPart, outs)) {
      if (!repair) return faultAt;
      continue;
    }
    if (!repair && ((int)ins.size() > c.inputs || (int)outs.size() > c.outputs)) return faultAt;
    Rule r;
    // Compares with the sets really read, not the declared ns: if only 2 sets were kept, a rule
    // using set 2 is moved to set 1.
    bool fits = fixPairs(ins, c.inputs, setCount, repair, r.inputs) &&
                fixPairs(outs, c.outputs, setCount, repair, r.outputs);
    if (!fits || (!repair && (int)rules.size() >= nr)) return faultAt;
    rules.push_back(r);
  }
  if (!repair) return (int)rules.size() != nr ? base + (int)c.fr.size() : GENOPER_OK;

  // A controller needs at least one rule, so a random one replaces rules that were all unreadable.
  if (rules.empty()) {
    Rule r;
    r.inputs.push_back(randomPair(c.inputs, setCount));
    r.outputs.push_back(randomPair(c.outputs, setCount));
    rules.push_back(r);
  }
  // Bringing indexes into range can make two different rules equal. The counts stored below are
  // those of the final lists, which also corrects wrong ns and nr values.
  dropDuplicateRules(rules);
  c.store(setCount, (int)rules.size(), newSets, rulesText(rules), geno);
  return GENOPER_OK;
}

// --- Mutation ---

bool Geno_f0Fuzzy::mutateOnce(Draft& d, int kind) {
  // The counts before the change; several cases compare with them afterwards. A false answer may
  // leave d half changed, so each attempt needs a fresh copy.
  int ns = (int)d.sets.size(), nr = (int)d.rules.size();
  switch (kind) {
    case FUZZY_ADD_SET: {
      if (ns >= maxSets) return false;
      Set set;
      makeRandomSet(set);
      std::string text = setText(set);
      // Appending leaves the existing text as it was; sets and pieces are extended to match.
      d.fs += text;
      for (const std::string& p : setPieces(text, 4)) d.pieces.push_back(p);
      d.sets.push_back(set);
      // The old count ns is the number of the new set. The rule's input uses it, and its output
      // may draw any set, hence ns + 1. When the rules are full the set is added alone, counting 4
      // numbers instead of 8.
      if (nr < maxRules) {
        Rule r;
        r.inputs.push_back({randomIndex(d.inputs), ns});
        r.outputs.push_back(randomPair(d.outputs, ns + 1));
        d.rules.push_back(r);
        d.fr += ruleText(r);
        d.added += 4;
      }
      d.added += 4;
      return true;
    }
    case FUZZY_REMOVE_SET: {
      if (ns == 1) return false;
      size_t k = (size_t)randomIndex(ns);
      // Kept as a copy, because the search for the nearest set runs after it is erased.
      Set gone = d.sets[k];
      d.sets.erase(d.sets.begin() + (long)k);
      // Set k owns the pieces 4k to 4k + 3; for k = 1 these are 4 to 7.
      d.pieces.erase(d.pieces.begin() + (long)(k * 4), d.pieces.begin() + (long)(k * 4 + 4));
      std::vector<int> map((size_t)ns);
      for (size_t s = 0; s < map.size(); s++) map[s] = s < k ? (int)s : (int)s - 1;
      // The search runs on the shortened list, so its result is already a new number. With four
      // sets and k = 1 the map is 0, nearest, 1, 2.
      map[k] = std::max(findNearestSet(gone, d.sets), 0);
      renumberRuleSets(d.rules, map);
      dropRepeatedIndexes(d.rules);
      // Rules that differed only in the removed set and its replacement are now equal.
      dropDuplicateRules(d.rules);
      d.rewriteSets();
      d.rewriteRules();
      d.removed += 4;
      return true;
    }
    case FUZZY_ADD_RULE: {
      if (nr >= maxRules) return false;
      int conditions = 1 + randomIndex(d.inputs), conclusions = 1 + randomIndex(d.outputs);
      Rule r;
      for (int i = 0; i < conditions; i++) r.inputs.push_back(randomPair(d.inputs, ns));
      for (int o = 0; o < conclusions; o++) r.outputs.push_back(randomPair(d.outputs, ns));
      // In front, so that if the new rule repeats the conditions of an older one, the older one is
      // dropped. The count then stays at nr, and the test below rejects the attempt.
      d.rules.insert(d.rules.begin(), r);
      dropRepeatedIndexes(d.rules);
      dropDuplicateRules(d.rules);
      if ((int)d.rules.size() != nr + 1) return false;
      d.rewriteRules();
      d.added += 2 * (conditions + d.outputs);
      return true;
    }
    case FUZZY_REMOVE_RULE: {
      if (nr == 1) return false;
      size_t k = (size_t)randomIndex(nr);
      d.removed += countSeparators(ruleText(d.rules[k])) - 1;
      d.rules.erase(d.rules.begin() + (long)k);
      // dropUnused may renumber the sets in the rules, so fr has to be written after it.
      d.dropUnused();
      d.rewriteRules();
      return true;
    }
    case FUZZY_ADD_PAIR: {
      // The new pair goes to the back of its part, and dropRepeatedIndexes keeps the first pair on
      // an index, so an existing pair is not replaced.
      size_t k = (size_t)randomIndex(nr);
      if (uniform() > 0.5)
        d.rules[k].inputs.push_back(randomPair(d.inputs, ns));
      else
        d.rules[k].outputs.push_back(randomPair(d.outputs, ns));
      moveToEnd(d.rules, k);
      dropRepeatedIndexes(d.rules);
      dropDuplicateRules(d.rules);
      // A lower count means the changed rule now has the conditions of another one, so the attempt
      // fails.
      if ((int)d.rules.size() != nr) return false;
      d.rewriteRules();
      d.added += 2;
      return true;
    }
    case FUZZY_REMOVE_PAIR: {
      size_t k = (size_t)randomIndex(nr);
      // A reference into the rule itself; moveToEnd erases that rule, so part must not be used
      // after it.
      std::vector<Pair>& part = uniform() <= 0.5 ? d.rules[k].outputs : d.rules[k].inputs;
      int pairs = (int)part.size();
      // The draw has one value more than there are pairs: two pairs give 0, 1 or 2, and 2 removes
      // nothing.
      int r = randomIndex(pairs + 1);
      // a part keeps at least one pair: an empty one would not read back
      if (r == pairs || pairs < 2) return false;
      part.erase(part.begin() + r);
      moveToEnd(d.rules, k);
      dropRepeatedIndexes(d.rules);
      dropDuplicateRules(d.rules);
      if ((int)d.rules.size() != nr) return false;
      d.removed += 2;
      d.dropUnused();
      d.rewriteRules();
      return true;
    }
    default:
      return false;
  }
}

// Parses the controller once into base and tries random methods on copies of it. geno, chg and
// method are written only after an attempt succeeded and the Model closed.
int Geno_f0Fuzzy::mutate(char*& geno, float& chg, int& method) {
  LoggerToMemory quiet(LOGGER_ENABLE);
  Controller c;
  if (!c.load(geno) || !c.usable()) return GENOPER_OPFAIL;
  Draft base;
  base.inputs = c.inputs;
  base.outputs = c.outputs;
  std::vector<double> values;
  if (FuzzyControllerText::parseFuzzySets(c.fs.c_str(), values, c.ns) != 0) return GENOPER_OPFAIL;
  for (size_t s = 0; s < (size_t)c.ns; s++)
    base.sets.push_back({values[s * 4], values[s * 4 + 1], values[s * 4 + 2], values[s * 4 + 3]});
  base.pieces = setPieces(c.fs, (size_t)c.ns * 4);
  // Rules that refer to missing inputs or outputs are refused here and not repaired.
  if (!readRules(c.fr.c_str(), c.ns, c.nr, base.rules) || !indexesFit(base.rules, c.inputs, c.outputs))
    return GENOPER_OPFAIL;
  base.fs = c.fs;
  base.fr = c.fr;
  int size = countSeparators(c.fs) + countSeparators(c.fr);

  for (int attempt = 0; attempt < kMutationAttempts; attempt++) {
    int kind = pickWeightedIndex(probs, FUZZY_METHOD_COUNT);
    // No method can be drawn, so further attempts would not help. A drawn method that finds
    // nothing to do, such as adding a set at the limit, leads to a new draw instead.
    if (kind < 0) return GENOPER_OPFAIL;
    Draft d = base;
    if (!mutateOnce(d, kind)) continue;
    if (!c.store((int)d.sets.size(), (int)d.rules.size(), d.fs, d.fr, geno)) return GENOPER_OPFAIL;
    method = kind;
    int changed = d.added + d.removed;
    // What remained plus what changed. At size 20, removing 4 numbers gives 4 / (16 + 4) = 0.2,
    // and adding 8 gives 8 / 28, about 0.29.
    int total = std::max(size - d.removed, 0) + changed;
    chg = total > 0 ? (float)changed / (float)total : 0.0f;
    return GENOPER_OK;
  }
  return GENOPER_OPFAIL;
}

// --- Crossover ---

namespace {
struct Parent {
  Controller c;
  std::vector<Set> sets;
  std::vector<Rule> rules;
  // One flag per rule, set once the rule has gone into the child, so that no rule is used twice.
  std::vector<bool> taken;
  int size = 0;
  // Pairs of the rules copied whole; the change measure is worked out from these.
  int copiedPairs = 0;

  bool load(const char* text) {
    if (!c.load(text) || !c.usable()) return false;
    std::vector<double> values;
    if (FuzzyControllerText::parseFuzzySets(c.fs.c_str(), values, c.ns) != 0) return false;
    for (size_t s = 0; s < (size_t)c.ns; s++)
      sets.push_back({values[s * 4], values[s * 4 + 1], values[s * 4 + 2], values[s * 4 + 3]});
    if (!Geno_f0Fuzzy::readRules(c.fr.c_str(), c.ns, c.nr, rules) || !indexesFit(rules, c.inputs, c.outputs))
      return false;
    taken.assign(rules.size(), false);
    size = countSeparators(c.fs) + countSeparators(c.fr);
    return true;
  }
  bool hasFree() const { return std::find(taken.begin(), taken.end(), false) != taken.end(); }
  // A random free rule, or the free one nearest to it; -1 when all are taken.
  int takeFree() {
    int n = (int)rules.size();
    int r = GenoOperators::randomIndex(n);
    // Looks outwards from r on both sides: with n = 5 and r = 3 it tries 3, then 4 and 2. The
    // forward candidate wraps round and reaches each rule within n steps, so -1 means that none is
    // free.
    for (int distance = 0; distance < n; distance++) {
      for (int candidate : {(r + distance) % n, std::abs(r - distance)}) {
        if (candidate < n && !taken[(size_t)candidate]) {
          taken[(size_t)candidate] = true;
          return candidate;
        }
      }
    }
    return -1;
  }
};

Rule translated(const Rule& r, const std::vector<int>& setMap) {
  // renumberRuleSets works on a list, so the rule is wrapped in one. The parent's own rule stays
  // unchanged.
  std::vector<Rule> one{r};
  Geno_f0Fuzzy::renumberRuleSets(one, setMap);
  return one[0];
}

// Pairs of one part of a combined rule: a count between the two parts' sizes,
// drawn from both, one of two pairs on the same index left out.
std::vector<Pair> combinedPart(const std::vector<Pair>& a, const std::vector<Pair>& b) {
  // Parts of 1 and 3 pairs give 1 plus a draw of 0 to 2. The smaller size is subtracted from the
  // larger because the sizes are unsigned.
  int count = (int)std::min(a.size(), b.size()) +
              GenoOperators::randomIndex((int)(a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) + 1);
  std::vector<Pair> fromA = a, fromB = b;
  for (const Pair& p : a) {
    auto twin = std::find_if(fromB.begin(), fromB.end(), [&](const Pair& q) { return q.index == p.index; });
    if (twin == fromB.end()) continue;
    // One of the two pairs on an index survives, so parts that are both non-empty leave a
    // non-empty pool and the result has at least one pair.
    if (GenoOperators::randomCoin()) {
      fromB.erase(twin);
    } else {
      auto self = std::find(fromA.begin(), fromA.end(), p);
      if (self != fromA.end()) fromA.erase(self);
    }
  }
  std::vector<Pair> pool = fromA;
  pool.insert(pool.end(), fromB.begin(), fromB.end());
  std::vector<Pair> drawn;
  // a part that repeats an index may leave fewer pairs than asked for
  while ((int)drawn.size() < count && !pool.empty()) {
    size_t k = (size_t)GenoOperators::randomIndex((int)pool.size());
    drawn.push_back(pool[k]);
    pool.erase(pool.begin() + (long)k);
  }
  return drawn;
}
}  // namespace

// The child is parent 1 with a new controller: only the four properties of its neuron are
// replaced. g2 is read but not written.
int Geno_f0Fuzzy::crossOver(char*& g1, char*& g2, float& chg1, float& chg2) {
  LoggerToMemory quiet(LOGGER_ENABLE);
  Parent p1, p2;
  if (!p1.load(g1) || !p2.load(g2)) return GENOPER_OPFAIL;
  // The rules of both parents end up in one neuron, so their input and output indexes must mean
  // the same range.
  if (p1.c.inputs != p2.c.inputs || p1.c.outputs != p2.c.outputs) return GENOPER_OPFAIL;

  // Sets: all of parent 1's, then parent 2's that parent 1 lacks.
  size_t a = p1.sets.size();
  // Only the entries from a onwards are used; -1 marks a set of parent 2 that has no equal in
  // parent 1.
  std::vector<int> map(a + p2.sets.size(), -1);
  markDuplicateSets(p1.sets, p2.sets, map);
  std::vector<Set> sets = p1.sets;
  std::vector<int> map2(p2.sets.size());
  // If parent 1 has 2 sets and set 1 of parent 2's three equals its set 0, map2 becomes 2, 0, 3
  // and the child starts with 4 sets.
  for (size_t j = 0; j < p2.sets.size(); j++) {
    if (map[a + j] >= 0) {
      map2[j] = map[a + j];
      continue;
    }
    map2[j] = (int)sets.size();
    sets.push_back(p2.sets[j]);
  }
  std::vector<int> map1(a);
  for (size_t i = 0; i < a; i++) map1[i] = (int)i;

  // Rules: pairs of free rules combined, then the free ones copied whole.
  int nr1 = (int)p1.rules.size(), nr2 = (int)p2.rules.size();
  // Parents with 3 and 5 rules give a child of 3 to 5 rules before duplicates are dropped.
  int wanted = std::min(nr1, nr2) + randomIndex(std::abs(nr1 - nr2) + 1);
  std::vector<Rule> rules;
  // Both parents are tested first, because takeFree() would otherwise return -1 and be used as an
  // index.
  while ((int)rules.size() < wanted && p1.hasFree() && p2.hasFree()) {
    Rule r1 = translated(p1.rules[(size_t)p1.takeFree()], map1);
    Rule r2 = translated(p2.rules[(size_t)p2.takeFree()], map2);
    Rule child;
    child.inputs = combinedPart(r1.inputs, r2.inputs);
    child.outputs = combinedPart(r1.outputs, r2.outputs);
    rules.push_back(child);
  }
  // Reached with rules still wanted when one parent has run out: with 3 and 5 rules and 4 wanted,
  // three are combined and one is copied from the larger parent.
  for (Parent* p : {&p1, &p2})
    for (size_t k = 0; k < p->rules.size() && (int)rules.size() < wanted; k++) {
      if (p->taken[k]) continue;
      p->taken[k] = true;
      rules.push_back(translated(p->rules[k], p == &p1 ? map1 : map2));
      p->copiedPairs += (int)(p->rules[k].inputs.size() + p->rules[k].outputs.size());
    }

  std::vector<int> unused;
  // No pieces are passed, since the texts of all sets are written anew below. unused receives the
  // map from old to new set numbers.
  if (dropUnusedSets(sets, nullptr, rules, unused)) renumberRuleSets(rules, unused);
  dropRepeatedIndexes(rules);
  dropDuplicateRules(rules);
  std::string fs, fr = rulesText(rules);
  for (const Set& s : sets) fs += setText(s);
  if (fs.empty() || fr.empty()) {
    fs = kDefaultSets;
    fr = kDefaultRules;
    // Only the sizes of these lists are used from here on, so that both counts are stored as 1 to
    // match the default texts.
    sets.assign(1, Set{});
    rules.assign(1, Rule{});
  }
  if (!p1.c.store((int)sets.size(), (int)rules.size(), fs, fr, g1)) return GENOPER_OPFAIL;
  // A pair holds two numbers, and size counts numbers. With size 20 and 3 pairs copied whole the
  // change is 1 - 6 / 20 = 0.7; with none copied it is 1.
  chg1 = p1.size > 0 ? 1.0f - 2.0f * (float)p1.copiedPairs / (float)p1.size : 0.0f;
  chg2 = p2.size > 0 ? 1.0f - 2.0f * (float)p2.copiedPairs / (float)p2.size : 0.0f;
  return GENOPER_OK;
}
