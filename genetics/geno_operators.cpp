// genetics/geno_operators.cpp - GenoOperators, the genetic operators of one encoding, and the functions they share.
#include "genetics/geno_operators.h"

#include "foundation/math/gaussian_generator.h"
#include "foundation/log/log.h"
#include "foundation/text/number_format.h"
#include "foundation/math/random_generator.h"
#include "foundation/param/synt_param.h"
#include "model/f0_tables.h"
#include "model/neuro.h"
#include "model/neuro_class.h"
#include "model/neuro_class_library.h"
#include <cmath>
#include <cstring>
#include <functional>

namespace {

double round3(double x) { return roundToDigits(3, x); }

// randomIndex() relies on this value staying below 1, since a value of 1 would give it the index
// n, one past the end.
double uniform() { return getRandomGenerator().nextUnit(); }

// The classes getRandomNeuroClass chooses from that also pass the filter.
std::vector<NeuroClass*> genActiveClasses(Model::ShapeType shapeType,
                                          const std::function<bool(const NeuroClass*)>& filter) {
  std::vector<NeuroClass*> found;
  NeuroClassLibrary& library = NeuroClassLibrary::current();
  for (int i = 0; i < library.getClassCount(); i++) {
    NeuroClass* c = library.getClass(i);
    if (!c || !c->isGenActive()) continue;
    // The supported shapes are a bit mask indexed by the value of the shape type: a type with
    // value 2 is tested against mask 4.
    if (!(c->getSupportedShapeTypes() & (1 << shapeType))) continue;
    if (filter && !filter(c)) continue;
    found.push_back(c);
  }
  return found;
}

// Every class that passes has the same chance. Null means that none did, which callers have to
// expect, as classes can be switched off.
NeuroClass* randomClass(Model::ShapeType shapeType, const std::function<bool(const NeuroClass*)>& filter) {
  std::vector<NeuroClass*> found = genActiveClasses(shapeType, filter);
  if (found.empty()) return nullptr;
  return found[(size_t)GenoOperators::randomIndex((int)found.size())];
}

// The result is a position in the list passed in, not among the accepted entries: if entries 1 and
// 4 are accepted, it is 1 or 4. Null entries are skipped, and -1 means no match.
int randomIndexWhere(const std::vector<NeuroClass*>& classes, bool (*accept)(const NeuroClass*)) {
  std::vector<int> found;
  for (size_t i = 0; i < classes.size(); i++)
    if (classes[i] && accept(classes[i])) found.push_back((int)i);
  if (found.empty()) return -1;
  return found[(size_t)GenoOperators::randomIndex((int)found.size())];
}

// The first letter of the type text tells the kinds apart, 'd' for whole numbers and 'f' for real
// ones. A field without a type gives 0, which the callers treat like any other type that cannot be
// mutated.
char typeLetterOf(ParamInterface& p, int i) {
  const char* type = p.getType(i);
  return type ? type[0] : 0;
}

int generalNeuroPropertyCount() {
  Param general(f0NeuroExtraTable);
  return general.getPropCount();
}

int classPropertyCount(NeuroClass* cls) {
  if (!cls) return 0;
  Param props(cls->getProperties());
  return props.getPropCount();
}

// Neuron properties with their own value sets: each interval equally likely.
struct SpecialProperty {
  const char* id;
  const char* name;
  // How many of the five interval slots are in use. Random choices must stay below it, since the
  // remaining slots are filled with zeros.
  int count;
  double intervals[5][2];
};
// An interval with equal ends stands for a fixed value. For "si", -999 and 999 thus come up with a
// chance of one in five each, and the other three fifths go to the ranges.
const SpecialProperty specialProperties[] = {
    {"si", "Sigmoid", 5, {{-999, -999}, {999, 999}, {-5, -1}, {1, 5}, {-1, 1}}},
    {"in", "Inertia", 2, {{0, 0}, {0.7, 0.98}}},
    {"fo", "Force", 3, {{0.001, 0.2}, {0.001, 1}, {1, 1}}},
};

// Both id and name must agree, so a property that merely shares a short id such as "in" is mutated
// within its own declared range.
const SpecialProperty* findSpecialProperty(ParamInterface& p, int i) {
  const char* id = p.getId(i);
  const char* name = p.getFieldName(i);
  if (!id || !name) return nullptr;
  for (const SpecialProperty& s : specialProperties)
    if (strcmp(id, s.id) == 0 && strcmp(name, s.name) == 0) return &s;
  return nullptr;
}

}  // namespace

