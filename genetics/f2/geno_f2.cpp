// genetics/f2/geno_f2.cpp - Geno_f2, the genetic operators of the similarity encoding f2.
#include "genetics/f2/geno_f2.h"

#include "foundation/math/gaussian_generator.h"
#include "foundation/math/random_generator.h"
#include "foundation/param/member_offset.h"
#include "genetics/f2/f2_text.h"
#include "model/f0_tables.h"
#include "model/neuro_class.h"
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Edits f2 genotypes line by line: the first line gives the number of dimensions, and each later
// one an element, as a kind letter, a colon, the coordinates of two handles and then properties.
// mutate() adds, deletes or rewrites one such line with content from randomCoordinates() and
// randomProperties(), while crossOver() deals whole lines out to two children. Generated pieces
// end in a comma that mutate() strips at the end of the line. The weights of the random choices
// lie in settings, bound to the parameter table.
#define F2_OPERATION(i) (MEMBER_OFFSET(Geno_f2::Settings, operations) + (i) * (intptr_t)sizeof(double))
#define F2_KIND(i) (MEMBER_OFFSET(Geno_f2::Settings, kinds) + (i) * (intptr_t)sizeof(double))

// The indices must agree with mutate(): operations 0 to 3 are add, delete, handle and properties,
// which is also the order of mutation_method_names, and kinds 0 to 2 follow kKindLetters.
constexpr ParamEntry f2SettingsTable[] = {
    {"Genetics: f2", 1, 7, "Genetics: f2", nullptr, 0, nullptr, nullptr, nullptr},
    {"f2_mutAddOper", 0, 0, "Add element", "f 0 1 0.4", F2_OPERATION(0), nullptr, nullptr, nullptr},
    {"f2_mutJointElem", 0, 0, "- add joint", "f 0 1 0.33", F2_KIND(0), nullptr, nullptr, nullptr},
    {"f2_mutNeuroElem", 0, 0, "- add neuron", "f 0 1 0.33", F2_KIND(1), nullptr, nullptr, nullptr},
    {"f2_mutConnElem", 0, 0, "- add connection", "f 0 1 0.33", F2_KIND(2), nullptr, nullptr, nullptr},
    {"f2_mutDelOper", 0, 0, "Delete element", "f 0 1 0.1", F2_OPERATION(1), nullptr, nullptr, nullptr},
    {"f2_mutHandleOper", 0, 0, "Change handle", "f 0 1 0.3", F2_OPERATION(2), nullptr, nullptr, nullptr},
    {"f2_mutPropOper", 0, 0, "Change properties", "f 0 1 0.2", F2_OPERATION(3), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(f2SettingsTable));

constexpr char kKindLetters[] = "jnc";

// The text as element lines: [0] is the dimension line.
std::vector<std::string> splitLines(const std::string& text) {
  // Yields at least one line, even for an empty text. A final newline adds an empty last line, so
  // mutate() and crossOver() drop it first.
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t nl = text.find('\n', start);
    lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) return lines;
    start = nl + 1;
  }
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); i++) {
    if (i) text += '\n';
    text += lines[i];
  }
  return text;
}

std::string formatG(const char* format, const char* key, double value) {
  char buffer[64];
  if (key)
    snprintf(buffer, sizeof buffer, format, key, value);
  else
    snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// A Gaussian step from the default of that field, kept in its range.
std::string randomFieldValue(const ParamEntry* table, const char* id) {
  Param fields(table);
  double min = 0, max = 1, def = 0;
  GenoOperators::getMinMaxDef(fields, fields.findId(id), min, max, def);
  return formatG("%s=%g,", id, GenoOperators::mutateValueInRangeDefault('f', true, def, min, max));
}

std::string randomJointProperties() {
  std::string text = formatG("l=%g,", nullptr, getGaussianGenerator().get(1, 0.2));
  for (const char* id : {"dn", "fr", "ing", "as"}) text += randomFieldValue(f0PartTable, id);
  for (const char* id : {"stif", "rotstif", "stam"}) text += randomFieldValue(f0JointTable, id);
  return text;
}

// The kind letter of an element line: the first character of the trimmed text before its colon.
char kindOf(const std::string& line) {
  std::string kind = line.substr(0, line.find(':'));
  size_t first = kind.find_first_not_of(" \t\r\n\f\v");
  return first == std::string::npos ? 0 : kind[first];
}

// The items of the line after its colon; null when the line has no colon.
char* afterColon(std::string& line) {
  size_t colon = line.find(':');
  return colon == std::string::npos ? nullptr : &line[colon + 1];
}

bool isFiniteNumberItem(const char* value) {
  // Text that does not begin with a number passes; inf, nan and overflowing values such as 1e999
  // do not.
  char* end = nullptr;
  double v = strtod(value, &end);
  return end == value || std::isfinite(v);
}

}  // namespace

