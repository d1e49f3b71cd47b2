// model/auto_name.cpp - pronounceable names made from genotypes, with a body-and-brain suffix.
#include "model/auto_name.h"

#include "model/model.h"
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

// Turns a genotype into a name and a Model's structure into a suffix. For the name, three hashes
// of the text each give one syllable. For the suffix, runs of Parts give consonants by mass and
// runs of Neuros give vowels by input count, and the two strings are interleaved so that they can
// be spoken. Nothing is kept between calls, so equal input gives equal output.
void appendSyllable(std::string& out, uint32_t hash) {
  static const char vowels[] = "aeiouy";
  static const char consonants[] = "bcdfghklmnprstwz";
  uint32_t r = hash % 96;
  out += vowels[r % 6];
  if (r >= 6) out += consonants[r / 6];
}

void capitalize(std::string& s) {
  if (!s.empty()) s[0] = (char)std::toupper((unsigned char)s[0]);
}

// Splits count items, in index order, into groups + 1 runs and gives each run's
// letter; the letter of an empty run is emptyLetter.
template <typename LetterOfRun>
std::string groupLetters(int count, int groups, char emptyLetter, LetterOfRun letterOfRun) {
  std::string out;
  int begin = 0;
  for (int g = 0; g <= groups; g++) {
    int end = (g + 1) * count / (groups + 1);
    out += (end > begin) ? letterOfRun(begin, end) : emptyLetter;
    begin = end;
  }
  return out;
}

std::string bodyLetters(const Model& model, int& k) {
  int parts = model.getPartCount();
  if (parts <= 0) {
    k = -1;
    return "";
  }
  // One Part gives k = 0 and one letter; five give (int)1.6 = 1 and two letters; from 26 Parts on
  // k stays at 4.
  k = std::min(4, (int)(0.8 * std::sqrt((double)(parts - 1))));
  return groupLetters(parts, k, 's', [&model](int begin, int end) {
    // Starting at 1 keeps the index from going below 0; a heaviest mass of 3.5 gives index 2, 't'.
    double m = 1.0;
    for (int i = begin; i < end; i++) m = std::max(m, model.getPart(i)->mass);
    return "shtkdgmr"[std::min(7, (int)(m - 1))];
  });
}

std::string brainLetters(const Model& model) {
  int neuros = model.getNeuroCount();
  if (neuros <= 0) return "";
  int e = std::min(4, (int)(0.8 * std::sqrt((double)neuros)));
  return groupLetters(neuros, e, 'y', [&model](int begin, int end) {
    int q = 0;
    for (int i = begin; i < end; i++) q = std::max(q, model.getNeuro(i)->getInputCount());
    return "yeaou"[std::min(q, 4)];
  });
}

// Interleaves the letters of both texts, each spread evenly over the result.
std::string mergeEvenly(const std::string& longer, const std::string& shorter) {
  int a = (int)longer.size(), b = (int)shorter.size(), t = a + b;
  std::string out;
  int usedA = 0, usedB = 0;
  // With sizes 3 and 2 the order is L S L S L. The extra round at i == t places the last letter of
  // the longer text.
  for (int i = 0; i <= t; i++) {
    for (int upTo = (int)((int64_t)i * a / t); usedA < upTo; usedA++) out += longer[usedA];
    if (i < t)
      for (int upTo = (int)((int64_t)(i + 1) * b / t); usedB < upTo; usedB++) out += shorter[usedB];
  }
  return out;
}

}  // namespace

SString makeAutoName(const char* genes) {
  if (!genes || !*genes) return SString();
  uint32_t s = 0, p = 0, x = 0;
  for (const char* g = genes; *g; g++) {
    // The cast through signed char makes bytes above 127 hash alike whether plain char is signed
    // or not.
    uint32_t c = (uint32_t)(int32_t)(signed char)*g;
    s = s + c;
    p = (p + 1) * c;
    x = (x ^ c) + c;
  }
  std::string name;
  appendSyllable(name, s);
  appendSyllable(name, p);
  appendSyllable(name, x);
  capitalize(name);
  return SString(name.c_str());
}

SString makeAutoNameSuffix(const Model& model) {
  int k = -1;
  std::string body = bodyLetters(model, k);
  std::string brain = brainLetters(model);
  // Adds 'i' until there are at least k / 2 + 1 vowels: five body letters (k = 4) need three.
  // Without Parts k is -1 and nothing is added.
  if ((int)brain.size() < (k + 2) / 2) brain.append((size_t)(k / 2 + 1 - (int)brain.size()), 'i');
  // mergeEvenly divides by the total length, so two empty texts must not reach it.
  if (body.empty() && brain.empty()) return SString();
  std::string suffix = brain.size() >= body.size() ? mergeEvenly(brain, body) : mergeEvenly(body, brain);
  capitalize(suffix);
  return SString(suffix.c_str());
}

SString makeAutoNameWithoutSuffix(const Model& model) {
  return makeAutoName(model.getSourceGeno().getRawGenotype().c_str());
}

SString makeAutoName(const Model& model) {
  SString name = makeAutoNameWithoutSuffix(model);
  SString suffix = makeAutoNameSuffix(model);
  if (suffix.len() > 0) {
    name += " ";
    name += suffix;
  }
  return name;
}
