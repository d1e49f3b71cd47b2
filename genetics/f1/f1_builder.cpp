// genetics/f1/f1_builder.cpp - f1_Builder: sticks, branchings and neurons of an f1 text as Model elements.
#include "genetics/f1/f1_builder_internal.h"

#include "foundation/log/log.h"
#include "foundation/text/number_format.h"
#include "foundation/value/ext_value.h"
#include "genetics/f1/f1_lexical_internal.h"
#include "model/f0_line.h"
#include "model/neuro_class.h"
#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

namespace {

constexpr double kStickRotation = 0.7853;  // what R and r add: not quite pi/4
constexpr double kPi = 3.141592653589793;

// An f0 line of a Part or a Joint made in place and copied into an SString once: two such lines per stick are
// a good part of a conversion, and growing an SString item by item reallocates it several times.
class LineItems {
 public:
  LineItems& text(const char* piece) {
    size_t n = std::min(std::strlen(piece), room());
    std::memcpy(end, piece, n);
    end += n;
    return *this;
  }
  LineItems& integer(int value) {
    end = std::to_chars(end, end + room(), value).ptr;
    return *this;
  }
  // As sprintf("%g") writes it, without the C formatter.
  LineItems& number(const char* prefix, double value) {
    text(prefix);
    end += formatG(end, (int)room() + 1, value);
    return *this;
  }
  SString line() const { return SString(buffer, (int)(end - buffer)); }

 private:
  size_t room() const { return (size_t)(buffer + sizeof buffer - 1 - end); }
  char buffer[256];  // a Joint's line, the longer, needs less than 200
  char* end = buffer;
};

}  // namespace

// Where the branches of a branching start. A branching scan counts '(' and
// '[' up and ')' and ']' down, splits at commas at its own level and ends where
// the count would go below 0. Keeping every comma and closer by the depth it
// stands at makes each scan a lookup instead of a walk over the rest of the
// text, so deeply nested genotypes stay linear.
class f1_Builder::BranchIndex {
 public:
  BranchIndex(const char* text, int length) : text(text), depthBefore((size_t)length + 1) {
    int depth = 0;
    for (int i = 0; i < length; i++) {
      depthBefore[(size_t)i] = depth;
      char c = text[i];
      if (c == ',' || c == ')' || c == ']') marks.emplace_back(depth, i);
      if (c == '(' || c == '[') depth++;
      if (c == ')' || c == ']') depth--;
    }
    depthBefore[(size_t)length] = depth;
    std::sort(marks.begin(), marks.end());
  }

  // The start of every branch of the branching whose first branch starts at `from`.
  std::vector<int> branchStarts(int from) const {
    std::vector<int> starts{from};
    int depth = depthBefore[(size_t)from];
    auto it = std::lower_bound(marks.begin(), marks.end(), std::make_pair(depth, from));
    for (; it != marks.end() && it->first == depth && text[it->second] == ','; ++it) starts.push_back(it->second + 1);
    return starts;
  }

 private:
  const char* text;
  std::vector<int> depthBefore;             // depth before each character
  std::vector<std::pair<int, int>> marks;  // (depth, position) of ',' ')' ']'
};

f1_Builder::f1_Builder(const SString& genes, bool mapping, bool checkpoints)
    : text(genes.c_str()), length((int)std::strlen(genes.c_str())), mapping(mapping),
      model(Model::SHAPETYPE_UNKNOWN) {
  model.open(checkpoints, false);
}

f1_Builder::~f1_Builder() = default;

SString f1_Builder::convert(MultiMap* map) {
  work.push_back({-1, 0, Pt3D(0), -1, ModifierProps::standard()});
  while (!work.empty() && !error) {
    ChainStart next = std::move(work.back());
    work.pop_back();
    grow(std::move(next));
  }
  if (error) return SString();
  resolveConnections();
  model.startenergy = stickCount > 0 ? energySum / stickCount : 1.0;
  model.close(false);
  if (map) model.getGenoToF0Map(*map);
  return model.getGeno().getRawGenotype();
}

void f1_Builder::grow(ChainStart start) {
  int part = start.part;
  int pos = start.position;
  Pt3D rotation = start.rotation;
  ModifierProps& props = start.props;
  // Curvedness and twist bend the chain as it starts; letters read later in it
  // reach the next chain through propagateToChild.
  rotation.x += props.twist;
  rotation.z += props.curvedness;
  while (pos < length) {
    char c = text[pos];
    if (props.applyModifier(c) == 0) {
      mapTo(part, pos++);
      continue;
    }
    if (isF1Blank(c)) {
      pos++;
      continue;
    }
    switch (c) {
      case 'R':
      case 'r':
        rotation.x += c == 'R' ? kStickRotation : -kStickRotation;
        mapTo(part, pos++);
        break;
      case 'X':
        // The rest of the text is the chain of the new end Part.
        part = makeStick(part, pos++, rotation, props);
        if (part < 0) return;
        rotation = Pt3D(props.twist, 0, props.curvedness);
        break;
      case '(':
        makeBranching(part, pos, rotation, props);
        return;
      case ')':
      case ',':
        mapTo(start.branchingPart, pos);
        return;
      case '[':
        pos = readNeuron(pos, props);
        if (pos < 0) return;
        break;
      default:
        error = true;
        return;
    }
  }
}