// --- Operations: the base offers none ---

int GenoOperators::checkValidity(const char*, const char*) { return GENOPER_NOOPER; }

int GenoOperators::validate(char*&, const char*) { return GENOPER_NOOPER; }

// The outputs are set even though nothing is done, so a caller that reads them finds -1 instead of
// an undefined value.
int GenoOperators::mutate(char*&, float& chg, int& method) {
  chg = -1.0f;
  method = -1;
  return GENOPER_NOOPER;
}

int GenoOperators::crossOver(char*&, char*&, float& chg1, float& chg2) {
  chg1 = -1.0f;
  chg2 = -1.0f;
  return GENOPER_NOOPER;
}

uint32_t GenoOperators::style(const char*, int) { return 0; }

float GenoOperators::similarity(const char*, const char*) { return -3.0f; }

// --- Genotype buffers ---

char* GenoOperators::newText(const char* text) {
  // Null is treated as an empty text, so the caller gets a buffer of at least one byte that it
  // owns and must release with freeText().
  if (!text) text = "";
  size_t n = strlen(text) + 1;
  char* copy = new char[n];
  memcpy(copy, text, n);
  return copy;
}

// Matches the new[] in newText(). Operators that swap a genotype buffer need to allocate it the
// same way, because GenMan releases the final pointer here. Null is allowed.
void GenoOperators::freeText(char* text) { delete[] text; }

void GenoOperators::replaceText(char*& buffer, const char* text) {
  char* copy = newText(text);  // before freeing: text may point into buffer
  freeText(buffer);
  buffer = copy;
}

// --- Random choices ---

int GenoOperators::randomIndex(int n) {
  // For n of 0 or less the result 0 is not a usable index, so callers test for an empty list
  // first. Otherwise the product is cut down to 0 to n - 1: with n = 3, a draw of 0.99 gives 2.97
  // and thus 2.
  if (n <= 0) return 0;
  return (int)(uniform() * n);
}

bool GenoOperators::randomCoin() { return (int)(2 * uniform()) == 0; }

// Picks an index with a chance in proportion to its weight, which must not be negative. For
// weights 1, 0, 3 the sum is 4: r = 0.5 gives index 0, and r = 2 gives index 2. The zero weight
// cannot be hit, because its interval is empty.
int GenoOperators::pickWeightedIndex(const double* weights, int count) {
  if (!weights || count <= 0) return -1;
  double sum = 0;
  for (int i = 0; i < count; i++) sum += weights[i];
  double r = uniform() * sum;
  double running = 0;
  for (int i = 0; i < count; i++) {
    if (r < running + weights[i]) return i;
    running += weights[i];
  }
  // With all weights zero r is 0, and the strict comparison fails at every index, so the result is
  // -1 here too.
  return -1;
}

NeuroClass* GenoOperators::getRandomNeuroClass(Model::ShapeType shapeType) { return randomClass(shapeType, nullptr); }

NeuroClass* GenoOperators::getRandomNeuroClassWithOutput(Model::ShapeType shapeType) {
  return randomClass(shapeType, [](const NeuroClass* c) { return c->getPreferredOutput() != 0; });
}