Geno_f2::Geno_f2() {
  supported_format = "2";
  // The table must be bound before the defaults are set, since they are written through it into
  // settings.
  par.setup(f2SettingsTable, &settings);
  par.setDefaults();
  mutation_method_names = {"added Element", "deleted Element", "changed Element handle",
                           "changed Element properties"};
}

// Returns 0 for a valid text, the 1-based position where the first bad line starts, or 1 for a
// fault of the whole text. It works on a copy because cutToken() overwrites delimiters.
int Geno_f2::checkValidity(const char* geno, const char* /*genoname*/) {
  if (!geno || !*geno) return 1;
  std::string copy(geno);
  if (copy.back() == '\n') copy.pop_back();
  char* cursor = copy.data();
  long dimensions = strtol(cutToken(cursor, '\n'), nullptr, 10);
  if (dimensions <= 0 || dimensions > kMaxDimensions) return 1;
  bool anyJoint = false;
  int lines = 0;
  while (cursor) {
    int position = (int)(cursor - copy.data()) + 1;
    if (++lines > kMaxElementLines) return 1;
    char* items = cutToken(cursor, '\n');
    char* kind = trimWhitespace(cutToken(items, ':'));
    if (strcmp(kind, "j") && strcmp(kind, "n") && strcmp(kind, "c")) return position;
    anyJoint |= kind[0] == 'j';
    for (long i = 0; i < 2 * dimensions && items; i++) {
      // strtod gives 0 for an item that is not a number, so such an item counts as in range;
      // missing items end the loop and are accepted too.
      double v = strtod(cutToken(items, ','), nullptr);
      if (!(v >= -1 && v <= 1)) return position;  // also catches "nan"
    }
    // Neuron lines hold only the class text; joint and connection values must be numbers.
    while (kind[0] != 'n' && items) {
      char* item = cutToken(items, ',');
      const char* eq = strchr(item, '=');
      if (eq && !isFiniteNumberItem(eq + 1)) return position;
    }
  }
  return anyJoint ? 0 : 1;
}

// Removes blank lines, which the validity check rejects for their empty kind. A line is copied
// first and cut back once its newline shows it to be blank; a last line without a newline is kept.
int Geno_f2::validate(char*& geno, const char* /*genoname*/) {
  std::string out;
  size_t lineStart = 0;
  for (const char* p = geno ? geno : ""; *p; p++) {
    out += *p;
    if (*p != '\n') continue;
    bool blank = true;
    for (size_t i = lineStart; i + 1 < out.size(); i++)
      if (!isspace((unsigned char)out[i])) blank = false;
    if (blank) out.resize(lineStart);
    lineStart = out.size();
  }
  replaceText(geno, out.c_str());
  return GENOPER_OK;
}

std::string Geno_f2::randomCoordinates(int dimensions) {
  std::string text;
  for (int i = 0; i < 2 * dimensions; i++) text += formatG("%g,", nullptr, randomIndex(2000) / 1000.0 - 1);
  return text;
}

std::string Geno_f2::randomProperties(char kind) {
  if (kind == 'j') return randomJointProperties();
  if (kind == 'n') {
    NeuroClass* cls = getRandomNeuroClass(Model::SHAPETYPE_BALL_AND_STICK);
    if (!cls) return randomJointProperties();
    std::string text = std::string("d=\"") + cls->getName().c_str() + ":";
    Param properties(cls->getProperties());
    for (int i = 0; i < properties.getPropCount(); i++) {
      double min = 0, max = 1, def = 0;
      if (!getMinMaxDef(properties, i, min, max, def)) continue;
      text += formatG("%s=%g,", properties.getId(i), mutateValueInRangeDefault('f', true, def, min, max));
    }
    // Drops the last property's comma or, when no property was written, the colon after the class
    // name.
    text.pop_back();
    return text + "\",";
  }
  if (kind == 'c') {
    bool negative = randomIndex(2) == 1;
    // Spreads sizes evenly over powers of two: a draw of 0 gives 1/64, 0.5 gives 1 and values near
    // 1 approach 64.
    double magnitude = std::pow(2.0, getRandomGenerator().nextUnit() * 12 - 6);
    return formatG("w=%g,", nullptr, negative ? -magnitude : magnitude);
  }
  return "";
}