int f1_Builder::buildPart(const ModifierProps& props, int position) {
  LineItems items;
  items.number("dn=", 1 / props.weight)
      .number(",fr=", props.friction)
      .number(",ing=", props.ingestion)
      .number(",as=", props.assimilation)
      .number(",vr=", props.red)
      .number(",vg=", props.green)
      .number(",vb=", props.blue);
  int index = buildLine(F0_PART, items.line(), position);
  if (index >= 0) partSticks.push_back(1);
  return index;
}

int f1_Builder::buildLine(int kind, const SString& line, int position) {
  MultiRange range = mapping ? MultiRange(position, position) : MultiRange();  // a range allocates
  int index = model.build(kind, line, mapping ? &range : nullptr);
  if (index >= 0) return index;
  error = true;
  return -1;
}

int f1_Builder::makeStick(int part, int position, const Pt3D& rotation, ModifierProps& props) {
  if (part < 0 && model.getPartCount() > 0) part = 0;
  if (part < 0) {
    part = buildPart(props, position);
    if (part < 0) return -1;
    if (mapping && !pending.isEmpty()) {
      model.getPart(part)->setMapping(pending);
      pending.clear();
    }
  } else {
    Part* start = model.getPart(part);
    int& m = partSticks[(size_t)part];
    start->density = (m * start->density + 1 / props.weight) / (m + 1);
    m++;
  }
  stickCount++;
  energySum += 0.9 * props.energy + 0.1;
  int end = buildPart(props, position);
  if (end < 0) return -1;
  LineItems items;
  items.text("p1=")
      .integer(part)
      .text(",p2=")
      .integer(end)
      .number(",dx=", std::min(props.length, 2.0))
      .number(",rx=", rotation.x)
      .number(",ry=", rotation.y)
      .number(",rz=", rotation.z)
      .number(",stam=", props.stamina)
      .number(",vr=", props.red)
      .number(",vg=", props.green)
      .number(",vb=", props.blue);
  if (buildLine(F0_JOINT, items.line(), position) < 0) return -1;
  lastMuscleStrength = props.muscle_strength;
  props.propagateToChild(true);
  model.checkpoint();
  return end;
}

void f1_Builder::makeBranching(int part, int position, const Pt3D& rotation, ModifierProps& props) {
  mapTo(part, position);
  if (!branches) branches = std::make_unique<BranchIndex>(text, length);
  std::vector<int> starts = branches->branchStarts(position + 1);
  int g = (int)starts.size();
  // A bend muscle on the first stick of each branch gets range 1/g.
  props.muscle_range = 1.0 / g;
  props.keep_range = false;
  // Pushed last first, so that branch 0 (and all that grows from it) is read
  // before branch 1, as in a nested reading.
  for (int i = g - 1; i >= 0; i--) {
    double fan = (i + 1) * 2 * kPi / (g + 1) - kPi;
    work.push_back({part, starts[(size_t)i], rotation + Pt3D(0, 0, fan), part, props});
  }
}

int f1_Builder::readNeuron(int position, const ModifierProps& props) {
  int end = position + 1;
  while (end < length && text[end] != ']' && text[end] != ')') end++;
  if (model.getJointCount() == 0) {
    logPrintf("GenoConv_F1", "grow", LOG_WARN, "Illegal neuron position (ignored)");
    return (end < length && text[end] == ']') ? end + 1 : end;
  }
  Joint* lastJoint = model.getJoint(model.getJointCount() - 1);
  Neuro* n = model.addNeuro(new Neuro);
  n->attachToPart(lastJoint->part2);
  mapTo(n, position, std::min(end, length - 1));
  bracketNeurons.push_back(n);
  current = n;

  bool classNameTaken = false;
  int p = position + 1;
  while (p < end && isF1Blank(text[p])) p++;
  if (p < end && isF1MuscleLetter(text[p]) && text[p + 1] != ':') {
    int q = p + 1;
    while (q < length && isF1Blank(text[q])) q++;
    if (q >= length || (text[q] != ']' && text[q] != ',')) {
      // "[|..." or "[@...": a muscle driven by this neuron, which stays an N.
      Neuro* muscle = model.addNeuro(new Neuro);
      SString details;
      if (text[p] == '@')
        details.sprintf("@:p=%lg", lastMuscleStrength);
      else
        details.sprintf("|:p=%lg,r=%lg", lastMuscleStrength, props.muscle_range);
      muscle->setDetails(details);
      muscle->addInput(n, 1.0);
      muscle->attachToJoint(lastJoint);
      mapTo(muscle, p, p);
      classNameTaken = true;
      p++;
    }
  }

  while (p < end) {
    while (p < end && isF1Blank(text[p])) p++;
    int itemEnd = p;
    while (itemEnd < end && text[itemEnd] != ',') itemEnd++;
    int colon = -1;
    for (int i = p; i < itemEnd; i++)
      if (text[i] == ':') colon = i;
    if (colon < 0) {
      SString name = textBetween(p, itemEnd).trim();
      if (!classNameTaken && name.len() > 0) {
        takeClassName(name, lastJoint, props);
        classNameTaken = true;
      }
    } else if (colon != p && colon != itemEnd - 1) {
      readItem(p, colon, itemEnd, lastJoint, props);
    }
    p = itemEnd + 1;
  }
  propertyEditor.reset();  // writes the class properties back
  current = nullptr;
  return end < length ? end + 1 : -1;
}

