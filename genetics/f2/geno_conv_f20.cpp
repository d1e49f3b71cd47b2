// genetics/f2/geno_conv_f20.cpp - GenoConv_f20, the converter of the similarity encoding f2 into f0.
#include "genetics/f2/geno_conv_f20.h"

#include "genetics/f2/f2_text.h"
#include "model/neuro.h"
#include "model/neuro_class.h"
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Turns an f2 text into f0 by letting nearness in the similarity space decide what joins what.
// convert() cuts a private copy of the text into element lists, buildParts() grows a tree of parts
// from the joints, attachNeurons() ties neurons and connections to it, and writeF0() lays the tree
// out and prints it. Neurons are measured against part coordinates, so the tree must come first.
// The lists are shared members, and writeF0() empties them so that the next conversion counts its
// indices from zero.
constexpr double kPi = 3.141592653589793;
constexpr double kQuarterPi = 0.7853981633974483;
constexpr double kHalfPi = 1.5707963267948966;

// Up to `count` coordinates cut at commas; an empty item ends them early (and is consumed).
void readHandle(std::vector<double>& handle, char*& items) {
  // Coordinates that are not given stay 0. In two dimensions the items "0.1,,0.3" give handle1 =
  // (0.1, 0), and handle2 then starts at 0.3.
  for (size_t i = 0; i < handle.size() && items; i++) {
    char* item = cutToken(items, ',');
    if (!*item) return;
    handle[i] = strtod(item, nullptr);
  }
}

// The next "key=": the trimmed text before "=", after its last comma. Null when no "=" follows.
char* nextKey(char*& rest) {
  char* key = cutToken(rest, '=');
  // cutToken sets rest to null when it finds no "=", so a returned key means that the caller can
  // still cut a value from rest.
  if (!rest) return nullptr;
  if (char* comma = strrchr(key, ',')) key = comma + 1;
  return trimWhitespace(key);
}

NeuroClass* genActiveClass(const char* name) {
  NeuroClass* cls = Neuro::getClass(SString(name));
  if (cls && cls->isGenActive()) return cls;
  return Neuro::getClass(SString("N"));
}

}  // namespace

GenoConv_f20::GenoConv_f20() {
  name = "(Old) similarity encoding";
  inFormat = "2";
  outFormat = "0";
  mapSupport = 1;
}

double GenoConv_f20::handleDistance(const std::vector<double>& a, const std::vector<double>& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); i++) sum += (a[i] - b[i]) * (a[i] - b[i]);
  return std::sqrt(sum);
}

void GenoConv_f20::rotateDirection(double v[3], double a1, double a2) {
  double x = v[0] * std::cos(a2) + v[2] * std::sin(a2);
  double z = v[2] * std::cos(a2) - v[0] * std::sin(a2);
  double y = v[1];
  v[0] = x * std::cos(a1) - y * std::sin(a1);
  v[1] = x * std::sin(a1) + y * std::cos(a1);
  v[2] = z;
}

SString GenoConv_f20::convert(const SString& genes, MultiMap* map, bool /*checkpoints*/) {
  // A zero result vouches for what the later steps take for granted: a usable dimension count,
  // known kind letters and at least one joint, without which placeParts() has no part 0.
  if (checker.checkValidity(genes.c_str(), "") != 0) return SString();
  std::string text(genes.c_str());
  if (!text.empty() && text.back() == '\n') text.pop_back();
  parse(text.data());
  buildParts();
  attachNeurons();
  return writeF0(map);
}

void GenoConv_f20::parse(char* text) {
  char* cursor = text;
  char* first = cutToken(cursor, '\n');
  dimensions = (int)strtol(first, nullptr, 10);
  int offset = (int)strlen(first) + 1;
  while (cursor) {
    char* line = cutToken(cursor, '\n');
    // Measured before parseElement(), which writes more terminators into the line. After a first
    // line "2", the line "j:0,0,1,1" gets the range 2 to 11.
    int length = (int)strlen(line);
    parseElement(line, offset, offset + length);
    offset += length + 1;
  }
}

