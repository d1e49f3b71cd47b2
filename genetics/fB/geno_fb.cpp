// genetics/fB/geno_fb.cpp - Geno_fB: check, repair, mutation, crossover and styles of fB genotypes.
#include "genetics/fB/geno_fb.h"

#include "foundation/log/logger_to_memory.h"
#include "foundation/math/random_generator.h"
#include "foundation/param/member_offset.h"
#include "genetics/fB/fb_genes.h"
#include "genetics/fH/fh_builder.h"
#include "genetics/fH/geno_fh.h"
#include "model/neuro.h"
#include "model/neuro_class.h"
#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Checks, repairs and varies a genotype of two lines: a dimension number, then lowercase letters
// mixed with quoted details. The table ties eight probabilities to the settings record, and mutate
// and crossOver draw their operator by these weights. mutate cuts the gene line into tokens,
// changes the list and joins it again, while crossOver and hasStickGene work on the genes that
// fB_findGenes reports. checkValidity and validate share one scanner, the first to report a fault
// and the second to repair what it can. Neither mutate nor crossOver runs that scanner on its
// result.
constexpr ParamEntry fBSettingsTable[] = {
    {"Genetics: fB", 3, 8, "Genetics: fB", nullptr, 0, nullptr, nullptr, nullptr},
    {"Genetics: fB: Mutation", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"Genetics: fB: Crossover", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"fB_mut_substitution", 1, 0, "Substitution", "f 0 1 0.6", MEMBER_OFFSET(Geno_fB::Settings, mutations[0]), nullptr,
     nullptr, "Probability of mutation by changing single random letter in genotype"},
    {"fB_mut_insertion", 1, 0, "Insertion", "f 0 1 0.095", MEMBER_OFFSET(Geno_fB::Settings, mutations[1]), nullptr,
     nullptr, "Probability of mutation by inserting characters in random place of genotype"},
    {"fB_mut_nclassins", 1, 0, "Insertion of neuron class definition", "f 0 1 0.005",
     MEMBER_OFFSET(Geno_fB::Settings, mutations[2]), nullptr, nullptr,
     "Probability of mutation by inserting neuron class definition in random place of genotype"},
    {"fB_mut_deletion", 1, 0, "Deletion", "f 0 1 0.1", MEMBER_OFFSET(Geno_fB::Settings, mutations[3]), nullptr, nullptr,
     "Probability of mutation by deleting random characters in genotype"},
    {"fB_mut_duplication", 1, 0, "Duplication", "f 0 1 0.0", MEMBER_OFFSET(Geno_fB::Settings, mutations[4]), nullptr,
     nullptr,
     "Probability of mutation by copying single *gene* of genotype and appending it to the beginning of this "
     "genotype"},
    {"fB_mut_translocation", 1, 0, "Translocation", "f 0 1 0.15", MEMBER_OFFSET(Geno_fB::Settings, mutations[5]),
     nullptr, nullptr, "Probability of mutation by replacing two substrings in genotype"},
    {"fB_cross_gene_transfer", 2, 0, "Horizontal gene transfer", "f 0 1 0.0",
     MEMBER_OFFSET(Geno_fB::Settings, crossovers[0]), nullptr, nullptr,
     "Probability of crossing over by transferring single genes from both parents to beginning of each other"},
    {"fB_cross_crossover", 2, 0, "Crossing over", "f 0 1 1.0", MEMBER_OFFSET(Geno_fB::Settings, crossovers[1]), nullptr,
     nullptr, "Probability of crossing over by random distribution of genes from both parents to both children"},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// The 8 in the first row counts the six mutation and two crossover weights, without the two
// subgroup rows and the closing null row. A new setting needs that number raised too, or the build
// stops here.
static_assert(paramFieldCountMatches(fBSettingsTable));

double unit() { return getRandomGenerator().nextUnit(); }
// The product is cut down to an integer, so a draw of 0.5 with n = 26 gives 13. For n = 0 the
// result is 0, which is no valid index into an empty list, so callers must rule that case out or
// let getGene answer with an empty string.
int below(int n) { return (int)(unit() * n); }  // a draw is taken even for n = 0
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
float share(double part, double whole) { return whole > 0 ? (float)(part / whole) : 0.0f; }

// The dimension line, the gene line and whether the text had a newline at all.
struct Lines {
  SString first, genes;
};
// Text without a newline leaves genes empty, and whatever follows a second newline is dropped. For
// "5\naaazz\nx" the newlines are at 1 and 7, so the gene line has 7 - 1 - 1 = 5 characters. The
// count 1 << 30 stands for "up to the end".
Lines splitLines(const SString& text) {
  Lines lines;
  int firstEnd = text.indexOf('\n', 0);
  if (firstEnd < 0) {
    lines.first = text;
    return lines;
  }
  lines.first = text.substr(0, firstEnd);
  int secondEnd = text.indexOf('\n', firstEnd + 1);
  lines.genes = text.substr(firstEnd + 1, secondEnd < 0 ? (1 << 30) : secondEnd - firstEnd - 1);
  return lines;
}

// The logger object lives just as long as this call and is there for what the parser may log;
// callers learn of a bad line from the return value.
bool readDimensions(const SString& line, int& dimensions) {
  LoggerToMemory quiet(LOGGER_ENABLE, LOG_DEBUG);
  return fH_Builder::parseDimensions(line, dimensions, "Geno_fB", "checkValidity");
}

// Parsing is left to a throwaway Neuro, because the details may hold properties after the class
// name.
bool namesClass(const SString& details) {
  Neuro probe;
  probe.setDetails(details);
  return probe.getClass() != nullptr;
}

// Checks the text from position start on; lowercase letters pass, capitals
// too (and are lowered) with lower set. Returns 0, the 1-based position of a
// quoted text naming no class, or -(1-based position) of another character.
int checkGeneText(std::string& text, size_t start, bool lower) {
  // The sign of the result lets validate tell its two failures apart, while checkValidity drops
  // it. Lowering happens during the scan, so a late fault leaves earlier capitals already changed;
  // validate therefore passes a copy of the genotype.
  size_t i = start;
  while (i < text.size()) {
    char c = text[i];
    // Quoted texts are stepped over as a whole further down, so capitals in neuron class names
    // keep their case.
    if (lower && c >= 'A' && c <= 'Z') text[i] = c = (char)(c - 'A' + 'a');
    if (isLower(c)) {
      i++;
    } else if (c == '"') {
      // An unclosed text and an unknown class give the same result, the position of the opening
      // quote. The test for npos has to come first, since the length handed to namesClass is
      // computed from closing.
      size_t closing = text.find('"', i + 1);
      if (closing == std::string::npos || !namesClass(SString(text.c_str() + i + 1, (int)(closing - i - 1))))
        return (int)i + 1;
      i = closing + 2;  // the character after a quoted text is not examined
    } else {
      // A line feed ends up here as well, so a third line counts as a fault.
      return -((int)i + 1);
    }
  }
  return 0;
}

SString joined(const SString& first, const SString& genes) {
  SString out = first;
  out += "\n";
  out += genes;
  return out;
}

}  // namespace