// Any nonzero preferred input count qualifies, including a negative one.
NeuroClass* GenoOperators::getRandomNeuroClassWithInput(Model::ShapeType shapeType) {
  return randomClass(shapeType, [](const NeuroClass* c) { return c->getPreferredInputs() != 0; });
}

NeuroClass* GenoOperators::getRandomNeuroClassWithOutputNoInputs(Model::ShapeType shapeType) {
  return randomClass(shapeType, [](const NeuroClass* c) {
    return c->getPreferredOutput() != 0 && c->getPreferredInputs() == 0;
  });
}

// Applies the same conditions as getRandomNeuroClass(), so a count of 0 means that the latter
// returns null.
int GenoOperators::countActiveNeuroClasses(Model::ShapeType shapeType) {
  return (int)genActiveClasses(shapeType, nullptr).size();
}

// Works on the caller's own list and tests neither the genactive flag nor the shape type.
int GenoOperators::getRandomIndexWithInput(const std::vector<NeuroClass*>& classes) {
  return randomIndexWhere(classes, [](const NeuroClass* c) { return c->getPreferredInputs() != 0; });
}

int GenoOperators::getRandomIndexWithOutput(const std::vector<NeuroClass*>& classes) {
  return randomIndexWhere(classes, [](const NeuroClass* c) { return c->getPreferredOutput() != 0; });
}

// Returns a position in s, not a character: for "abca" and the set "a" it is 1 or 2. A null set
// excludes nothing, and -1 means that no character is left.
int GenoOperators::getRandomCharNotIn(const char* s, const char* set) {
  if (!s) return -1;
  std::vector<int> found;
  for (int i = 0; s[i]; i++)
    if (!set || !strchr(set, s[i])) found.push_back(i);
  if (found.empty()) return -1;
  return found[(size_t)randomIndex((int)found.size())];
}

// --- Mutation of numbers ---

double GenoOperators::mutateValueGaussian(char type, bool round, double value, double deviation) {
  double r = getGaussianGenerator().get(value, deviation);
  if (type == 'd') {
    r = (int)(r + 0.5);
    // Rounding can bring a whole number back to where it started, which would be no mutation at
    // all. It is then moved by one step: a value of 5 with a draw of 5.3 becomes 4 or 6.
    if (r == value) r += randomIndex(2) * 2 - 1;
  } else if (type == 'f' && round) {
    r = round3(r);
  }
  return r;
}

double GenoOperators::mutateValueInRange(char type, bool round, double value, double min, double max,
                                         double deviation) {
  double r = mutateValueGaussian(type, round, value, deviation);
  if (min <= r && r <= max) return r;
  // An empty or inverted range has nothing to reflect into (and fmod by 0 gives NaN).
  if (!(max > min)) return min;
  // A value outside the range is mirrored at the limit it crossed, which avoids piling results up
  // on the limits. In the range 0 to 10, -3 becomes 3 and 12 becomes 8.
  if (r < min)
    r = min + (min - r);
  else
    r = max - (r - max);
  // A far outlier can pass the opposite limit after mirroring, so the excess is wrapped into the
  // range: in 0 to 10, -13 is mirrored to 13 and ends at 3, and 25 is mirrored to -5 and ends at
  // 5.
  if (r > max)
    r = min + fmod(r - max, max - min);
  else if (r < min)
    r = min + fmod(min - r, max - min);
  // Rounding can step over a limit. With a minimum of 0.0004, a value of 0.0004 would round to 0,
  // so the unrounded value is returned in that case.
  if (round) {
    double h = round3(r);
    if (min <= h && h <= max) return h;
  }
  return r;
}

// The deviation is a tenth of the range, so 0 to 10 gives 1.
double GenoOperators::mutateValueInRangeDefault(char type, bool round, double value, double min, double max) {
  return mutateValueInRange(type, round, value, min, max, ((max - min) * 0.5) / 5);
}

