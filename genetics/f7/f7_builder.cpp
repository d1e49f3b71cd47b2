// genetics/f7/f7_builder.cpp - the builder of the codon encoding f7.
#include "genetics/f7/f7_builder.h"

#include "foundation/param/param.h"
#include "model/f0_line.h"
#include "model/f0_tables.h"
#include "model/model.h"
#include "model/neuro.h"
#include "model/neuro_class.h"
#include "model/neuro_class_library.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Turns a text of letters into the parts, joints, neurons and connections of a Model. run() walks
// the text and hands each section to its handler, which reads codons through codon() and returns
// the position where it stopped. The part and neuron tables last over all cycles, so a later
// joints or neurons section works with what earlier sections left there. Parts wait in partTable
// until tryJoint() gets a pair in reach and builds them, while neurons enter the Model at once and
// are joined later by pick(), which takes from their free inputs and outputs.
constexpr int kCodonRange = 11881376;  // 26^5
// Bounds both tables and gives the row width of joined, which thus holds 256 * 256 flags; a larger
// table would index past it.
constexpr int kMaxTableEntries = 256;
constexpr int kRecordLength = 4 * F7_CODON;
constexpr double kMaxJointLength = 2.0;
constexpr double kMinJointLength = 0.0001;
constexpr double kPulledLength = 1.999;
// Moving a point by this much on all three axes puts it sqrt(3) * 1.15464 = 1.9999 away, just
// under the joint limit.
constexpr double kSpreadOffset = 1.1546428033523326;  // 1.9999 / sqrt(3)

// Reads only the default from the field's description, so no object has to be bound to the table.
double fieldDefault(const ParamEntry* table, const char* id) {
  Param fields(table);
  double min = 0, max = 0, def = 0;
  fields.getMinMaxDouble(fields.findId(id), min, max, def);
  return def;
}

// Uses the last three decimal digits: 456976 gives 0.976 and 1000 gives 0, so the result runs from
// 0 to 0.999.
double fraction(int value) { return (value % 1000) / 1000.0; }

// A part as the genes describe it; modelIndex stays -1 until ensurePart() builds it, and from then
// on its position must not change.
struct TablePart {
  int id = 0;
  double x = 0, y = 0, z = 0;
  int modelIndex = -1;
  double fr = 0, ing = 0, as = 0;
};

// The id codon plus the connections still free; pick() counts a positive number down, while a
// negative one is never used up.
struct TableNeuron {
  int id = 0;
  int inputs = 0, outputs = 0;
};

// Why a codon could not be read.
enum Read { READ_OK, READ_DELIMITER, READ_END };

class Builder {
 public:
  Builder(Model& model, const char* genes) : model(model), text(genes), length((int)strlen(genes)) {}

  void run() {
    int start = 0;
    for (int section = 0;; section = (section + 1) % 4) {
      // A section needs its delimiter and at least one whole codon, 1 + 5 letters.
      if (start + 6 > length) break;
      delimiter = text[start];
      int stop = start + 1;
      switch (section) {
        case 0: stop = partsSection(start + 1); break;
        case 1: stop = jointsSection(start + 1); break;
        case 2: stop = neuronsSection(start + 1); break;
        default: stop = connectionsSection(start + 1);
      }
      // The letter at stop is consumed, so the next section's delimiter is the one after it. When
      // the text ran out, stop is the length and the loop ends.
      start = stop + 1;
    }
    if (jointsMade == 0) model.build(F0_PART, SString(""));
  }

 private:
  // The codon at p, or where the delimiter or the end stops it.
  Read codon(int p, int& value, int& stop) const {
    // The end is tested before the letter is read, and all five letters are compared with the
    // delimiter, so a codon can't contain it. value is set only on READ_OK and stop only on the
    // other results.
    for (int i = p; i < p + F7_CODON; i++) {
      if (i >= length) {
        stop = i;
        return READ_END;
      }
      if (text[i] == delimiter) {
        stop = i;
        return READ_DELIMITER;
      }
    }
    value = f7_codonValue(text + p);
    return READ_OK;
  }