// setup has to come first: it binds the table to the settings record that setDefaults then fills.
Geno_fB::Geno_fB() {
  supported_format = "B";
  par.setup(fBSettingsTable, &settings);
  par.setDefaults();
}

// Here end is the gene's last character, but getNextGene gives the position after it: for a gene
// at 0 to 4 the two return 4 and 5. Both search the whole text again on every call, which is why
// crossOver walks over a single search result.
SString Geno_fB::getGene(int i, const SString& text, int& start, int& end) {
  std::vector<fB_Gene> genes = fB_findGenes(text.c_str(), text.len());
  if (i < 0 || i >= (int)genes.size()) {
    start = end = -1;
    return SString();
  }
  start = genes[(size_t)i].begin;
  end = genes[(size_t)i].end;
  return text.substr(start, end - start + 1);
}

SString Geno_fB::getNextGene(int position, const SString& text, int& start, int& end) {
  for (const fB_Gene& gene : fB_findGenes(text.c_str(), text.len()))
    if (gene.begin >= position) {
      start = gene.begin;
      end = gene.end + 1;
      return text.substr(start, end - start);
    }
  start = end = -1;
  return SString();
}

// Whatever is not a lowercase letter is taken for an opening quote, so the line should have passed
// the check before. The line aa"N"b becomes the four tokens a, a, "N" and b, the quotes staying
// part of the third.
std::vector<SString> Geno_fB::splitTokens(const SString& line) {
  std::vector<SString> tokens;
  const char* s = line.c_str();
  int n = line.len();
  for (int i = 0; i < n;) {
    if (isLower(s[i])) {
      tokens.emplace_back(s + i, 1);
      i++;
      continue;
    }
    int closing = line.indexOf('"', i + 1);
    // An unclosed text runs to the end of the line and still gets its closing quote below, so the
    // joined line is longer by that one character.
    if (closing < 0) closing = n;
    SString token = "\"";
    token += SString(s + i + 1, closing - i - 1);
    token += "\"";
    tokens.push_back(token);
    i = closing + 1;
  }
  return tokens;
}

