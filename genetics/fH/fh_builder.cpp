// genetics/fH/fh_builder.cpp - fH_Builder's property tables, reading and writing of fH genotypes.
#include "genetics/fH/fh_builder.h"

#include "foundation/log/log.h"
#include "foundation/param/load_options.h"
#include "foundation/param/param_object.h"
#include "foundation/value/ext_value.h"
#include "model/f0_tables.h"
#include "model/neuro.h"
#include <cstring>

namespace {

// The row of an f0 table with this id, copied into the run-time sets: group
// 0, no storage, no functions (the sets give each its own storage).
ParamEntry copyF0Row(const ParamEntry* table, const char* id) {
  // The first row's group value is the number of leading group rows, so the search starts at the
  // first field. An unknown id ends at the closing row and yields an entry with a null id.
  const ParamEntry* row = table + table[0].group;
  while (row->id && std::strcmp(row->id, id) != 0) row++;
  // The texts are not duplicated: the copy points to the same id, name, type and help as the
  // source row.
  return ParamEntry{row->id, 0, row->flags, row->name, row->type, 0, nullptr, nullptr, row->help};
}

// A plain table of the set's run-time fields, in order, with their own slots.
ParamEntry* buildHandleTable(MutableParam& set) {
  ParamEntry* table =
      ParamObject::buildTable(set, true, true, MutableParam::FIXED_ROWS, -1, true, 0, 0, false, nullptr, false);
  // The ownership bits describe the set's rows, not this table's.
  for (ParamEntry* row = table + table[0].group; row->id; row++)
    row->flags &= ~(PARAM_OWNEDTEXTS | PARAM_OWNEDSTORAGE);
  return table;
}

}  // namespace

// The three tables stay null until prepareParams runs, which must happen before properties are
// created.
fH_Builder::fH_Builder(int dimensions, bool createMapping) : dimensions(dimensions), createMapping(createMapping) {}

fH_Builder::~fH_Builder() {
  // Handles point into the tables: they go first.
  sticks.clear();
  // Cleared by hand because members are destroyed only after this body ends, when the tables would
  // already be freed.
  neurons.clear();
  connections.clear();
  ParamObject::freeTable(stickTable);
  ParamObject::freeTable(neuronTable);
  ParamObject::freeTable(connectionTable);
}

// Fixes the field order that the rest of the builder addresses by number. For N = 2, fields 0 to 3
// are x0, x1, y0, y1, a stick's length is field 11, and a neuron's details and a connection's
// weight are each field 4. Call it after dimensions is set and before any handle holds properties,
// since it frees the earlier tables.
void fH_Builder::prepareParams() {
  ParamObject::freeTable(stickTable);
  ParamObject::freeTable(neuronTable);
  ParamObject::freeTable(connectionTable);
  MutableParam* sets[3] = {&stickSet, &neuronSet, &connectionSet};
  for (MutableParam* set : sets) set->clear();
  // The axis loop is outermost, so all x fields precede all y fields. The handles rely on this
  // when they read y at dimensions + i.
  for (const char* axis : {"x", "y"})
    for (int j = 0; j < dimensions; j++) {
      SString id;
      id.sprintf("%s%d", axis, j);
      for (MutableParam* set : sets)
        set->addProperty(nullptr, id.c_str(), "f -1.0 1.0 0.0", id.c_str(), "", PARAM_NAMEOPTIONAL, 0);
    }
  int k = 0;
  for (const char* id : {"dn", "fr", "ing", "as"}) copiedRows[k++] = copyF0Row(f0PartTable, id);
  for (const char* id : {"stif", "rotstif", "stam"}) copiedRows[k++] = copyF0Row(f0JointNoDeltaTable, id);
  // The set is given the address of each row, which is why the rows live in a member array and not
  // in a local.
  for (int i = 0; i < k; i++) stickSet.addPropertyEntry(&copiedRows[i]);
  stickSet.addProperty(nullptr, "l", "f 0.001 1.999 1.0", "length", "", 0, 0);
  // k is 7 here, after four Part rows and three Joint rows. The details and the weight take slots
  // 7 and 8, the last of the nine.
  copiedRows[k] = copyF0Row(f0NeuroTable, "d");
  neuronSet.addPropertyEntry(&copiedRows[k++]);
  copiedRows[k] = copyF0Row(f0ConnectionTable, "w");
  connectionSet.addPropertyEntry(&copiedRows[k++]);
  stickTable = buildHandleTable(stickSet);
  neuronTable = buildHandleTable(neuronSet);
  connectionTable = buildHandleTable(connectionSet);
}

const ParamEntry* fH_Builder::getParamTab(int type) const {
  if (type == fH_Handle::STICK) return stickTable;
  if (type == fH_Handle::NEURON) return neuronTable;
  return connectionTable;
}

// The caller owns the object until a handle takes it. Fields that a genotype line leaves out keep
// the defaults set here.
ParamObject* fH_Builder::newProperties(int type) const {
  ParamObject* object = ParamObject::createInstance(getParamTab(type));
  if (object) object->getParam().setDefaults();
  return object;
}

// The casts trust handle->type, so the type must match the class that was really constructed.
void fH_Builder::addHandle(fH_Handle* handle) {
  switch (handle->type) {
    case fH_Handle::STICK:
      sticks.emplace_back(static_cast<fH_StickHandle*>(handle));
      break;
    case fH_Handle::NEURON:
      neurons.emplace_back(static_cast<fH_NeuronHandle*>(handle));
      break;
    default:
      connections.emplace_back(static_cast<fH_ConnectionHandle*>(handle));
      break;
  }
}