  // Reads records of four codons: an id and three fields. An id close to the last part's makes the
  // fields its fr, ing and as; otherwise they are the x, y and z of a new part. A record cut short
  // still counts: a new part keeps 0 for missing coordinates, and a property record changes just
  // the fields read.
  int partsSection(int p) {
    int value = 0, stop = p;
    while (true) {
      if ((int)partTable.size() >= kMaxTableEntries) return p;
      if (codon(p, value, stop) != READ_OK) return stop;
      double fields[3] = {0, 0, 0};
      bool property = !partTable.empty() && f7_codonsClose(value, partTable.back().id);
      int read = 0;
      for (; read < 3; read++) {
        int v = 0;
        if (codon(p + F7_CODON * (read + 1), v, stop) != READ_OK) break;
        // Coordinates run from -500 to 499.999 in steps of 0.001; codon value 1000 gives -499.
        fields[read] = property ? fraction(v) : (v % 1000000) / 1000.0 - 500;
      }
      if (property) {
        TablePart& last = partTable.back();
        double* targets[3] = {&last.fr, &last.ing, &last.as};
        for (int i = 0; i < read; i++) *targets[i] = fields[i];
      } else {
        TablePart part;
        part.id = value;
        part.x = fields[0], part.y = fields[1], part.z = fields[2];
        part.fr = defaultFr, part.ing = defaultIng, part.as = defaultAs;
        int index = (int)partTable.size();
        partTable.push_back(part);
        // The diagonal flag keeps a part from being joined to itself.
        joined[(size_t)(index * kMaxTableEntries + index)] = 1;
      }
      if (read < 3) return stop;
      p += kRecordLength;
    }
  }

  double distance(const TablePart& a, const TablePart& b) const {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
  }

  // Part b is put in reach of part a: moved along the line when new, else only tested.
  bool reach(int a, int b, bool spreadWhenClose) {
    TablePart &from = partTable[(size_t)a], &to = partTable[(size_t)b];
    double d = distance(from, to);
    // A part already in the Model stays where its other joints expect it, so the pair is accepted
    // only if its distance fits as it is.
    if (to.modelIndex >= 0) return d >= kMinJointLength && d <= kMaxJointLength;
    if (spreadWhenClose && d < kMinJointLength) {
      // Coinciding parts give no direction to move along, so each axis gets a fixed step; equal
      // coordinates step to the negative side.
      to.x = to.x > from.x ? from.x + kSpreadOffset : from.x - kSpreadOffset;
      to.y = to.y > from.y ? from.y + kSpreadOffset : from.y - kSpreadOffset;
      to.z = to.z > from.z ? from.z + kSpreadOffset : from.z - kSpreadOffset;
      return true;
    }
    if (d > kMaxJointLength) {
      // Scales the offset to length 1.999. With from at the origin and to at (3, 4, 0), d is 5 and
      // k is 0.3998, so to lands at (1.1994, 1.5992, 0).
      double k = kPulledLength / d;
      to.x = from.x + (to.x - from.x) * k;
      to.y = from.y + (to.y - from.y) * k;
      to.z = from.z + (to.z - from.z) * k;
    }
    return d >= kMinJointLength;
  }

  // Builds the part on first use and does nothing later. If the build fails, modelIndex stays -1,
  // which tryJoint() tests before it makes the joint.
  void ensurePart(int index) {
    TablePart& part = partTable[(size_t)index];
    if (part.modelIndex >= 0) return;
    SString line;
    line.sprintf("m=1,dn=%lg,fr=%lg,ing=%lg,as=%lg", 1.0, part.fr, part.ing, part.as);
    int built = model.build(F0_PART, line);
    if (built < 0) return;
    model.getPart(built)->p = Pt3D(part.x, part.y, part.z);
    part.modelIndex = built;
  }

  uint8_t& joinedFlag(int a, int b) { return joined[(size_t)(a * kMaxTableEntries + b)]; }