// Weights have no range here: the step has a standard deviation of 2 and the result is kept to
// three decimals.
double GenoOperators::getMutatedNeuronConnectionWeight(double weight) {
  return round3(getGaussianGenerator().get(weight, 2));
}

// --- Properties ---

bool GenoOperators::getMinMaxDef(ParamInterface& p, int i, double& min, double& max, double& def) {
  // True means that the type gives minimum, maximum and default with the minimum not needing to be
  // below the maximum. Otherwise missing values are filled in, so min, max and def are set in
  // every case.
  switch (typeLetterOf(p, i)) {
    case 'f': {
      min = 0;
      max = 1;
      def = 0.5;
      int n = p.getMinMaxDouble(i, min, max, def);
      // With just a minimum declared, a span of 1000 is assumed: a minimum of 5 gives the range 5
      // to 1005 and the default 505.
      if (n == 1) {
        max = min + 1000;
        def = (min + max) / 2;
      } else if (n == 3 && min > max) {
        min = def - 500;
        max = def + 500;
      } else if (n < 3) {
        def = (min + max) / 2;
      }
      return n == 3;
    }
    case 'd': {
      int32_t imin = 0, imax = 1, idef = 0;
      int n = p.getMinMaxInt(i, imin, imax, idef);
      if (n == 1) {
        imax = imin + 1000;
        idef = (2 * imin + 1000) / 2;
      } else if (n == 3 && imax < imin) {
        imin = idef - 500;
        imax = idef + 500;
      } else if (n < 3) {
        idef = (imin + imax) / 2;
      }
      min = imin;
      max = imax;
      def = idef;
      return n == 3;
    }
    default:
      min = max = def = 0;
      return false;
  }
}

bool GenoOperators::getMutatedProperty(ParamInterface& p, int i, double& out, double current) {
  char type = typeLetterOf(p, i);
  if (type != 'd' && type != 'f') {
    out = 0;
    return false;
  }
  // Special properties are drawn afresh from their intervals, so the current value plays no part
  // in the result.
  if (const SpecialProperty* s = findSpecialProperty(p, i)) {
    const double* interval = s->intervals[randomIndex(s->count)];
    out = round3(interval[0] + uniform() * (interval[1] - interval[0]));
    return true;
  }
  double min, max, def;
  getMinMaxDef(p, i, min, max, def);
  // The return value of getMinMaxDef() can be ignored, because the ranges it fills in serve as
  // well as declared ones.
  out = mutateValueInRange(type, true, current, min, max, (max - min) / 10);
  return true;
}

bool GenoOperators::mutateProperty(ParamInterface& p, int i) {
  double current = p.get(i).getDouble();
  double mutated;
  if (!getMutatedProperty(p, i, mutated, current)) return false;
  p.set(i, ExtValue(mutated));
  return true;
}

// Unlike mutateProperty(), this does not consult the special intervals, so the new value follows
// from the current one and the range given by getMinMaxDef().
bool GenoOperators::mutatePropertyInRange(ParamInterface& p, int i) {
  char type = typeLetterOf(p, i);
  if (type != 'd' && type != 'f') return false;
  double min, max, def;
  getMinMaxDef(p, i, min, max, def);
  double current = p.get(i).getDouble();
  p.set(i, ExtValue(mutateValueInRange(type, true, current, min, max, (max - min) / 10)));
  return true;
}

// --- Neuron properties ---

int GenoOperators::selectRandomNeuronProperty(Neuro* n) {
  // General and class properties are drawn from one joint range, so all have the same chance. With
  // 3 general and 2 class properties, a draw of 2 is returned as it is, and a draw of 4 becomes
  // kClassPropertyBase + 1.
  if (!n) return -1;
  int a = generalNeuroPropertyCount();
  int b = a + classPropertyCount(n->getClass());
  if (b == 0) return -1;
  int r = randomIndex(b);
  return r < a ? r : r - a + kClassPropertyBase;
}