SString Geno_fB::joinTokens(const std::vector<SString>& tokens) {
  SString out;
  for (const SString& token : tokens) out += token;
  return out;
}

bool Geno_fB::hasStickGene(const SString& text) {
  const char* s = text.c_str();
  for (const fB_Gene& gene : fB_findGenes(s, text.len())) {
    // The length of a closed gene includes its final "zz", which must not be read as a type
    // letter. "aazz" has a body of 2 and counts as a stick; "aakzz" has a body of 3 and its type
    // letter k does not.
    int body = gene.closed ? gene.length() - 2 : gene.length();
    if (body < 3 || (s[gene.begin + 2] >= 'a' && s[gene.begin + 2] <= 'i')) return true;
  }
  return false;
}

int Geno_fB::checkValidity(const char* geno, const char* /*genoname*/) {
  if (!geno || !*geno) return 1;
  std::string text = geno;
  size_t firstEnd = text.find('\n');
  int dimensions = 0;
  if (!readDimensions(SString(geno, firstEnd == std::string::npos ? -1 : (int)firstEnd), dimensions)) return 1;
  size_t start = firstEnd == std::string::npos ? text.size() : firstEnd + 1;
  if (text.find("aa") != start) return (int)(firstEnd == std::string::npos ? text.size() : firstEnd) + 2;
  int fault = checkGeneText(text, start, false);
  if (fault != 0) return fault > 0 ? fault : -fault;
  return hasStickGene(SString(geno + start)) ? GENOPER_OK : 1;
}

int Geno_fB::validate(char*& geno, const char* /*genoname*/) {
  if (!geno || !*geno) return GENOPER_OPFAIL;
  std::string text = geno;
  size_t firstEnd = text.find('\n');
  int dimensions = 0;
  if (!readDimensions(SString(geno, firstEnd == std::string::npos ? -1 : (int)firstEnd), dimensions))
    return GENOPER_OPFAIL;
  // firstEnd must be set again because start is derived from it. A lone "5" becomes "5\n" here and
  // "5\naa" below, which already passes as a stick gene.
  if (firstEnd == std::string::npos) {
    text += '\n';
    firstEnd = text.size() - 1;
  }
  size_t start = firstEnd + 1;
  if (text.find("aa") != start) text.insert(start, "aa");
  int fault = checkGeneText(text, start, true);
  if (fault > 0) return fault;
  if (fault < 0) return GENOPER_OPFAIL;
  if (!hasStickGene(SString(text.c_str() + start))) text.insert(start, "aaazz");
  // All repairs were made on the copy, so the error returns above leave the caller's text as it
  // was.
  if (text != geno) replaceText(geno, text.c_str());
  return GENOPER_OK;
}