void GenoConv_f20::parseElement(char* line, int rangeBegin, int rangeEnd) {
  char* items = line;
  char kind = trimWhitespace(cutToken(items, ':'))[0];
  auto fill = [&](f2_Element& e) {
    e.rangeBegin = rangeBegin;
    e.rangeEnd = rangeEnd;
    readHandle(e.handle1, items);
    readHandle(e.handle2, items);
    for (int d = 0; d < dimensions; d++) e.centre[(size_t)d] = (e.handle1[(size_t)d] + e.handle2[(size_t)d]) * 0.5;
  };
  if (kind == 'j') {
    // The index equals the position in the list, which later steps rely on when they look elements
    // up by index.
    f2_Joint joint((int)joints.size(), 'j', dimensions);
    fill(joint);
    parseJointProperties(joint, items);
    joints.push_back(std::move(joint));
  } else if (kind == 'n') {
    f2_Neuron neuron((int)neurons.size(), 'n', dimensions);
    fill(neuron);
    parseNeuronProperties(neuron, items);
    neurons.push_back(std::move(neuron));
  } else if (kind == 'c') {
    f2_Connection connection((int)connections.size(), 'c', dimensions);
    fill(connection);
    parseConnectionProperties(connection, items);
    connections.push_back(std::move(connection));
  }
}

void GenoConv_f20::parseJointProperties(f2_Joint& joint, char* rest) {
  while (rest) {
    char* key = nextKey(rest);
    if (!key) return;
    char* value = cutToken(rest, ',');
    for (int p = 0; p < f2_Joint::PROPERTY_COUNT; p++) {
      if (strcmp(key, f2_Joint::kPropertyIds[p]) != 0) continue;
      double v = strtod(value, nullptr);
      if (p == f2_Joint::L) v = v < 0 ? 0 : (v > 1.99 ? 1.99 : v);
      joint.properties[p] = v;
    }
  }
}

void GenoConv_f20::parseNeuronProperties(f2_Neuron& neuron, char* rest) {
  const char* className = nullptr;
  char* key = rest ? nextKey(rest) : nullptr;
  if (key && !strcmp(key, "d") && rest) {
    // For d="N:x=1" the first cut ends at the opening quote and is empty, so the second takes
    // N:x=1, which the colon then splits into class name and properties. An unquoted value comes
    // from the first cut.
    char* value = trimWhitespace(cutToken(rest, '"'));
    if (!*value) value = cutToken(rest, '"');
    if (value) {
      char* classText = cutToken(value, ':');
      className = trimWhitespace(classText);
      if (value) neuron.classProperties = value;
    }
  }
  neuron.neuroClass = genActiveClass(className && *className ? className : "N");
  if (neuron.neuroClass) {
    int inputs = neuron.neuroClass->getPreferredInputs();
    neuron.freeInputs = inputs < 0 ? INT_MAX : inputs;
    neuron.providesOutput = neuron.neuroClass->getPreferredOutput();
  }
}

void GenoConv_f20::parseConnectionProperties(f2_Connection& connection, char* rest) {
  while (rest) {
    char* key = nextKey(rest);
    if (!key) return;
    char* value = cutToken(rest, ',');
    if (!strcmp(key, "w")) connection.weight = strtod(value, nullptr);
  }
}