double GenoOperators::getMutatedNeuroClassProperty(double current, Neuro* n, int index) {
  if (index == -1) {
    logPrintf("GenoOperators", "getMutatedNeuroClassProperty", LOG_WARN,
              "Deprecated: connection weights are mutated with getMutatedNeuronConnectionWeight()");
    return mutateValueGaussian('f', true, current, 2);
  }
  // This method computes a value and leaves the neuron unchanged. The 0 returned for an unusable
  // neuron or index cannot be told from a property mutated to 0.
  if (!n || index < 0) return 0;
  double out = 0;
  if (index < kClassPropertyBase) {
    Param general;
    initNeuroExtraParam(general, n);
    if (index >= general.getPropCount()) return 0;
    return getMutatedProperty(general, index, out, current) ? out : 0;
  }
  NeuroClass* cls = n->getClass();
  if (!cls) return 0;
  // Only the field descriptions are read, so the table needs no target.
  Param props(cls->getProperties());
  if (index - kClassPropertyBase >= props.getPropCount()) return 0;
  return getMutatedProperty(props, index - kClassPropertyBase, out, current) ? out : 0;
}

bool GenoOperators::mutateRandomNeuronProperty(Neuro* n) {
  int index = selectRandomNeuronProperty(n);
  if (index < 0) return false;
  if (index < kClassPropertyBase) {
    Param general;
    initNeuroExtraParam(general, n);
    return mutateProperty(general, index);
  }
  // The value is read and written back, so the class properties must come bound to this neuron; a
  // bare description table would have no values to work on.
  SyntParam props = n->getClassPropertiesParam();
  return mutateProperty(props, index - kClassPropertyBase);
}

// --- Crossover mixing ---

void GenoOperators::linearMix(std::vector<double>& a, std::vector<double>& b, double x) {
  // On a length mismatch both vectors stay as they were, and the caller learns of it just through
  // the log, so it has to compare the lengths itself if it needs to know.
  if (a.size() != b.size()) {
    logPrintf("GenoOperators", "linearMix", LOG_ERROR, "Cannot mix vectors of different length (%d and %d)",
              (int)a.size(), (int)b.size());
    return;
  }
  for (size_t i = 0; i < a.size(); i++) {
    // Both old values are saved because the second formula still needs the a[i] that the first
    // overwrites. With x = 0.9, the values 10 and 0 become 9 and 1, so their sum is kept.
    double oldA = a[i], oldB = b[i];
    a[i] = x * oldA + (1 - x) * oldB;
    b[i] = x * oldB + (1 - x) * oldA;
  }
}

void GenoOperators::linearMix(ParamInterface& p1, int i1, ParamInterface& p2, int i2, double x) {
  char t1 = typeLetterOf(p1, i1), t2 = typeLetterOf(p2, i2);
  if (t1 == 'f' && t2 == 'f') {
    double a = p1.getDouble(i1), b = p2.getDouble(i2);
    p1.setDouble(i1, x * a + (1 - x) * b);
    p2.setDouble(i2, x * b + (1 - x) * a);
  } else if (t1 == 'd' && t2 == 'd') {
    int32_t a = p1.getInt(i1), b = p2.getInt(i2);
    // Adding 0.5 before the cut rounds non-negative mixes to the nearest whole number. With x =
    // 0.75, the values 10 and 3 mix to 8.25 and 4.75, stored as 8 and 5.
    p1.setInt(i1, (int32_t)(x * a + (1 - x) * b + 0.5));
    p2.setInt(i2, (int32_t)(x * b + (1 - x) * a + 0.5));
  } else {
    logPrintf("GenoOperators", "linearMix", LOG_WARN, "Cannot mix values of types '%c' and '%c'", t1, t2);
  }
}

// --- Names in genotype texts ---