  // One joint attempt from a to b; p points after the partner codon and moves past a property record.
  void tryJoint(int a, int b, int& p, bool fromBody) {
    // The first part of the body is moved to the origin; its partners are then placed relative to
    // it by reach().
    if (model.getPartCount() == 0) {
      TablePart& first = partTable[(size_t)a];
      first.x = first.y = first.z = 0;
    }
    // On this return p has not moved, so the codons that follow are read as further partners and
    // not as joint properties.
    if (!reach(a, b, fromBody) || joinedFlag(a, b)) return;
    double stif = defaultStif, rotstif = defaultRotstif, stam = defaultStam;
    // Set in both directions, so that b to a counts as the same joint, and before the builds, so a
    // failed pair is not tried again.
    joinedFlag(a, b) = joinedFlag(b, a) = 1;
    ensurePart(a);
    ensurePart(b);
    int value = 0, stop = 0;
    if (!fromBody && codon(p, value, stop) == READ_OK && f7_codonsClose(value, partnerValue)) {
      double* targets[3] = {&stif, &rotstif, &stam};
      int read = 0;
      for (; read < 3; read++) {
        int v = 0;
        if (codon(p + F7_CODON * (read + 1), v, stop) != READ_OK) break;
        *targets[read] = fraction(v);
      }
      // Skips the marker codon and the fields that were read. If the record was cut short, p is
      // left at the broken codon, where the caller's next read stops.
      p += F7_CODON * (read + 1);
    }
    int ia = partTable[(size_t)a].modelIndex, ib = partTable[(size_t)b].modelIndex;
    if (ia < 0 || ib < 0) return;
    SString line;
    line.sprintf("p1=%d,p2=%d,stif=%lg,rotstif=%lg,stam=%lg", ia, ib, stif, rotstif, stam);
    if (model.build(F0_JOINT, line) >= 0) jointsMade++;
  }

  // Grows the body breadth first. The first codon is the owner, the following ones are its
  // partners, and the owner's own codon passes the role to the next one in the queue. Leaving
  // property records aside, a b c a d joins a-b and a-c, then b-d. Codons are compared by full
  // value, but name parts modulo the table size.
  int jointsSection(int p) {
    int P = (int)partTable.size();
    if (P < 2) return p;
    int sectionStart = p;
    while (true) {
      std::vector<int> queue;  // owner codons, breadth first
      size_t next = 0;
      int owner = 0, stop = p;
      if (codon(p, owner, stop) != READ_OK) return stop;
      queue.push_back(owner);
      next = 1;
      p += F7_CODON;
      bool restart = false;
      while (!restart) {
        int partner = 0;
        if (codon(p, partner, stop) != READ_OK) break;
        p += F7_CODON;
        if (partner == owner) {
          if (next >= queue.size()) {
            stop = p;
            break;
          }
          owner = queue[next++];
          continue;
        }
        queue.push_back(partner);
        partnerValue = partner;
        int a = owner % P, b = partner % P;
        // In a joints section that follows an existing body, the first pair only serves to tie its
        // owner to that body. The flag is cleared first, then the section is read again from its
        // start with an empty queue, so the same pair gets its normal joint too.
        if (joinToBody) {
          joinToBody = false;
          int modelParts = model.getPartCount();
          // Picks the body part by Model number; the loop below finds the table entry that was
          // built as that part.
          int wanted = modelParts > 0 ? a % modelParts : -1;
          for (int i = 0; i < P; i++)
            if (wanted >= 0 && partTable[(size_t)i].modelIndex == wanted) {
              tryJoint(i, a, p, true);
              break;
            }
          p = sectionStart;
          restart = true;
          continue;
        }
        tryJoint(a, b, p, false);
      }
      if (!restart) {
        if (model.getPartCount() > 0) joinToBody = true;
        return stop;
      }
    }
  }

  // index counts only the active classes; null when there are fewer than index + 1.
  NeuroClass* genActiveClassAt(int index) const {
    NeuroClassLibrary& library = NeuroClassLibrary::current();
    for (int i = 0; i < library.getClassCount(); i++)
      if (library.getClass(i)->isGenActive() && index-- == 0) return library.getClass(i);
    return nullptr;
  }

  int genActiveClassCount() const {
    int count = 0;
    NeuroClassLibrary& library = NeuroClassLibrary::current();
    for (int i = 0; i < library.getClassCount(); i++) count += library.getClass(i)->isGenActive() ? 1 : 0;
    return count;
  }

