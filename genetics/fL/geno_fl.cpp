// genetics/fL/geno_fl.cpp - Geno_fL: settings, check, repair, styles and the rule-copying crossover.
#include "genetics/fL/geno_fl.h"

#include "genetics/fL/fl_branch.h"
#include "foundation/log/logger_to_memory.h"
#include "foundation/param/member_offset.h"
#include "model/model.h"
#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// Defines the genetic settings of the fL encoding and checks, repairs, colours and crosses over
// its genotype texts. Check and repair share developQuietly, which parses a text and develops it
// into a Model. Crossover parses each parent twice and lets transferRules copy random rules from
// the untouched copy of one parent into the other, while translateWord finds or creates a matching
// word there for each word a rule uses.
#define FL_WEIGHT(id, group, name, type, member, help) \
  {id, group, 0, name, type, MEMBER_OFFSET(Geno_fL, member), nullptr, nullptr, help}

// Row order and array order differ: branched sticks use additionWeights[5] and defined words
// additionWeights[4], so code that reads the weights must go by the index bound here.
constexpr ParamEntry fLTable[] = {
    {"Genetics: fL", 3, 19, "Genetics: fL", nullptr, 0, nullptr, nullptr, nullptr},
    {"Genetics: fL: Probabilities of mutating axiom and rules", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"Genetics: fL: Probabilities of mutation types", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    FL_WEIGHT("fL_maxdefinedwords", 0, "Maximum number of defined words", "d 0 100 10", maxDefinedWords,
              "Maximum number of words that can be defined in L-System"),
    FL_WEIGHT("fL_axm_mut_prob", 1, "Axiom mutation", "f 0 1 0.2", axiomWeight,
              "Probability of performing mutation operations on axiom"),
    FL_WEIGHT("fL_rul_mut_prob", 1, "Rule's successor mutation", "f 0 1 0.8", ruleWeight,
              "Probability of performing mutation operations on the successor of random rule"),
    FL_WEIGHT("fL_mut_addition", 2, "Addition of word to sequence", "f 0 1 0.2", mutationWeights[0],
              "Probability of adding random existing word to the axiom or one of successors"),
    FL_WEIGHT("fL_mut_add_stick", 2, " - addition of stick", "f 0 1 0.2", additionWeights[0],
              "Probability of adding stick"),
    FL_WEIGHT("fL_mut_add_neuro", 2, " - addition of neuron", "f 0 1 0.2", additionWeights[1],
              "Probability of adding neuron"),
    FL_WEIGHT("fL_mut_add_conn", 2, " - addition of neuron connection", "f 0 1 0.2", additionWeights[2],
              "Probability of adding connection"),
    FL_WEIGHT("fL_mut_add_rot", 2, " - addition of rotation words", "f 0 1 0.2", additionWeights[3],
              "Probability of adding one of rotation words"),
    FL_WEIGHT("fL_mut_add_branch", 2, " - addition of branched stick", "f 0 1 0.2", additionWeights[5],
              "Probability of adding branch with rotation and stick"),
    FL_WEIGHT("fL_mut_add_other", 2, " - addition of defined words", "f 0 1 0.4", additionWeights[4],
              "Probability of adding other word, defined in genotype"),
    FL_WEIGHT("fL_mut_worddefaddition", 2, "Addition of new word definition", "f 0 1 0.05", mutationWeights[1],
              "Probability of adding new word definition to the genotype"),
    FL_WEIGHT("fL_mut_ruleaddition", 2, "Addition of new rule definition", "f 0 1 0.1", mutationWeights[2],
              "Probability of adding new rule definition for existing word"),
    FL_WEIGHT("fL_mut_rulecond", 2, "Modification of rule condition", "f 0 1 0.1", mutationWeights[3],
              "Probability of modifying random rule condition"),
    FL_WEIGHT("fL_mut_changeword", 2, "Change of random word", "f 0 1 0.3", mutationWeights[4],
              "Probability of changing word name or formula of a random word from axiom or one of successors"),
    FL_WEIGHT("fL_mut_changeword_formula", 2, " - change of formula", "f 0 1 0.7", formulaWeight,
              "Probability of changing formula in word"),
    FL_WEIGHT("fL_mut_changeword_name", 2, " - change of name", "f 0 1 0.3", nameWeight,
              "Probability of changing name in word"),
    FL_WEIGHT("fL_mut_changeiter", 2, "Change of L-System iteration", "f 0 1 0.3", mutationWeights[5],
              "Probability of changing number of iterations of L-Systems"),
    FL_WEIGHT("fL_mut_changeiter_step", 2, "Step of iteration changing", "f 0 1 1.0", iterationStep,
              "Minimal step that should be used for changing iterations in L-Systems"),
    FL_WEIGHT("fL_mut_deletion", 2, "Deletion of random word", "f 0 1 0.2", mutationWeights[6],
              "Probability of deleting random word from axiom or random successor (also deletes rule if there is "
              "only one word in successor)"),
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// The first row states 3 groups and 19 fields, and a new field needs the second number raised.
static_assert(paramFieldCountMatches(fLTable));

#undef FL_WEIGHT

// Parses and develops quietly: 0 with the Model, else the parse result or -1.
int developQuietly(fL_Builder& builder, const char* geno, std::unique_ptr<Model>& model, double& reached,
                   bool needStick) {
  if (int result = builder.parseGenotype(geno ? geno : "")) return result;
  // Sticks are counted in the sequence as parsed, before development, so sticks that only a rule
  // would produce do not count.
  if (needStick && fL_Builder::countSticks(builder.sequence) == 0) return GENOPER_OPFAIL;
  model.reset(builder.develop(reached));
  if (!model || !model->isValid()) return GENOPER_OPFAIL;
  return GENOPER_OK;
}

}  // namespace

Geno_fL::Geno_fL() {
  supported_format = "L";
  // setup ties the table to this object, so it has to come before setDefaults, which fills the
  // members through it.
  par.setup(fLTable, this);
  par.setDefaults();
}

int Geno_fL::checkValidity(const char* geno, const char* /*genoname*/) {
  LoggerToMemory capture(LOGGER_ENABLE);
  fL_Builder builder;
  std::unique_ptr<Model> model;
  double reached = 0;
  return developQuietly(builder, geno, model, reached, true);
}

int Geno_fL::validate(char*& geno, const char* /*genoname*/) {
  LoggerToMemory capture(LOGGER_ENABLE);
  fL_Builder builder;
  std::unique_ptr<Model> model;
  double reached = 0;
  // Unlike checkValidity, this does not turn down a genotype because its parsed sequence has no
  // sticks.
  if (int result = developQuietly(builder, geno, model, reached, false)) return result;
  // If the genotype asks for time 10 and development reaches 6, the text is rewritten to ask for
  // 6. Otherwise the text is left exactly as it was.
  if (reached != builder.time) {
    builder.time = reached;
    replaceText(geno, builder.toString().c_str());
  }
  return GENOPER_OK;
}

uint32_t Geno_fL::style(const char* geno, int pos) {
  const uint32_t black = genStyleRGB(0, 0, 0);
  char c = geno[pos];
  // This test comes first so that the letter opening a line, as in w: or r:, is black and not
  // green like other letters. Checking pos == 0 before the rest also keeps geno[pos - 1] from
  // reading in front of the text.
  if (pos == 0 || geno[pos - 1] == '\n' || c == ':') return black | GENSTYLE_BOLD;
  if (c == '(' || c == ')') return genStyleRGB(50, 50, 50) | GENSTYLE_BOLD;
  if (isalpha((unsigned char)c)) return genStyleRGB(0, 200, 0) | GENSTYLE_BOLD;
  if (isdigit((unsigned char)c) || strchr(",.=", c)) return black;
  if (c == '"') return genStyleRGB(200, 0, 0) | GENSTYLE_BOLD;
  if (c && strchr("<>$[]&\\ @|*", c)) return c == '[' || c == ']' ? black | GENSTYLE_BOLD : black;
  return black | GENSTYLE_UNCLASSIFIED;
}

int Geno_fL::crossOver(char*& g1, char*& g2, float& chg1, float& chg2) {
  fL_Builder p1, q1, p2, q2;
  if (p1.parseGenotype(g1 ? g1 : "") != 0 || p2.parseGenotype(g2 ? g2 : "") != 0) return GENOPER_OPFAIL;
  // q1 and q2 stay unchanged as sources while p1 and p2 take in rules. With p2 as the source, the
  // second transfer could hand p1 its own rules back.
  q1.parseGenotype(g1);
  q2.parseGenotype(g2);
  int s1 = p1.getGenotypeSize();
  int s2 = p2.getGenotypeSize();
  // One to three rules are copied, but no more than the source has. A source without rules gives a
  // count of 0, and nothing is transferred.
  transferRules(q1, p2, std::min(1 + randomIndex(3), (int)p1.rules.size()));
  transferRules(q2, p1, std::min(1 + randomIndex(3), (int)q2.rules.size()));
  replaceText(g1, p1.toString().c_str());
  replaceText(g2, p2.toString().c_str());
  // A parent of size 40 that grows to 50 reports 0.8, so the value falls as more is added from the
  // other parent.
  chg1 = (float)s1 / (float)p1.getGenotypeSize();
  chg2 = (float)s2 / (float)p2.getGenotypeSize();
  return GENOPER_OK;
}

void Geno_fL::transferRules(fL_Builder& source, fL_Builder& destination, int count) {
  if (source.rules.empty() || count <= 0) return;
  // One map serves the whole call, so a source word used in several rules becomes the same
  // destination word in all of them.
  Translation map;
  for (int c = 0; c < count; c++) {
    // Each draw is independent, so the same rule can be copied more than once.
    const fL_Rule& from = *source.rules[(size_t)randomIndex((int)source.rules.size())];
    auto rule = std::make_unique<fL_Rule>(0, 0);
    // The translated predecessor has the same parameter count as the original, so $0 and the
    // variables after it still exist for the successor's formulas.
    rule->predecessor = translateWord(destination, *from.predecessor, map);
    int variables = rule->predecessor->npar;
    for (const auto& s : from.successor) {
      std::unique_ptr<fL_Word> t = translateWord(destination, *s, map);
      if (t->type != fL_Element::TYPE_BRANCH && t->npar > 0) {
        t->createParamValues();
        t->formulas.resize((size_t)t->npar);
        for (int i = 0; i < t->npar; i++) {
          const char* id = t->getParamId(i);
          bool details = t->builtin && id && strcmp(id, "d") == 0;
          bool attractor = t->builtin && id && strcmp(id, "attr") == 0;
          if (details) {
            t->setParamText(i, s->getParamText(i));
          } else if (attractor) {
            SString text = s->getParamText(i);
            std::unique_ptr<fL_Word> read;
            // The text names a word of the source, so the source has to read it before the word is
            // translated. Its formulas are written back as formulas, because their variables get
            // values only when the rule is applied. An empty or unreadable text is copied
            // unchanged.
            if (text.len() > 0 && source.createWord(text, read, variables, 0, 0) == 0) {
              std::unique_ptr<fL_Word> translated = translateWord(destination, *read, map);
              if (translated->npar > 0) translated->createParamValues();
              translated->formulas = std::move(read->formulas);
              translated->formulas.resize((size_t)translated->npar);
              text = translated->toWordString(true);
            }
            t->setParamText(i, text);
          } else if (i < (int)s->formulas.size() && s->formulas[(size_t)i]) {
            SString infix;
            auto formula = std::make_unique<fL_MathEvaluation>(variables);
            // The formula passes through its infix text and is read again for the new rule's
            // variables. If either step fails, the slot stays null and the parameter falls back to
            // its default.
            if (s->formulas[(size_t)i]->RPNToInfix(infix) == 0 && formula->convertString(infix) == 0)
              t->formulas[(size_t)i] = std::move(formula);
          }
        }
      }
      rule->successor.push_back(std::move(t));
    }
    // The parsed parts are already in place, so processDefinition is not called. The rule's text
    // fields stay empty until toString rebuilds them.
    destination.rules.push_back(std::move(rule));
  }
}

// The choice runs in a fixed order: the built-in word of that name, the word chosen earlier in
// this transfer, a word with the same name and parameter count, the first defined word with that
// count, and last a new definition.
std::unique_ptr<fL_Word> Geno_fL::translateWord(fL_Builder& destination, const fL_Word& w, Translation& map) {
  if (w.type == fL_Element::TYPE_BRANCH) return std::make_unique<fL_Branch>(static_cast<const fL_Branch&>(w).branchKind);
  // The name must already be known to destination, because the pointer from findWord is
  // dereferenced here.
  auto copyOf = [&](const SString& name) { return std::make_unique<fL_Word>(*destination.findWord(name), 0, 0); };
  if (w.builtin) return copyOf(w.name);
  std::string key(w.name.c_str());
  auto mapped = map.find(key);
  if (mapped != map.end()) return copyOf(mapped->second);
  const fL_Word* same = destination.findWord(w.name);
  if (same && same->npar == w.npar) {
    map[key] = w.name;
    return copyOf(w.name);
  }
  for (const SString& name : destination.wordNames) {
    const fL_Word* candidate = destination.findWord(name);
    if (!candidate->builtin && candidate->npar == w.npar) {
      // Different source words can end up as one: if A and B both take one parameter and C is the
      // only such word in destination, both become C.
      map[key] = name;
      return copyOf(name);
    }
  }
  SString name = w.name;
  // This runs only when the name is taken by a word with another parameter count. If w0 exists and
  // w1 is free, the new word is called w1.
  for (int k = 0; same; k++) {
    name = "w";
    name += SString::valueOf(k);
    same = destination.findWord(name);
  }
  fL_Word* definition = new fL_Word(false);
  definition->name = name;
  definition->npar = w.npar;
  // Entering the definition into destination is what lets copyOf find it below. The builder is
  // given the pointer here, and this method does not delete it.
  definition->processDefinition(destination);
  map[key] = name;
  return copyOf(name);
}