int Geno_fB::mutate(char*& geno, float& chg, int& method) {
  Lines lines = splitLines(geno ? geno : "");
  SString& line = lines.genes;
  // Taken before any change and counted in characters, not tokens; every chg below is a share of
  // this old length.
  double length = line.len();
  if (length == 0) return GENOPER_OPFAIL;  // no token to change
  method = pickWeightedIndex(settings.mutations, 6);
  std::vector<SString> tokens = splitTokens(line);
  int n = (int)tokens.size();
  // The letter goes in front of an existing token, so an insertion does not extend the line at its
  // end. Class insertion falls back on this when no neuron class is available.
  auto insertLetter = [&]() {
    int at = below(n);
    char letter = (char)('a' + below(26));
    tokens.insert(tokens.begin() + at, SString(&letter, 1));
    chg = share(1, length);
  };
  switch (method) {
    case METHOD_SUBSTITUTION: {
      SString& token = tokens[(size_t)below(n)];
      if (token.len() == 1) {
        char c = token.c_str()[0];
        // One step along the alphabet, turning back at its ends.
        char next = below(2) == 0 ? (c == 'z' ? 'y' : (char)(c + 1)) : (c == 'a' ? 'b' : (char)(c - 1));
        token = SString(&next, 1);
        chg = share(1, length);
      } else {
        // The quotes are taken off because mutateNeuronDetails works on the bare details; they are
        // put back afterwards.
        SString details = token.substr(1, token.len() - 2);
        Geno_fH::mutateNeuronDetails(details);
        token = "\"";
        token += details;
        token += "\"";
        chg = share(details.len(), length);
      }
      break;
    }
    case METHOD_INSERTION:
      insertLetter();
      break;
    case METHOD_CLASS_INSERTION: {
      int at = below(n);
      NeuroClass* cls = getRandomNeuroClass(Model::SHAPETYPE_BALL_AND_STICK);
      if (!cls) {
        insertLetter();
        break;
      }
      SString details = cls->getName();
      Geno_fH::mutateNeuronDetails(details);
      SString token = "\"";
      token += details;
      token += "\"";
      tokens.insert(tokens.begin() + at, token);
      chg = share(details.len(), length);
      break;
    }
    case METHOD_DELETION:
      // A quoted text goes as a whole. Deleting the last remaining token leaves an empty gene
      // line, on which the next mutate call fails.
      tokens.erase(tokens.begin() + below(n));
      chg = share(1, length);
      break;
    case METHOD_DUPLICATION: {
      int count = (int)fB_findGenes(line.c_str(), line.len()).size();
      int start = 0, end = 0;
      SString gene = getGene(below(count), line, start, end);
      chg = 0;
      if (gene.len() == 0) break;  // no gene to copy
      // The copy is put in front of the old line, so without its own "zz" it would run on into the
      // genes that follow. It enters the list as one long token, which is fine because the list is
      // just joined after this.
      if (gene.indexOf("zz", 0) < 0) gene += "zz";
      chg = share(gene.len(), length);
      tokens.insert(tokens.begin(), gene);
      break;
    }
    case METHOD_TRANSLOCATION: {
      int p[4];
      for (int& v : p) v = below(n);
      // The sorted cuts split the tokens into five stretches, and the second and fourth change
      // places. For a b c d e f with cuts 1, 2, 4, 5 the result is a e c d b f, with chg (2 + 5 -
      // 4 - 1) / 6. Equal cuts give empty stretches.
      std::sort(p, p + 4);
      std::vector<SString> moved(tokens.begin(), tokens.begin() + p[0]);
      moved.insert(moved.end(), tokens.begin() + p[2], tokens.begin() + p[3]);
      moved.insert(moved.end(), tokens.begin() + p[1], tokens.begin() + p[2]);
      moved.insert(moved.end(), tokens.begin() + p[0], tokens.begin() + p[1]);
      moved.insert(moved.end(), tokens.begin() + p[3], tokens.end());
      tokens = std::move(moved);
      chg = share(p[1] + p[3] - p[2] - p[0], length);
      break;
    }
    default:
      break;
  }
  if (method >= 0) line = joinTokens(tokens);
  replaceText(geno, joined(lines.first, line).c_str());
  return GENOPER_OK;
}