  // A property record of the last neuron, from p; false (with stop) when the section ends inside it.
  bool neuronProperties(int& p, int& stop) {
    Neuro* neuro = model.getNeuroCount() > 0 ? model.getNeuro(model.getNeuroCount() - 1) : nullptr;
    NeuroClass* cls = neuro ? neuro->getClass() : nullptr;
    p += F7_CODON;
    if (!cls) return true;
    Param properties(cls->getProperties());
    SString details = cls->getName(), item;
    details += ":";
    bool complete = true;
    for (int k = 0; k < properties.getPropCount(); k++) {
      int v = 0;
      if (codon(p, v, stop) != READ_OK) {
        complete = false;
        break;
      }
      p += F7_CODON;
      double min = 0, max = 0, def = 0;
      properties.getMinMaxDouble(k, min, max, def);
      double value = min;
      // An empty range, or one too narrow for the scale, leaves the property at its minimum.
      if (max > min) {
        // Integers keep scale 1; other types get the largest power of ten, at most 1000, that a
        // codon can still span. For a range 0 to 10 the scale is 1000 and the modulus 10000, so
        // codon value 12345 gives 2.345.
        double scale = strcmp(properties.getType(k), "d") == 0
                           ? 1
                           : std::min(1000.0, std::pow(10.0, std::floor(std::log10(kCodonRange / (max - min)))));
        double modulus = std::floor((max - min) * scale);
        if (modulus >= 1) value = std::fmod((double)v, modulus) / scale + min;
      }
      item.sprintf("%s%s=%lg", k ? "," : "", properties.getId(k), value);
      details += item;
    }
    neuro->setDetails(details);
    return complete;
  }

  int neuronsSection(int p) {
    int activeClasses = genActiveClassCount();
    while (true) {
      if (partTable.empty() || (int)neuronTable.size() >= kMaxTableEntries) return p;
      int id = 0, stop = p;
      if (codon(p, id, stop) != READ_OK) return stop;
      if (!neuronTable.empty() && f7_codonsClose(id, neuronTable.back().id)) {
        if (!neuronProperties(p, stop)) return stop;
        continue;
      }
      // With no class to choose from, the section is still read codon by codon to find its end,
      // and the modulo below is never reached with zero.
      if (activeClasses == 0) {
        p += F7_CODON;
        continue;
      }
      int k = 0, l = 0;
      if (codon(p + F7_CODON, k, stop) != READ_OK || codon(p + 2 * F7_CODON, l, stop) != READ_OK) return stop;
      p += 3 * F7_CODON;
      NeuroClass* cls = genActiveClassAt(k == id ? 0 : k % activeClasses);
      TableNeuron entry;
      entry.id = id;
      entry.inputs = cls->getPreferredInputs();
      entry.outputs = cls->getPreferredOutput();
      Neuro* neuro = model.addNeuro(new Neuro());
      int location = cls->getPreferredLocation();
      bool keep = true;
      // A class with location 0 whose location codon repeats the id stays unattached.
      if (!(l == id && location == 0)) {
        int parts = model.getPartCount(), joints = model.getJointCount();
        if (location == 1) {
          if (parts > 0) neuro->attachToPart(model.getPart(l % parts));
          else keep = false;
        } else if (location == 2) {
          if (joints > 0) neuro->attachToJoint(model.getJoint(l % joints));
          else keep = false;
        } else if (parts + joints > 0) {
          // The range is half as large again as the number of elements, and the surplus leaves the
          // neuron unattached. With 3 parts and 2 joints r is 0 to 6: 0-2 a part, 3-4 a joint, 5-6
          // neither.
          int r = l % (int)std::floor(1.5 * (parts + joints));
          if (r < parts) neuro->attachToPart(model.getPart(r));
          else if (r < parts + joints) neuro->attachToJoint(model.getJoint(r - parts));
        }
      }
      if (!keep) {
        // The neuron was added before its place was known; taking it out keeps table indexes equal
        // to the Model's neuron numbers, which connectionsSection() writes.
        model.removeNeuro(model.getNeuroCount() - 1);
        continue;
      }
      neuro->setClass(cls);
      neuronTable.push_back(entry);
      if (entry.inputs != 0) withInputs++;
      if (entry.outputs != 0) withOutputs++;
    }
  }