// Grows the tree greedily. The first joint brings two parts and each later joint exactly one, so
// three joints give four parts and no cycle can arise, which placeParts() depends on.
void GenoConv_f20::buildParts() {
  std::vector<int> pending;
  for (int i = 0; i < (int)joints.size(); i++) pending.push_back(i);
  if (pending.empty()) return;
  // A single joint is compared with nothing and stays the seed. Of the closest pair only the
  // earlier joint is placed here; the other waits in pending like the rest.
  int seed = 0;
  double best = F2_UNSET;
  for (size_t i = 0; i < joints.size(); i++)
    for (size_t j = i + 1; j < joints.size(); j++) {
      const f2_Joint &a = joints[i], &b = joints[j];
      for (double d : {handleDistance(a.handle1, b.handle1), handleDistance(a.handle1, b.handle2),
                       handleDistance(a.handle2, b.handle1), handleDistance(a.handle2, b.handle2)})
        if (d < best) {
          best = d;
          seed = (int)i;
        }
    }
  for (int end = 0; end < 2; end++) {
    f2_Part part((int)parts.size(), dimensions);
    part.joints.push_back(seed);
    (end == 0 ? joints[(size_t)seed].firstEnd : joints[(size_t)seed].secondEnd) = part.index;
    // The joint's end has to be assigned first, because updateCoordinates() compares firstEnd with
    // the part's index to choose between the handles.
    part.updateCoordinates(joints);
    parts.push_back(std::move(part));
  }
  pending.erase(pending.begin() + seed);

  while (!pending.empty()) {
    best = F2_UNSET;
    size_t chosen = 0;
    int side = 1, host = 0;
    for (size_t r = 0; r < pending.size(); r++) {
      const f2_Joint& joint = joints[(size_t)pending[r]];
      for (const f2_Part& q : parts) {
        double d1 = handleDistance(joint.handle1, q.coordinates);
        if (d1 < best) {
          best = d1;
          chosen = r, side = 1, host = q.index;
        }
        double d2 = handleDistance(joint.handle2, q.coordinates);
        if (d2 < best) {
          best = d2;
          chosen = r, side = 2, host = q.index;
        }
      }
    }
    int j = pending[chosen];
    f2_Part part((int)parts.size(), dimensions);
    part.joints.push_back(j);
    parts[(size_t)host].joints.push_back(j);
    joints[(size_t)j].firstEnd = side == 1 ? host : part.index;
    joints[(size_t)j].secondEnd = side == 1 ? part.index : host;
    part.updateCoordinates(joints);
    // The host has gained a joint, so its mean moves: a part at 0.2 with one joint that takes a
    // handle at 0.4 ends up at 0.3. Later joints are measured against the new place.
    parts[(size_t)host].updateCoordinates(joints);
    parts.push_back(std::move(part));
    pending.erase(pending.begin() + (long)chosen);
  }
}

void GenoConv_f20::attachNeurons() {
  for (f2_Neuron& neuron : neurons) {
    int location = neuron.neuroClass ? neuron.neuroClass->getPreferredLocation() : 0;
    // By the tests below, 0 allows parts and joints, 1 parts only and 2 joints only. With another
    // value the neuron stays unattached and is written without a place.
    if (location < 0 || location > 2) continue;
    double best = F2_UNSET;
    if (location != 2)
      for (const f2_Part& p : parts) {
        double d = handleDistance(neuron.centre, p.coordinates);
        if (d < best) best = d, neuron.attachedKind = 'p', neuron.attachedIndex = p.index;
      }
    if (location != 1)
      for (const f2_Joint& j : joints) {
        double d = handleDistance(neuron.centre, j.centre);
        if (d < best) best = d, neuron.attachedKind = 'j', neuron.attachedIndex = j.index;
      }
  }
  // Connections are served in text order. A neuron with one input goes to the first connection
  // that picks it, and the next one has to take the nearest neuron that still has an input free.
  for (f2_Connection& connection : connections) {
    double bestSource = F2_UNSET, bestTarget = F2_UNSET;
    for (const f2_Neuron& n : neurons) {
      if (n.providesOutput == 0) continue;
      double d = handleDistance(n.handle2, connection.handle1);
      if (d < bestSource) bestSource = d, connection.source = n.index;
    }
    for (const f2_Neuron& n : neurons) {
      if (n.freeInputs == 0) continue;
      double d = handleDistance(n.handle1, connection.handle2);
      if (d < bestTarget) bestTarget = d, connection.target = n.index;
    }
    if (connection.target >= 0) neurons[(size_t)connection.target].freeInputs--;
  }
}

