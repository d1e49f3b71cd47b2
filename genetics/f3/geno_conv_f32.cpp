// genetics/f3/geno_conv_f32.cpp - GenoConv_f32, the converter of the letter-gene encoding f3 into f2.
#include "genetics/f3/geno_conv_f32.h"

#include "foundation/param/param.h"
#include "genetics/f2/geno_f2.h"
#include "genetics/f3/f3_genes.h"
#include "genetics/geno_operators.h"
#include "model/f0_tables.h"
#include "model/neuro_class.h"
#include "model/neuro_class_library.h"
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Both ends are reached because the divisor is 25: 'a' gives 0, 'n' gives 13/25 = 0.52, 'z' gives
// 1. A character outside 'a'..'z' would leave that range, so convert() runs the f3 check before
// any letter is decoded.
float letterValue(char c) { return (float)(c - 'a') / 25.0f; }

// min + (max - min) * v(c) over the range of that field.
double scaled(ParamInterface& fields, int i, char c) {
  double min = 0, max = 1, def = 0;
  GenoOperators::getMinMaxDef(fields, i, min, max, def);
  return min + (max - min) * letterValue(c);
}

// The item ends in a comma so that properties can simply be appended one after another.
void appendProperty(SString& out, const ParamEntry* table, const char* id, char c) {
  Param fields(table);
  SString item;
  item.sprintf("%s=%g,", id, scaled(fields, fields.findId(id), c));
  out += item;
}

// The class a neuron's class letter names, or null when not even "N" exists.
NeuroClass* classOfLetter(char c) {
  // The first genetically active class whose long name starts with the letter wins, so the order
  // of the library decides between several matches.
  NeuroClassLibrary& library = NeuroClassLibrary::current();
  for (int i = 0; i < library.getClassCount(); i++) {
    NeuroClass* cls = library.getClass(i);
    const SString& longName = cls->getLongName();
    if (cls->isGenActive() && longName.len() > 0 && tolower((unsigned char)longName.c_str()[0]) == c) return cls;
  }
  // With no matching name, the letter's place in the alphabet picks a class by proportion.
  // Dividing by 26 keeps even 'z' below the class count: with 40 classes, 'n' gives 40 * 13 / 26 =
  // 20.
  int index = (int)((float)library.getClassCount() * (float)(c - 'a') / 26.0f);
  NeuroClass* cls = library.getClass(index);
  if (cls && cls->isGenActive()) return cls;
  return library.findClass(SString("N"), true);
}

}  // namespace

GenoConv_f32::GenoConv_f32() {
  name = "(Old) biological encoding";
  inFormat = "3";
  outFormat = "2";
  mapSupport = 1;
}

void GenoConv_f32::decodePartProperty(const char* id, char c, SString& out) { appendProperty(out, f0PartTable, id, c); }

void GenoConv_f32::decodeJointProperty(const char* id, char c, SString& out) { appendProperty(out, f0JointTable, id, c); }

// Each letter halves or doubles its neighbour's weight: 'g' (code 103) gives -1 and 't' (code 116)
// gives 1. No letter codes a weight of zero.
double GenoConv_f32::decodeWeight(char c) { return c <= 'm' ? -std::ldexp(1.0, 103 - c) : std::ldexp(1.0, c - 116); }

// Needs at least one available letter, as the kind letter is read without a test. Every later read
// asks more() first, so an element cut off by the gene's end keeps the values read so far.
int GenoConv_f32::decodeElement(const char* letters, int available, SString& out) const {
  int used = 0;
  auto more = [&] { return used < available; };
  char kindLetter = letters[used++];
  // 'a'..'i' make a joint, 'j'..'q' a neuron and 'r'..'z' a connection.
  char kind = kindLetter <= 'i' ? 'j' : (kindLetter <= 'q' ? 'n' : 'c');
  // This replaces the old content of out. The leading newline ends the line before, which for the
  // first element is the dimension count.
  out.sprintf("\n%c:", kind);
  SString item;
  for (int i = 0; i < 2 * dimensions && more(); i++) {
    // Stretches 0..1 to -1..1, the coordinate range of f2: 'a' gives -1, 'n' gives 0.04, 'z' gives
    // 1.
    item.sprintf("%g,", (double)(2.0f * letterValue(letters[used++]) - 1.0f));
    out += item;
  }
  if (kind == 'j') {
    static constexpr const char* kPartIds[] = {"dn", "fr", "ing", "as"};
    static constexpr const char* kJointIds[] = {"stif", "rotstif", "stam"};
    if (more()) {
      // The length runs from 0 to 2 but is kept at 0.1 or more: 'b' gives 0.08 and is raised, 'c'
      // gives 0.16 and stays.
      double length = 2.0 * letterValue(letters[used++]);
      item.sprintf("l=%g,", length < 0.1 ? 0.1 : length);
      out += item;
    }
    // One letter is used per id, in array order, so reordering the ids would change what existing
    // genotypes mean.
    for (const char* id : kPartIds)
      if (more()) decodePartProperty(id, letters[used++], out);
    for (const char* id : kJointIds)
      if (more()) decodeJointProperty(id, letters[used++], out);
  } else if (kind == 'n') {
    if (!more()) return used;
    NeuroClass* cls = classOfLetter(letters[used]);
    if (!cls) return used;  // the class letter starts the next element
    used++;
    item.sprintf("d=\"%s:", cls->getName().c_str());
    out += item;
    Param properties(cls->getProperties());
    for (int k = 0; k < properties.getPropCount() && more(); k++) {
      item.sprintf("%s=%g,", properties.getId(k), scaled(properties, k, letters[used++]));
      out += item;
    }
    // Cuts the last character, which is the comma after the last property or, when no property was
    // written, the colon after the class name: d="N: becomes d="N before the closing quote.
    out = out.substr(0, out.len() - 1);
    out += "\",";
  } else if (more()) {
    item.sprintf("w=%g,", decodeWeight(letters[used++]));
    out += item;
  }
  return used;
}

SString GenoConv_f32::convert(const SString& genes, MultiMap* map, bool /*checkpoints*/) {
  const char* text = genes.c_str();
  if (f3_checkValidity(text) != 0) return SString();
  // decodeElement() reads this member to know how many coordinate letters to take, so it must be
  // set before the first element is decoded.
  dimensions = (int)strtol(text, nullptr, 10);
  SString out;
  out.sprintf("%d", dimensions);
  const char* newline = strchr(text, '\n');
  if (!newline) return out;
  int lettersBegin = (int)(newline - text) + 1;
  const char* letters = text + lettersBegin;
  int elements = 0;
  SString element;
  for (const f3_Gene& gene : f3_findGenes(letters, genes.len() - lettersBegin)) {
    for (int p = gene.contentBegin(); p < gene.contentEnd;) {
      // Counted before decoding, so one element too many discards the whole output instead of
      // returning a shortened genotype.
      if (++elements > Geno_f2::kMaxElementLines) return SString();
      // The limit passed here is the gene's own end, so an element does not read on into the "zz".
      // At least one letter is used each time, which keeps this loop moving.
      int used = decodeElement(letters + p, gene.contentEnd - p, element);
      int begin = out.len();
      out += element;
      if (map) map->add(lettersBegin + p, lettersBegin + p + used, MultiRange(begin, out.len()));
      p += used;
    }
  }
  return out;
}