int Geno_fB::crossOver(char*& g1, char*& g2, float& chg1, float& chg2) {
  Lines parent1 = splitLines(g1 ? g1 : ""), parent2 = splitLines(g2 ? g2 : "");
  int dimensions1 = 0, dimensions2 = 0;
  if (!readDimensions(parent1.first, dimensions1) || !readDimensions(parent2.first, dimensions2) ||
      dimensions1 != dimensions2)
    return GENOPER_OPFAIL;
  const SString& line1 = parent1.genes;
  const SString& line2 = parent2.genes;
  SString child1, child2;
  chg1 = chg2 = 0;
  double weights[2] = {settings.crossovers[0], settings.crossovers[1]};
  int choice = pickWeightedIndex(weights, 2);
  if (choice == 0) {
    int start = 0, end = 0;
    // Each child is a random gene of the other parent followed by its own parent's whole line, and
    // chg is the part that line makes up: 15 letters behind a gene of 5 give 0.75. A parent
    // without genes contributes an empty string.
    child2 = getGene(below((int)fB_findGenes(line1.c_str(), line1.len()).size()), line1, start, end);
    child2 += line2;
    chg2 = share(line2.len(), child2.len());
    child1 = getGene(below((int)fB_findGenes(line2.c_str(), line2.len()).size()), line2, start, end);
    child1 += line1;
    chg1 = share(line1.len(), child1.len());
  } else if (choice == 1) {
    // The genes met walking along each line, each taken whole.
    // (getNextGene from 0, then from each gene's end, in one pass.)
    auto walk = [](const SString& line) {
      std::vector<SString> genes;
      // Genes that overlap one already taken are passed over. With genes at 0 to 6, 3 to 9 and 7
      // to 12, the first and the third are kept.
      int position = 0;
      for (const fB_Gene& gene : fB_findGenes(line.c_str(), line.len()))
        if (gene.begin >= position) {
          genes.push_back(line.substr(gene.begin, gene.length()));
          position = gene.end + 1;
        }
      return genes;
    };
    std::vector<SString> genes1 = walk(line1), genes2 = walk(line2);
    size_t count = std::max(genes1.size(), genes2.size());
    double counted1 = 0, counted2 = 0;
    for (size_t k = 0; k < count; k++) {
      // One draw settles each position: genes present in both parents stay or swap, and a gene
      // beyond the shorter list goes to one child alone.
      bool even = below(2) == 0;
      if (k < genes1.size() && k < genes2.size()) {
        child1 += even ? genes1[k] : genes2[k];
        child2 += even ? genes2[k] : genes1[k];
        if (even) counted1++, counted2++;
      } else if (k < genes1.size()) {
        (even ? child1 : child2) += genes1[k];
        if (even) counted1++;
      } else {
        (even ? child1 : child2) += genes2[k];
        if (!even) counted2++;
      }
    }
    // The share of a parent's genes that stayed in the child of the same number. With 3 and 2
    // genes and the draws stay, swap, stay, chg1 is 2/3 and chg2 is 1/2.
    chg1 = share(counted1, (double)genes1.size());
    chg2 = share(counted2, (double)genes2.size());
  }
  const SString& first = parent2.first;
  // When exactly one child got genes, it becomes g1 and g2 is set to an empty text without even a
  // dimension line.
  if ((child1.len() > 0) == (child2.len() > 0)) {
    replaceText(g1, joined(first, child1).c_str());
    replaceText(g2, joined(first, child2).c_str());
  } else {
    replaceText(g1, joined(first, child1.len() > 0 ? child1 : child2).c_str());
    replaceText(g2, "");
  }
  return GENOPER_OK;
}

uint32_t Geno_fB::style(const char* geno, int pos) {
  // strnlen looks at no more than pos + 1 characters, so a position at or past the end is caught
  // without reading beyond the terminator.
  if (!geno || pos < 0 || strnlen(geno, (size_t)pos + 1) <= (size_t)pos) return GENSTYLE_UNDERLINE;
  char c = geno[pos];
  if (c >= '0' && c <= '9') {
    // A digit belongs to the dimension number just when digits alone precede it.
    for (int i = 0; i < pos; i++)
      if (geno[i] < '0' || geno[i] > '9') return GENSTYLE_UNDERLINE;
    return genStyleRGB(0, 0, 200) | GENSTYLE_BOLD;
  }
  if (!isLower(c)) return GENSTYLE_UNDERLINE;
  if (pos > 0 && c == 'a' && (geno[pos - 1] == 'a' || geno[pos - 1] == '\n')) return genStyleRGB(0, 200, 0) | GENSTYLE_BOLD;
  if (pos > 0 && c == 'z' && geno[pos - 1] == 'z') return genStyleRGB(200, 0, 0) | GENSTYLE_BOLD;
  return 0;
}