NeuroClass* GenoOperators::matchNeuroClassPrefix(const char*& cursor) {
  if (!cursor) return nullptr;
  NeuroClassLibrary& library = NeuroClassLibrary::current();
  NeuroClass* best = nullptr;
  int bestLength = 0;
  for (int i = 0; i < library.getClassCount(); i++) {
    NeuroClass* c = library.getClass(i);
    if (!c) continue;
    int length = c->getName().len();
    // The longest name wins, whatever the order in the library: with classes A and AB, the text
    // "ABx" matches AB and the cursor moves by two. Without a match it stays where it is and the
    // result is null.
    if (length > bestLength && strncmp(cursor, c->getName().c_str(), (size_t)length) == 0) {
      best = c;
      bestLength = length;
    }
  }
  cursor += bestLength;
  return best;
}

int GenoOperators::matchNeuroPropertyPrefix(const char*& cursor, NeuroClass* cls, bool alias) {
  if (!cursor) return -1;
  int bestLength = 0, result = -1;
  // strncmp stops at the cursor's terminator, so the text need not be measured
  // (measuring it at every property would make reading long genotypes quadratic).
  auto matches = [&](const char* id, int length) {
    return length > bestLength && strncmp(cursor, id, (size_t)length) == 0;
  };
  if (cls) {
    const char* aliased = alias ? neuroPropertyOfAlias(cursor[0]) : nullptr;
    Param props(cls->getProperties());
    for (int j = 0; j < props.getPropCount(); j++) {
      const char* id = props.getId(j);
      if (!id) break;
      if (matches(id, (int)strlen(id))) {
        bestLength = (int)strlen(id);
        result = kClassPropertyBase + j;
        continue;
      }
      // The alias counts while no property has matched yet, and it uses up one character. A later
      // id that matches the text with more than one character still replaces it.
      if (aliased && result == -1 && strcmp(id, aliased) == 0) {
        bestLength = 1;
        result = kClassPropertyBase + j;
      }
    }
  }
  // General properties come second and must match a longer piece of text than the class property
  // found, so on equal length the class property wins.
  Param general(f0NeuroExtraTable);
  for (int j = 0; j < general.getPropCount(); j++) {
    const char* id = general.getId(j);
    if (!id) break;
    if (matches(id, (int)strlen(id))) {
      bestLength = (int)strlen(id);
      result = j;
    }
  }
  cursor += bestLength;
  return result;
}

// The ids returned are the three in specialProperties. They are literals and must not be freed.
const char* GenoOperators::neuroPropertyOfAlias(char c) {
  switch (c) {
    case '/': return "si";
    case '=': return "in";
    case '!': return "fo";
    default: return nullptr;
  }
}

Neuro* GenoOperators::findNeuroWithClass(Model* m, NeuroClass* cls) {
  if (!m || !cls) return nullptr;
  for (int i = 0; i < m->getNeuroCount(); i++)
    if (m->getNeuro(i)->getClass() == cls) return m->getNeuro(i);
  return nullptr;
}

// --- Text ---

void GenoOperators::skipWS(const char*& cursor) {
  if (!cursor) {
    logPrintf("GenoOperators", "skipWS", LOG_WARN, "NULL reference!");
    return;
  }
  while (isWS(*cursor)) cursor++;
}

bool GenoOperators::equalIgnoringWS(const char* a, const char* b) {
  // Null equals null and nothing else, not even an empty text.
  if (!a || !b) return a == b;
  while (true) {
    // Whitespace is skipped before every comparison, not just at the ends, so "a b" equals "ab".
    // The characters have already been found equal when *a is tested for the end, so both texts
    // end together.
    skipWS(a);
    skipWS(b);
    if (*a != *b) return false;
    if (!*a) return true;
    a++;
    b++;
  }
}

const char* GenoOperators::strchrNonzero(const char* text, char c) {
  // strchr() would find the terminator when asked for 0, so that case is answered with null.
  if (!text || c == 0) return nullptr;
  return strchr(text, c);
}