bool fH_Builder::parseDimensions(const SString& line, int& result, const char* className, const char* method) {
  int32_t value = 0;
  if (!ExtValue::parseInt(line.c_str(), value, true, false)) {
    logPrintf(className, method, LOG_ERROR, "Could not parse number of dimensions");
    return false;
  }
  if (value < 1) {
    logPrintf(className, method, LOG_ERROR, "Number of dimensions cannot be lower than 1");
    return false;
  }
  if (value > kMaxDimensions) {
    logPrintf(className, method, LOG_ERROR, "Number of dimensions cannot be higher than %d", kMaxDimensions);
    return false;
  }
  // Written only on success, so a refused line leaves the caller's value unchanged.
  result = value;
  return true;
}

// The two kinds of failure can be told apart: a handle line starts at position 2 or later, after
// at least one digit and a newline, so a returned position is never 1.
int fH_Builder::parseGenotype(const SString& genotype) {
  int length = genotype.len();
  int lineEnd = genotype.indexOf('\n', 0);
  if (lineEnd < 0) lineEnd = length;
  // Stores N straight into the builder, as prepareParams and the handle constructors need it next.
  if (!parseDimensions(genotype.substr(0, lineEnd), dimensions, "fH_Builder", "parseGenotype")) return 1;
  prepareParams();
  int lineNumber = 2;
  for (int begin = lineEnd + 1; begin < length; lineNumber++) {
    int newline = genotype.indexOf('\n', begin);
    int next = newline < 0 ? length : newline + 1;
    // The end is the line's newline, or the last character when there is none. In "2\nj:\nn:" the
    // stick spans 2 to 4 and the neuron 5 to 6.
    int end = newline < 0 ? length - 1 : newline;
    int count = (newline < 0 ? length : newline) - begin;
    // Empty lines are skipped but still counted, so logged line numbers match the text.
    if (count > 0) {
      int result = processLine(genotype.substr(begin, count), lineNumber, begin, end);
      if (result != 0) return result;
    }
    begin = next;
  }
  if (sticks.empty()) {
    logPrintf("fH_Builder", "parseGenotype", LOG_ERROR, "Genotype does not contain any stick");
    return 1;
  }
  return 0;
}

int fH_Builder::processLine(const SString& line, int lineNumber, int begin, int end) {
  fH_Handle* handle;
  if (line.startsWith("j:"))
    handle = new fH_StickHandle(dimensions, begin, end);
  else if (line.startsWith("n:"))
    handle = new fH_NeuronHandle(dimensions, begin, end);
  else if (line.startsWith("c:"))
    handle = new fH_ConnectionHandle(dimensions, begin, end);
  else {
    logPrintf("fH_Builder", "processLine", LOG_ERROR, "Cannot determine handle type at line:  %d", lineNumber);
    return begin;
  }
  ParamObject* object = newProperties(handle->type);
  LoadOptions options;
  object->getParam().loadFromString(1, line.substr(2), &options);
  if (options.parseFailed) {
    logPrintf("fH_Builder", "processLine", LOG_ERROR, "Error in parsing handle parameters at line:  %d", lineNumber);
    // The handle has not taken the object yet, so each must be deleted separately.
    ParamObject::deleteInstance(object);
    delete handle;
    return begin;
  }
  handle->loadProperties(object);
  addHandle(handle);
  return 0;
}

// Not const, because the current x and y of each handle are first written into its property
// object. Handles come out grouped by kind, whatever order they were read in.
SString fH_Builder::toString() {
  SString out = SString::valueOf(dimensions);
  out += "\n";
  auto writeAll = [&](auto& handles, int type, const char* prefix) {
    if (handles.empty()) return;
    // An object with every field at its default, against which each handle is compared to leave
    // unchanged fields out.
    ParamObject* reference = newProperties(type);
    for (auto& handle : handles) {
      // A handle added without properties receives a fresh object here. Otherwise it is handed its
      // own, which saveProperties recognises and keeps.
      handle->saveProperties(handle->properties ? handle->properties : newProperties(type));
      out += prefix;
      handle->properties->getParam().saveSingleLine(out, reference, true, false);
    }
    ParamObject::deleteInstance(reference);
  };
  writeAll(sticks, fH_Handle::STICK, "j:");
  writeAll(neurons, fH_Handle::NEURON, "n:");
  writeAll(connections, fH_Handle::CONNECTION, "c:");
  return out;
}

// Tests each neuron's details on a temporary Neuro, the same class lookup that makes developBrain
// fail. Empty details are kept, since developBrain reads them as "N".
int fH_Builder::removeInvalidNeurons() {
  std::vector<std::unique_ptr<fH_NeuronHandle>> kept;
  kept.reserve(neurons.size());
  for (auto& neuron : neurons) {
    SString details = neuron->properties->getParam().getString(2 * dimensions);
    bool invalid = false;
    if (details.len() > 0) {
      Neuro probe;
      probe.setDetails(details);
      invalid = probe.getClass() == nullptr;
    }
    if (!invalid) kept.push_back(std::move(neuron));
  }
  // Counted before the assignment: the old list still has its full size, with null entries where
  // handles were moved out.
  int removed = (int)(neurons.size() - kept.size());
  // Replacing the list destroys the handles that were not moved.
  neurons = std::move(kept);
  return removed;
}