void f1_Builder::takeClassName(const SString& name, Joint* lastJoint, const ModifierProps& props) {
  current->setClassName(name);
  if (!current->getClass()) return;
  placeByClass(current, lastJoint);
  if (name == "|") {
    setProperty("p", lastMuscleStrength);
    setProperty("r", props.muscle_range);
  } else if (name == "@") {
    setProperty("p", lastMuscleStrength);
  }
}

void f1_Builder::readItem(int begin, int colon, int end, Joint* lastJoint, const ModifierProps& props) {
  SString key = textBetween(begin, colon);
  SString value = textBetween(colon + 1, end).trim();
  char k = text[begin];
  if (isF1Digit(k) || k == '-') {
    int32_t offset = ExtValue::textToInt(key.trim().c_str(), true);
    double weight = ExtValue::textToDouble(value.c_str());
    int32_t receiver = (int32_t)bracketNeurons.size() - 1;
    int64_t source = std::clamp<int64_t>((int64_t)receiver + offset, INT32_MIN, INT32_MAX);
    connections.push_back({receiver, (int32_t)source, weight});
  } else if (canStartF1ClassName(k)) {
    Neuro* input = model.addNeuro(new Neuro);
    input->setClassName(key.trim());
    placeByClass(input, lastJoint);
    current->addInput(input, ExtValue::textToDouble(value.c_str()));
    mapTo(input, begin, end - 1);
  } else if (const char* id = f1PropertyOfAlias(k)) {
    setProperty(id, ExtValue::textToDouble(value.c_str()));
  } else if (k == '>') {
    Neuro* output = model.addNeuro(new Neuro);
    output->addInput(current, ExtValue::textToDouble(value.c_str()));
    SString className = key.substr(1);
    output->setClassName(className);
    SString params;
    if (className.startsWith("@"))
      params.sprintf("p=%lg", lastMuscleStrength);
    else if (className.startsWith("|"))
      params.sprintf("p=%lg,r=%lg", lastMuscleStrength, props.muscle_range);
    output->setClassParams(params);
    placeByClass(output, lastJoint);
    mapTo(output, begin, end - 1);
  } else if (k >= 'a' && k <= 'z') {
    setProperty(key.c_str(), value);
  }
}

void f1_Builder::placeByClass(Neuro* n, Joint* lastJoint) {
  NeuroClass* cls = n->getClass();
  if (!cls) return;
  if (cls->getPreferredLocation() == 2)
    n->attachToJoint(lastJoint);
  else if (cls->getPreferredLocation() == 1)
    n->attachToPart(lastJoint->part2);
}

SyntParam* f1_Builder::editor() {
  if (!current->getClass()) return nullptr;
  if (!propertyEditor) propertyEditor.reset(new SyntParam(current->getClassPropertiesParam()));
  return propertyEditor.get();
}

void f1_Builder::setProperty(const char* id, double value) {
  if (SyntParam* e = editor()) e->setDoubleById(id, value);
}

void f1_Builder::setProperty(const char* id, const SString& value) {
  SyntParam* e = editor();
  int index = e ? e->findId(id) : -1;
  if (index >= 0) e->set(index, value, false);
}

void f1_Builder::resolveConnections() {
  int count = (int)bracketNeurons.size();
  for (const Connection& c : connections) {
    if (c.receiver < 0 || c.source < 0 || std::max(c.receiver, c.source) >= count) {
      logPrintf("GenoConvF1", "addInput", LOG_WARN, "illegal neuron connection %d <- %d (ignored)", c.receiver,
                c.source);
      continue;
    }
    bracketNeurons[(size_t)c.receiver]->addInput(bracketNeurons[(size_t)c.source], c.weight);
  }
}

void f1_Builder::mapTo(int part, int position) {
  if (!mapping) return;
  if (part < 0 && model.getPartCount() == 0)
    pending.add(position, position);
  else
    model.getPart(part < 0 ? 0 : part)->addMapping(position, position);
}