// Depth first over the part tree with an explicit stack: a chain of joints may be long.
void GenoConv_f20::placeParts() {
  struct Step {
    int part, parent;
    double x, y, z, a1, a2;
  };
  std::vector<Step> stack{{0, -1, 0, 0, 0, 0, 0}};
  while (!stack.empty()) {
    Step s = stack.back();
    stack.pop_back();
    f2_Part& part = parts[(size_t)s.part];
    part.x = s.x, part.y = s.y, part.z = s.z;
    int n = (int)part.joints.size();
    int k = 0;
    for (int j : part.joints) {
      const f2_Joint& joint = joints[(size_t)j];
      int other = joint.otherEnd(s.part);
      if (other == s.parent) continue;
      k++;
      // Slot k of n gives a direction in the part's own frame, where x continues the incoming
      // joint. With n = 2 and one child, theta is 2 pi and phi half pi, so the chain runs straight
      // on. Slot n would point back to the parent, and only part 0 uses it.
      double theta = 2 * kPi * k / n + kPi;
      int m = (n / 8) * 4 + 4;
      double phi = std::sin(m * kPi * k / n) * kQuarterPi + kHalfPi;
      double v[3] = {std::cos(theta) * std::sin(phi), std::sin(theta) * std::sin(phi), std::cos(phi)};
      rotateDirection(v, s.a1, s.a2);
      double alpha = (v[0] == 0 && v[1] == 0) ? 0 : std::atan2(v[1], v[0]);
      // Rounding can push v[2] just outside -1..1, where acos would return NaN.
      double beta = std::acos(v[2] > 1 ? 1 : (v[2] < -1 ? -1 : v[2]));
      double l = joint.properties[f2_Joint::L];
      // rotateDirection() with these two angles turns the x axis onto v, which makes v the
      // straight-on direction for the child's own joints.
      stack.push_back({other, s.part, s.x + v[0] * l, s.y + v[1] * l, s.z + v[2] * l, alpha, beta - kHalfPi});
    }
  }
}

SString GenoConv_f20::writeF0(MultiMap* map) {
  placeParts();
  SString out, line;
  for (const f2_Part& p : parts) {
    line.sprintf("p: %g, %g, %g", p.x, p.y, p.z);
    out += line;
    // Relies on the enum order: DN to AS are written on parts, STIF to STAM on joints, and L only
    // shapes the layout. A part gets the mean over the joints that give the property: 0.2, 0.4 and
    // one unset make 0.3.
    for (int prop = f2_Joint::DN; prop <= f2_Joint::AS; prop++) {
      double sum = 0;
      int count = 0;
      for (int j : p.joints) {
        double v = joints[(size_t)j].properties[prop];
        if (v != F2_UNSET) sum += v, count++;
      }
      if (count == 0) continue;
      line.sprintf(", %s=%g", f2_Joint::kPropertyIds[prop], sum / count);
      out += line;
    }
    out += "\n";
  }
  // Must be called after the line's text and before its newline, so that the mapped output range
  // ends where the newline will stand, as the source range does.
  auto mapLine = [&](const f2_Element& e, int begin) {
    if (map) map->add(e.rangeBegin, e.rangeEnd, MultiRange(begin, out.len()));
    out += "\n";
  };
  for (const f2_Joint& j : joints) {
    int begin = out.len();
    line.sprintf("j: %d, %d", j.firstEnd, j.secondEnd);
    out += line;
    for (int prop = f2_Joint::STIF; prop <= f2_Joint::STAM; prop++) {
      if (j.properties[prop] == F2_UNSET) continue;
      line.sprintf(", %s=%g", f2_Joint::kPropertyIds[prop], j.properties[prop]);
      out += line;
    }
    mapLine(j, begin);
  }
  for (const f2_Neuron& n : neurons) {
    if (!n.neuroClass) continue;
    int begin = out.len();
    if (n.attachedKind) {
      line.sprintf("n: %c=%d, ", n.attachedKind, n.attachedIndex);
      out += line;
    } else {
      out += "n: ";
    }
    line.sprintf("d=\"%s:%s\"", n.neuroClass->getName().c_str(), n.classProperties.c_str());
    out += line;
    mapLine(n, begin);
  }
  for (const f2_Connection& c : connections) {
    if (c.source < 0 || c.target < 0) continue;
    int begin = out.len();
    line.sprintf("c: %d, %d", c.target, c.source);
    out += line;
    if (c.weight != F2_UNSET) {
      line.sprintf(", w=%g", c.weight);
      out += line;
    }
    mapLine(c, begin);
  }
  clearElements();
  return out;
}

void GenoConv_f20::clearElements() {
  parts.clear();
  joints.clear();
  neurons.clear();
  connections.clear();
}