int Geno_f2::mutate(char*& geno, float& chg, int& method) {
  if (!geno || !*geno) return GENOPER_OPFAIL;
  std::string text(geno);
  if (text.back() == '\n') text.pop_back();
  std::vector<std::string> lines = splitLines(text);
  // Counted before the change and used for chg: changing one line of four reports 0.25.
  int elementLines = (int)lines.size() - 1;
  long dimensions = strtol(lines[0].c_str(), nullptr, 10);
  if (dimensions <= 0 || dimensions > kMaxDimensions) return GENOPER_OPFAIL;
  method = 0;
  // With one element line or none the operation stays at adding, so a deletion cannot leave the
  // genotype without elements.
  if (elementLines > 1) {
    method = pickWeightedIndex(settings.operations, 4);
    if (method < 0) return GENOPER_OPFAIL;
  }
  if (method == 0) {
    int kind = pickWeightedIndex(settings.kinds, 3);
    if (kind < 0) return GENOPER_OPFAIL;
    std::string line = std::string("\n") + kKindLetters[kind] + ":" + randomCoordinates((int)dimensions) +
                       randomProperties(kKindLetters[kind]);
    line.pop_back();
    text += line;
  } else {
    int r = 1 + randomIndex(elementLines);
    bool last = r == elementLines;
    if (method == 1) {
      lines.erase(lines.begin() + r);
    } else {
      std::string& line = lines[(size_t)r];
      char kind = kindOf(line);
      std::string rebuilt = std::string(1, kind) + ":";
      char* items = afterColon(line);
      if (method == 2) {
        rebuilt += randomCoordinates((int)dimensions);
        // Passes over the old coordinates so that items is left at the properties: in one
        // dimension "0.1,0.2,l=1" leaves "l=1". With nothing left, the comma after the new
        // coordinates goes.
        for (long i = 0; i < 2 * dimensions && items; i++) cutToken(items, ',');
        if (items && *items)
          rebuilt += items;
        else
          rebuilt.pop_back();
      } else {
        // Coordinates are kept but printed anew with %g, so to six significant digits; missing
        // ones become 0.
        for (long i = 0; i < 2 * dimensions; i++)
          rebuilt += formatG("%g,", nullptr, items ? strtod(cutToken(items, ','), nullptr) : 0.0);
        rebuilt += randomProperties(kind);
        rebuilt.pop_back();
      }
      // items points into line, so this assignment has to come after its last use.
      line = rebuilt;
    }
    text = joinLines(lines);
    if (method != 1 && last) text += '\n';
  }
  replaceText(geno, text.c_str());
  // A text without element lines is reachable only past the validity check.
  chg = 1.0f / (float)(elementLines > 0 ? elementLines : 1);
  return GENOPER_OK;
}

int Geno_f2::crossOver(char*& g1, char*& g2, float& chg1, float& chg2) {
  if (!g1 || !*g1 || !g2 || !*g2) return GENOPER_OPFAIL;
  // Lines can only be exchanged between parents with the same dimension count, since it sets how
  // many items of a line are coordinates.
  if (strtol(g1, nullptr, 10) != strtol(g2, nullptr, 10)) return GENOPER_OPFAIL;
  std::string parents[2] = {g1, g2};
  for (std::string& p : parents)
    if (p.back() == '\n') p.pop_back();
  std::vector<std::string> lines1 = splitLines(parents[0]), lines2 = splitLines(parents[1]);
  std::string child1 = lines1[0], child2 = lines1[0];
  int count1 = 0, count2 = 0, from1 = 0, from2 = 0;  // lines in each child; parent 1's in child 1, parent 2's in child 2
  // A draw per line decides its child. Within a child the lines keep their order, and parent 1's
  // come first.
  for (size_t i = 1; i < lines1.size(); i++) {
    if (randomIndex(2)) {
      child2 += "\n" + lines1[i];
      count2++;
    } else {
      child1 += "\n" + lines1[i];
      count1++;
      from1++;
    }
  }
  for (size_t i = 1; i < lines2.size(); i++) {
    if (randomIndex(2)) {
      child2 += "\n" + lines2[i];
      count2++;
      from2++;
    } else {
      child1 += "\n" + lines2[i];
      count1++;
    }
  }
  if (count1 > 0 && count2 > 0) {
    // The change is the share of lines from the parent whose place the child takes: 3 of 5 lines
    // give 0.6.
    chg1 = (float)from1 / (float)count1;
    chg2 = (float)from2 / (float)count2;
    replaceText(g1, child1.c_str());
    replaceText(g2, child2.c_str());
  } else {
    bool first = count1 > 0;
    // At most one child has lines, and it goes to g1. If that is child2, parent 1's share is what
    // from2 leaves: 1 of 4 lines from parent 2 gives 0.75. Without any element lines chg1 is 0.
    chg1 = first ? (float)from1 / (float)count1 : (count2 > 0 ? 1.0f - (float)from2 / (float)count2 : 0.0f);
    chg2 = 0;
    replaceText(g1, first ? child1.c_str() : child2.c_str());
    replaceText(g2, "");
  }
  return GENOPER_OK;
}
