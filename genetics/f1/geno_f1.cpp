// genetics/f1/geno_f1.cpp - Geno_f1, the genetic operators of the recursive encoding f1.
#include "genetics/f1/geno_f1.h"

#include "foundation/log/log.h"
#include "foundation/param/member_offset.h"
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

namespace {

// Checks, repairs, mutates, crosses and compares f1 genotypes, and colours them for display.
// Grammar work goes to the reader: for a mutation it lists candidate edits, one or a pair is made
// active, and ApplyMutations writes them into a copy of the text. When the number of neurons
// changes, a second reader pass corrects the connection keys before the caller's genotype is
// replaced. Repair balances and tidies plain characters first, then applies the reader's edits.
// The probabilities are indexed by f1_Reader::Kind, so their settings and METHOD_NAMES must keep
// the order of that enum.
constexpr ParamEntry f1SettingsTable[] = {
    {"Genetics: f1", 3, 11, "Genetics: f1", nullptr, 0, nullptr, nullptr, nullptr},
    {"Genetics: f1: Morphology", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"Genetics: f1: Neuron net", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"f1_xo_propor", 0, 0, "Proportional crossover", "d 0 1 1", MEMBER_OFFSET(Geno_f1::Settings, xo_propor), nullptr,
     nullptr,
     "Cross over (exchange) corresponding segments of the two parent genotypes?\n\n"
     "f1 uses a two-point crossing over.\n"
     "If this option is turned on, cut points will be selected proportionally to neural genes.\n"
     "Thus, if both parents have the same number of neurons, then this will be preserved in their children."},
    {"f1_smX", 1, 0, "Add/remove a stick X", "f 0 100 2", MEMBER_OFFSET(Geno_f1::Settings, probabilities[0]), nullptr,
     nullptr, nullptr},
    {"f1_smJunct", 1, 0, "Add/remove a branch ( )", "f 0 100 2", MEMBER_OFFSET(Geno_f1::Settings, probabilities[1]),
     nullptr, nullptr, nullptr},
    {"f1_smComma", 1, 0, "Add/remove a comma ,", "f 0 100 0.5", MEMBER_OFFSET(Geno_f1::Settings, probabilities[2]),
     nullptr, nullptr, nullptr},
    {"f1_smModif", 1, 0, "Add/remove a modifier", "f 0 100 2.5", MEMBER_OFFSET(Geno_f1::Settings, probabilities[3]),
     nullptr, nullptr, "Modifiers: LlRrCcQqFfMmIiEeWwAaSsDdGgBb"},
    {"f1_mut_exmod", 1, 0, "Excluded modifiers", "s 0 30", MEMBER_OFFSET(Geno_f1::Settings, mut_exmod), nullptr, nullptr,
     "Modifiers that will not be added nor deleted during mutation\n(all: LlRrCcQqFfMmIiEeWwAaSsDdGgBb)"},
    {"f1_nmNeu", 2, 0, "Add/remove a neuron", "f 0 100 2", MEMBER_OFFSET(Geno_f1::Settings, probabilities[4]), nullptr,
     nullptr, "Adds a (connected) neuron or removes a neuron"},
    {"f1_nmConn", 2, 0, "Add/remove neural connection", "f 0 100 1.5", MEMBER_OFFSET(Geno_f1::Settings, probabilities[5]),
     nullptr, nullptr, nullptr},
    {"f1_nmProp", 2, 0, "Add/remove neuron property setting", "f 0 100 1",
     MEMBER_OFFSET(Geno_f1::Settings, probabilities[6]), nullptr, nullptr, nullptr},
    {"f1_nmWei", 2, 0, "Change connection weight", "f 0 100 1", MEMBER_OFFSET(Geno_f1::Settings, probabilities[7]),
     nullptr, nullptr, nullptr},
    {"f1_nmVal", 2, 0, "Change property value", "f 0 100 1.5", MEMBER_OFFSET(Geno_f1::Settings, probabilities[8]), nullptr,
     nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// A setting row added or removed goes together with the 11 in the heading row.
static_assert(paramFieldCountMatches(f1SettingsTable));

const char* const METHOD_NAMES[f1_Reader::KIND_COUNT] = {
    "added or removed X",
    "added or removed branching",
    "added or removed a comma",
    "added or removed a modifier",
    "added or removed a neuron",
    "added or removed neural connection",
    "added or removed neuron property",
    "changed neural connection weight",
    "changed neuron property",
};

int countChar(const char* s, int from, int to, char c) {
  int n = 0;
  for (int i = from; i < to; i++) n += s[i] == c;
  return n;
}

// A ')' without its '(' becomes a blank; so do the last '('s left open.
// (Blanking the last open '(' never leaves a ')' unmatched, so one pass each way does.)
void balanceParentheses(std::string& t) {
  int depth = 0;
  for (char& c : t) {
    if (c == '(') {
      depth++;
    } else if (c == ')') {
      if (depth == 0)
        c = ' ';
      else
        depth--;
    }
  }
  // Goes by position, not by which '(' lacks a partner: "(X(X)(" has two too many, and blanking
  // the last two leaves "(X X) ".
  for (int i = (int)t.size() - 1; i >= 0 && depth > 0; i--)
    if (t[i] == '(') t[i] = ' ', depth--;
}

// Drops innermost empty branchings, fills empty neurons with N and drops the
// blanks and commas that open a neuron.
void tidy(std::string& t) {
  int n = (int)t.size();
  std::vector<int> next(n + 1);  // first position at or after i that is no blank or comma
  next[n] = n;
  for (int i = n - 1; i >= 0; i--) next[i] = (GenoOperators::isWS(t[i]) || t[i] == ',') ? next[i + 1] : i;
  std::string out;
  out.reserve(n + 2);
  for (int i = 0; i < n;) {
    char c = t[i];
    if (c != '(' && c != '[') {
      out += c;
      i++;
      continue;
    }
    // One pass removes a single level: "(())" becomes "()", because the outer pair is judged by
    // the text as it came in.
    int j = next[i + 1];
    if (j < n && t[j] == (c == '(' ? ')' : ']')) {
      if (c == '[') out += "[N]";
      i = j + 1;
      continue;
    }
    out += c;
    // A neuron resumes at its first real character, which drops the leading blanks and commas; a
    // branching keeps its own, since "(,X)" is valid f1.
    i = c == '[' ? j : i + 1;
  }
  t.swap(out);
}

// No white space; every comma followed by one blank.
void rewrite(std::string& t) {
  std::string out;
  out.reserve(t.size() + t.size() / 4);
  for (char c : t) {
    if (GenoOperators::isWS(c)) continue;
    out += c;
    if (c == ',') out += ' ';
  }
  t.swap(out);
}

// Token starts: one per character outside neurons, one per whole neuron.
std::vector<int> crossoverTokens(const char* s, std::vector<bool>* isNeuron) {
  std::vector<int> starts;
  for (int i = 0; s[i];) {
    starts.push_back(i);
    bool neuron = s[i] == '[';
    if (isNeuron) isNeuron->push_back(neuron);
    if (neuron) {
      while (s[i] && s[i] != ']') i++;
      if (s[i]) i++;
    } else {
      i++;
    }
  }
  return starts;
}

// Only token starts are drawn, so a cut neither splits a neuron nor lies at the very end. The text
// must not be empty, which crossOver tests beforehand.
void drawCuts(const char* s, int& a, int& b) {
  std::vector<int> tokens = crossoverTokens(s, nullptr);
  int n = (int)tokens.size();
  a = tokens[GenoOperators::randomIndex(n)];
  b = tokens[GenoOperators::randomIndex(n)];
  if (a > b) std::swap(a, b);
}

// The cut of text `from` placed in text `to` after as many neurons and as
// many plain characters as in front of it.
int mapCut(const char* from, int cut, const char* to) {
  int neurons = 0, lastEnd = 0;
  for (int i = 0; i < cut; i++)
    if (from[i] == '[') {
      neurons++;
      while (from[i] && from[i] != ']') i++;
      lastEnd = from[i] ? i + 1 : i;
    }
  // Counts the characters since the last neuron. Cut 6 in "XX[N]XX" has one neuron and one plain
  // character before it, so in "X[N]XXX" it lands at 5.
  int plain = cut - lastEnd;
  int p = 0, length = (int)strlen(to);
  for (int k = 0; k < neurons; k++) {
    while (p < length && to[p] != '[') p++;
    if (p == length) return length;
    while (p < length && to[p] != ']') p++;
    if (p < length) p++;
  }
  // Stopping at '[' keeps the number of neurons in front of the cut the same in both texts.
  for (int k = 0; k < plain && p < length && to[p] != '['; k++) p++;
  return p;
}

// A relative difference from 0 to 1 for counts: 3 against 4 gives 0.25, and two zeros count as
// equal instead of dividing by zero.
double countTerm(int a, int b) {
  int larger = a > b ? a : b;
  return larger == 0 ? 0.0 : std::fabs((double)(a - b)) / larger;
}

// Sticks outside neurons from p to the end of the segment (at '(' or ','); p moves past the separator.
int segmentSticks(const char*& p) {
  int sticks = 0;
  while (*p && *p != '(' && *p != ',') {
    if (*p == '[') {
      while (*p && *p != ']') p++;
      // An unclosed '[' leaves p on the terminator, which the step below must not pass.
      if (!*p) break;
    } else if (*p == 'X') {
      sticks++;
    }
    p++;
  }
  if (*p) p++;
  return sticks;
}

}  // namespace

Geno_f1::Geno_f1() {
  supported_format = "1";
  par.setup(f1SettingsTable, &settings);
  for (const char* m : METHOD_NAMES) mutation_method_names.push_back(m);
  par.setDefaults();
  // The table row of mut_exmod states no default, so the value is set last, where the table
  // defaults cannot replace it.
  setDefaults();
}

void Geno_f1::setDefaults() { settings.mut_exmod = "EeWwAaSsDdGgBb"; }

int Geno_f1::checkValidity(const char* geno, const char*) {
  if (reader.check(geno)) return GENOPER_OK;
  // Counted from 1, so a fault at the first character does not come back as 0.
  return reader.getFailPosition() + 1;
}

int Geno_f1::validate(char*& geno, const char*) {
  std::string t = geno ? geno : "";
  balanceParentheses(t);
  tidy(t);
  if (!reader.check(t.c_str())) {
    reader.repair(t.c_str());  // repairs noted up to the first fault it cannot fix
    SString repaired(t.c_str());
    ApplyMutations(repaired, reader.getSubMutations(), true);
    reader.getSubMutations().clear();
    t = repaired.c_str();
    tidy(t);
    if (!reader.check(t.c_str())) {
      // Helps when several parts stand side by side at the top level. "X(X)X" is first repaired to
      // "X(X),X", which still fails because text follows the branching; wrapped as "(X(X),X)" it
      // reads to the end.
      t = "(" + t + ")";
      balanceParentheses(t);
      tidy(t);
    }
  }
  rewrite(t);
  replaceText(geno, t.c_str());
  return GENOPER_OK;
}

bool Geno_f1::activateCandidates(std::vector<f1_SubMutation>& candidates, int kind, const char* text) {
  int count = (int)candidates.size();
  if (kind == f1_Reader::KIND_BRANCHING) {
    // Parentheses change in pairs, so two candidates are activated, both insertions or both
    // deletions. If the drawn group is empty the mutation fails without trying the other.
    bool insertions = randomCoin();
    std::vector<int> sort;
    for (int i = 0; i < count; i++)
      if ((candidates[i].replacement.len() > 0) == insertions) sort.push_back(i);
    if (sort.empty()) return false;
    auto parenthesis = [&](int i) {
      return insertions ? candidates[i].replacement.c_str()[0] : text[candidates[i].from];
    };
    for (int attempt = 0; attempt < 10; attempt++) {
      int a = sort[randomIndex((int)sort.size())];
      char c = parenthesis(a);
      std::vector<int> partners;
      for (int b : sort) {
        if (parenthesis(b) != (c == '(' ? ')' : '(')) continue;
        // The comparison is strict because readStick offers "(" and ")" at one position, and
        // taking both there would insert an empty "()".
        if (c == '(' ? candidates[b].from > candidates[a].from : candidates[b].from < candidates[a].from)
          partners.push_back(b);
      }
      if (c != '(' && c != ')') partners.clear();
      if (partners.empty()) continue;
      candidates[a].active = true;
      candidates[partners[randomIndex((int)partners.size())]].active = true;
      return true;
    }
    return false;
  }
  std::vector<int> insertions, deletions;
  for (int i = 0; i < count; i++) {
    const f1_SubMutation& m = candidates[i];
    if (m.replacement.len() > 0 && m.from == m.to)
      insertions.push_back(i);
    else if (m.replacement.len() == 0 && m.to > m.from)
      deletions.push_back(i);
    else
      (randomCoin() ? insertions : deletions).push_back(i);
  }
  int chosen;
  // The coin gives adding and removing equal chances, however many candidates each side has. With
  // one side empty the draw runs over all candidates, so count must not be 0; mutate makes sure of
  // that.
  if (!insertions.empty() && !deletions.empty()) {
    std::vector<int>& list = randomCoin() ? insertions : deletions;
    chosen = list[randomIndex((int)list.size())];
  } else {
    chosen = randomIndex(count);
  }
  candidates[chosen].active = true;
  return true;
}

int Geno_f1::mutate(char*& geno, float& chg, int& method) {
  if (!geno || !*geno) {
    logPrintf("Geno_f1", "Mutate", LOG_ERROR, "Born from the dust???");
    replaceText(geno, "X");
    chg = 1;
    return GENOPER_OK;
  }
  int kind = pickWeightedIndex(settings.probabilities, f1_Reader::KIND_COUNT);
  method = kind;
  if (kind < 0) return GENOPER_OPFAIL;
  // The result is ignored on purpose of use: a text that stops reading early still offers the
  // candidates found up to there.
  reader.collectMutations(geno, kind, settings.probabilities[f1_Reader::KIND_CONNECTION] > 0,
                          settings.mut_exmod.c_str());
  std::vector<f1_SubMutation>& candidates = reader.getSubMutations();
  if (candidates.empty() || !activateCandidates(candidates, kind, geno)) {
    candidates.clear();
    return GENOPER_OPFAIL;
  }
  const f1_SubMutation* first = nullptr;
  for (const f1_SubMutation& m : candidates)
    if (m.active) {
      first = &m;
      break;
    }
  int neuronsBefore = countChar(geno, 0, first->from, '[');
  // A new "[N]" gives 1 and deleting a stick with two neurons gives -2. At 0, and with no
  // connection waiting, the second pass is skipped.
  int shift = countChar(first->replacement.c_str(), 0, first->replacement.len(), '[') -
              countChar(geno, first->from, first->to, '[');
  // Copied now, because first points into candidates, which is cleared before these values are
  // used.
  int target = first->connectNeuron, offset = first->connectOffset;
  int oldLength = (int)strlen(geno);
  SString changed(geno);
  int d = ApplyMutations(changed, candidates, false);
  candidates.clear();
  if (shift != 0 || target >= 0) {
    bool readable = reader.renumber(changed.c_str(), neuronsBefore, shift, target, offset);
    if (readable) ApplyMutations(changed, reader.getSubMutations(), true);
    reader.getSubMutations().clear();
    if (!readable) return GENOPER_OPFAIL;
  }
  // Can exceed 1: adding "[N]" to "X" gives 3 / 1. Corrected keys are not counted.
  chg = (float)d / (float)oldLength;
  replaceText(geno, changed.c_str());
  return GENOPER_OK;
}

int Geno_f1::ApplyMutations(SString& text, const std::vector<f1_SubMutation>& records, bool all) {
  const char* s = text.c_str();
  int length = text.len();
  SString out;
  out.reserve(length + 16);
  int copied = 0;            // the text before this is in out
  int lastEnd = -(1 << 30);  // end of the last applied record, in the text's own positions
  int changed = 0;
  for (int i = 0; i < (int)records.size(); i++) {
    const f1_SubMutation& m = records[i];
    if (!all && !m.active) continue;
    // An edit may start exactly where the last one ended; a smaller start is skipped. Active
    // records therefore have to come in ascending order, or later ones are lost.
    if (m.from < lastEnd) {
      logPrintf("Geno_f1", "ApplyMutations", LOG_WARN,
                "Intersecting regions of sub-mutations, sub-mutation #%d skipped", i);
      continue;
    }
    int replaced = m.to - m.from;
    // An edit counts by its longer side: 4 characters replaced by 2 count as 4.
    changed += replaced > m.replacement.len() ? replaced : m.replacement.len();
    if (m.from < 0 || m.to < m.from || m.to > length) {
      logPrintf("Geno_f1", "ApplyMutations", LOG_ERROR, "Out of range");
      continue;
    }
    out.append(s + copied, m.from - copied);
    out += m.replacement;
    copied = m.to;
    lastEnd = m.to;
  }
  out.append(s + copied, length - copied);
  // Assigned only after the last copy, since s was taken from text itself.
  text = out;
  return changed;
}

int Geno_f1::crossOver(char*& g1, char*& g2, float& chg1, float& chg2) {
  if (!g1 || !g2 || !*g1 || !*g2) {
    logPrintf("Geno_f1", "crossOver", LOG_ERROR, "Invalid parameter(s)");
    return GENOPER_OPFAIL;
  }
  int a1, b1, a2, b2;
  if (!settings.xo_propor) {
    drawCuts(g1, a1, b1);
    drawCuts(g2, a2, b2);
  } else if (randomCoin()) {
    drawCuts(g1, a1, b1);
    // For cuts in order, mapCut returns places in order too, so b2 - a2 below cannot turn
    // negative.
    a2 = mapCut(g1, a1, g2);
    b2 = mapCut(g1, b1, g2);
  } else {
    drawCuts(g2, a2, b2);
    a1 = mapCut(g2, a2, g1);
    b1 = mapCut(g2, b2, g1);
  }
  std::string p1 = g1, p2 = g2;
  std::string child1 = p1.substr(0, a1) + p2.substr(a2, b2 - a2) + p1.substr(b1);
  std::string child2 = p2.substr(0, a2) + p1.substr(a1, b1 - a1) + p2.substr(b2);
  // The share of the child that comes from its own parent: 5 foreign characters in a child of 20
  // give 0.75.
  chg1 = child1.empty() ? 0.0f : 1.0f - (float)(b2 - a2) / (float)child1.size();
  chg2 = child2.empty() ? 0.0f : 1.0f - (float)(b1 - a1) / (float)child2.size();
  replaceText(g1, child1.c_str());
  replaceText(g2, child2.c_str());
  return GENOPER_OK;
}

float Geno_f1::similarity(const char* g1, const char* g2) {
  struct Counts {
    int sticks = 0, structure = 0, neurons = 0, items = 0;
  };
  auto count = [](const char* s) {
    Counts c;
    bool inNeuron = false;
    for (; s && *s; s++) {
      char ch = *s;
      if (ch == 'X') c.sticks++;
      if (ch == 'X' || ch == '(' || ch == ')') c.structure++;
      // A neuron counts as one item and each comma inside adds another, so "[N,1:2]" gives 2.
      if (ch == '[') c.neurons++, c.items++, inNeuron = true;
      if (ch == ']') inNeuron = false;
      if (ch == ',' && inNeuron) c.items++;
    }
    return c;
  };
  Counts c1 = count(g1), c2 = count(g2);
  double structural;
  if (g1 && g2 && *g1 && *g2) {
    structural = StructSim(g1, g2);
  } else {
    logPrintf("Geno_f1", "StructSim", LOG_ERROR, "Empty genotype(s)");
    structural = 1;
  }
  // Four terms of at most 1 plus four times the structural one make at most 8, hence the division.
  // "XXX" against "XXXX" gives 0.25 + 0.25 + 0 + 0 + 4 * 0.25 = 1.5, a similarity of 0.8125.
  double difference = countTerm(c1.sticks, c2.sticks) + countTerm(c1.structure, c2.structure) +
                      countTerm(c1.neurons, c2.neurons) + countTerm(c1.items, c2.items) + 4 * structural;
  return (float)(1 - difference / 8);
}

// Returns a difference, 0 for equal segment counts and at most 1. Segments are paired by order:
// "X(X,XX)" against "X(X,X)" gives 0, 0 and 0.5, on average about 0.17.
double Geno_f1::StructSim(const char* g1, const char* g2) {
  double sum = 0;
  int pairs = 0;
  const char* p1 = g1 ? g1 : "";
  const char* p2 = g2 ? g2 : "";
  while (*p1 || *p2) {
    int j = segmentSticks(p1), k = segmentSticks(p2);
    if (j == 0 && k == 0) continue;
    sum += countTerm(j, k);
    pairs++;
  }
  return pairs ? sum / pairs : 0.0;
}

uint32_t Geno_f1::style(const char* geno, int pos) {
  // Looks at no more than pos + 1 characters and rejects a position at or past the end. So c is
  // never 0, which strchr would find in each list below.
  if (!geno || pos < 0 || strnlen(geno, (size_t)pos + 1) <= (size_t)pos) return 0;
  char c = geno[pos];
  bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  bool digit = c >= '0' && c <= '9';
  if (!letter && !digit && !strchr("-X[]():,. @|*/=!\tLlRrCcQqFfMmIiEeWwAaSsDdGgBb", c))
    return GENSTYLE_UNDERLINE;
  if (strchr("-0123456789.[]", c)) return genStyleRGB(200, 0, 0);
  if (strchr(",():X", c)) return GENSTYLE_BOLD;
  if (strchr("/=!", c)) return genStyleRGB(255, 140, 0) | GENSTYLE_BOLD;
  if (strchr("@|*", c)) return genStyleRGB(150, 0, 150) | GENSTYLE_BOLD;
  if (!letter) return 0;
  // The nearest bracket or colon to the right tells where a letter stands: ']' or ':' means inside
  // a neuron, anything else means outside, where it is coloured as a modifier.
  const char* end = strpbrk(geno + pos, "[]:()");
  if (!end || *end == '[' || *end == '(' || *end == ')') return genStyleRGB(100, 100, 100);
  int start = pos;
  while (start > 0 && isalpha((unsigned char)geno[start - 1])) start--;
  if (start == 0) return 0;
  // The first letter of the run decides for the whole name: a capital gets the class colour, a
  // small letter the property colour.
  if (geno[start] >= 'A' && geno[start] <= 'Z') return genStyleRGB(150, 0, 150) | GENSTYLE_BOLD;
  return genStyleRGB(255, 140, 0) | GENSTYLE_BOLD;
}