  // The neuron numbered value mod (count of those with remaining > 0 or < 0); one use is taken.
  int pick(int value, bool inputs) {
    int& counter = inputs ? withInputs : withOutputs;
    if (counter <= 0) return -1;
    int wanted = value % counter;
    for (int i = 0; i < (int)neuronTable.size(); i++) {
      int& remaining = inputs ? neuronTable[(size_t)i].inputs : neuronTable[(size_t)i].outputs;
      // Entries with nothing left are skipped without counting. With inputs 0, 1, -1 the counter
      // is 2, so value 5 gives wanted 1 and selects the third neuron.
      if (remaining == 0 || wanted-- > 0) continue;
      if (remaining > 0 && --remaining == 0) counter--;
      return i;
    }
    return -1;
  }

  int connectionsSection(int p) {
    while (true) {
      if (withInputs <= 0 || withOutputs <= 0) return p;
      int a = 0, b = 0, w = 0, stop = p;
      if (codon(p, a, stop) != READ_OK) return stop;
      int receiver = pick(a, true);
      if (codon(p + F7_CODON, b, stop) != READ_OK) return stop;
      int sender = pick(b, false);
      Read weightRead = codon(p + 2 * F7_CODON, w, stop);
      if (weightRead == READ_END) return stop;
      // A delimiter in the weight's place ends the section but still makes the connection, with
      // weight 1; the end of the text drops it.
      double weight = weightRead == READ_DELIMITER ? 1.0 : fraction(w);
      if (receiver >= 0 && sender >= 0) {
        SString line;
        line.sprintf("%d,%d,w=%lg", receiver, sender, weight);
        model.build(F0_CONNECTION, line);
      }
      if (weightRead == READ_DELIMITER) return stop;
      p += 3 * F7_CODON;
    }
  }

  Model& model;
  const char* text;
  int length;
  char delimiter = 0;
  std::vector<TablePart> partTable;
  std::vector<uint8_t> joined = std::vector<uint8_t>((size_t)kMaxTableEntries * kMaxTableEntries, 0);
  std::vector<TableNeuron> neuronTable;
  int jointsMade = 0, withInputs = 0, withOutputs = 0;
  int partnerValue = 0;
  bool joinToBody = false;
  const double defaultFr = fieldDefault(f0PartTable, "fr"), defaultIng = fieldDefault(f0PartTable, "ing"),
               defaultAs = fieldDefault(f0PartTable, "as");
  const double defaultStif = fieldDefault(f0JointTable, "stif"), defaultRotstif = fieldDefault(f0JointTable, "rotstif"),
               defaultStam = fieldDefault(f0JointTable, "stam");
};

}  // namespace

// Reads five characters without looking for the end, so the caller must have checked them. AABMM
// is 1 * 676 + 12 * 26 + 12 = 1000.
int f7_codonValue(const char* text) {
  double value = 0;
  for (int i = 0; i < F7_CODON; i++) {
    char c = text[i];
    value = value * 26 + ((c >= 'A' && c <= 'Z') ? c - 'A' : 26);
  }
  return (int)value;
}

// Half the range is 5940688, so AAAAA (0) is close to NAAAA (5940688) but not to NAAAB.
bool f7_codonsClose(int p, int q) { return std::abs(p - q) <= (int)(0.5 * kCodonRange); }

void f7_buildModel(Model& model, const char* genes) { Builder(model, genes ? genes : "").run(); }

// The Model must be open while the genes are built and closed before its f0 text and the map are
// taken.
SString f7_convertToF0(const SString& genes, MultiMap* map, bool /*checkpoints*/) {
  Model model(Model::SHAPETYPE_UNKNOWN);
  model.open(false);
  f7_buildModel(model, genes.c_str());
  model.close();
  if (map) model.getGenoToF0Map(*map);
  return model.getGeno().getRawGenotype();
}
