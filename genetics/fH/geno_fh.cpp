// genetics/fH/geno_fh.cpp - Geno_fH: check, repair, mutation, crossover and styles of fH genotypes.
#include "genetics/fH/geno_fh.h"

#include "foundation/log/log.h"
#include "foundation/log/logger_to_memory.h"
#include "foundation/math/random_generator.h"
#include "foundation/param/member_offset.h"
#include "foundation/param/param_object.h"
#include "genetics/fH/fh_builder.h"
#include "model/neuro.h"
#include "model/neuro_class.h"
#include <cstring>

namespace {

// Checks, repairs, mutates, crosses and colours fH genotype text. Except for style, which works on
// the raw characters, the operations parse the text into local fH_Builder objects, change the
// handles there and write text back only after a successful parse, so unreadable input stays as it
// was. The table binds the weights in settings: mutate draws a kind of change from operations and,
// for an addition, a kind of handle from additions.
constexpr ParamEntry fHSettingsTable[] = {
    {"Genetics: fH", 1, 7, "Genetics: fH", nullptr, 0, nullptr, nullptr, nullptr},
    {"fH_mut_addition", 0, 0, "Add element", "f 0 1 0.3", MEMBER_OFFSET(Geno_fH::Settings, operations[0]), nullptr,
     nullptr, "Probability of adding new element to genotype"},
    {"fH_mut_add_joint", 0, 0, " - add joint", "f 0 1 0.33", MEMBER_OFFSET(Geno_fH::Settings, additions[0]), nullptr,
     nullptr, "Probability of adding new stick handle"},
    {"fH_mut_add_neuron", 0, 0, " - add neuron", "f 0 1 0.33", MEMBER_OFFSET(Geno_fH::Settings, additions[1]), nullptr,
     nullptr, "Probability of adding new neuron handle"},
    {"fH_mut_add_connection", 0, 0, " - add neural connection", "f 0 1 0.33",
     MEMBER_OFFSET(Geno_fH::Settings, additions[2]), nullptr, nullptr,
     "Probability of adding new neuron connection handle"},
    {"fH_mut_deletion", 0, 0, "Delete element", "f 0 1 0.1", MEMBER_OFFSET(Geno_fH::Settings, operations[3]), nullptr,
     nullptr, "Probability of removing element from genotype"},
    {"fH_mut_handle", 0, 0, "Modify vectors of handles", "f 0 1 0.3", MEMBER_OFFSET(Geno_fH::Settings, operations[1]),
     nullptr, nullptr, "Probability of changing values in vectors of handle"},
    {"fH_mut_property", 0, 0, "Modify properties of handles", "f 0 1 0.3",
     MEMBER_OFFSET(Geno_fH::Settings, operations[2]), nullptr, nullptr, "Probability of changing properties of handles"},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// The 7 in the header row must match the field rows between it and the closing null row; a row
// added without raising it stops the build here.
static_assert(paramFieldCountMatches(fHSettingsTable));

double unit() { return getRandomGenerator().nextUnit(); }
int below(int n) { return (int)(unit() * n); }  // a draw is taken even for n = 0

// Messages of reading stay here: a check or repair reports by its result.
struct QuietLog : LoggerToMemory {
  QuietLog() : LoggerToMemory(LOGGER_ENABLE | MEMORY_KEEP_ALL, LOG_DEBUG) {}
};

}  // namespace

Geno_fH::Geno_fH() {
  supported_format = "H";
  // Binding comes first, because setDefaults writes through par into settings.
  par.setup(fHSettingsTable, &settings);
  par.setDefaults();
}

int Geno_fH::checkValidity(const char* geno, const char* /*genoname*/) {
  QuietLog quiet;
  fH_Builder builder;
  int result = builder.parseGenotype(geno ? geno : "");
  if (result != 0) return result;
  // Neurons are removed from the local builder only; geno stays untouched and the count just
  // decides the result.
  return builder.removeInvalidNeurons() > 0 ? 1 : GENOPER_OK;
}

int Geno_fH::validate(char*& geno, const char* /*genoname*/) {
  // Created before the parse, so that the warning count tested below covers the reading. A text
  // that gave no warning and lost no neuron is kept byte for byte.
  QuietLog quiet;
  fH_Builder builder;
  if (builder.parseGenotype(geno ? geno : "") != 0) return GENOPER_OPFAIL;
  if (builder.removeInvalidNeurons() > 0 || quiet.getWarningCount() > 0)
    replaceText(geno, builder.toString().c_str());
  return GENOPER_OK;
}

fH_Handle* Geno_fH::getRandomHandle(fH_Builder& builder) {
  int c = (int)builder.connections.size(), m = (int)builder.neurons.size(), s = (int)builder.sticks.size();
  int range = c + m + (s <= 1 ? 0 : s);  // the only stick is kept
  // With 2 connections, 1 neuron and 3 sticks the range is 6: draws 0 and 1 pick connections, 2
  // the neuron, 3 to 5 the sticks. With one stick the range is c + m, and the last return is
  // reached only when that is 0. The builder must hold at least one stick, or that return indexes
  // an empty list.
  int i = below(range);
  if (i < c) return builder.connections[(size_t)i].get();
  if (i - c < m) return builder.neurons[(size_t)(i - c)].get();
  return builder.sticks[(size_t)(i - c - m)].get();
}

void Geno_fH::changeDoubleProperty(int i, Param& view, int handleType) {
  const char* type = view.getType(i);
  if (!type || type[0] != 'f') {
    logPrintf("Geno_fH", "changeDoubleProperty", LOG_WARN, "fH mutations are not prepared for non-double properties");
    return;
  }
  double current = view.getDouble(i);
  if (handleType == fH_Handle::CONNECTION && view.getId(i)[0] == 'w') {
    view.setDouble(i, getMutatedNeuronConnectionWeight(current));
    return;
  }
  double min = -1, max = 1, def = 0;
  view.getMinMaxDouble(i, min, max, def);
  view.setDouble(i, mutateValueInRangeDefault('f', true, current, min, max));
}

void Geno_fH::mutateHandleValues(fH_Builder& builder, fH_Handle* handle, bool coordinates) {
  // Saving before the step makes it start from the handle's present values; loading afterwards
  // brings the changed value back into the handle.
  handle->saveProperties(handle->properties);
  Param& view = handle->properties->getParam();
  int n = builder.dimensions;
  // With 3 dimensions fields 0 to 5 are the coordinates and the handle's own properties start at
  // 6.
  int i = coordinates ? below(2 * n) : 2 * n + below(view.getPropCount() - 2 * n);
  changeDoubleProperty(i, view, handle->type);
  handle->loadProperties(handle->properties);
}

void Geno_fH::mutateNeuronDetails(SString& details) {
  Neuro neuro;
  neuro.setDetails(details.len() ? details : SString("N"));
  mutateRandomNeuronProperty(&neuro);
  details = neuro.getDetails();
}

void Geno_fH::mutateNeuronHandleDetails(fH_Builder& builder, fH_Handle* handle, bool newClass) {
  Param& view = handle->properties->getParam();
  // The first own field of a neuron is its details text. changeDoubleProperty refuses such a
  // field, so neurons have this separate path.
  int field = 2 * builder.dimensions;
  SString details;
  if (newClass) {
    NeuroClass* cls = getRandomNeuroClass(Model::SHAPETYPE_BALL_AND_STICK);
    details = cls ? cls->getName() : SString("N");
  } else {
    details = view.getString(field);
  }
  mutateNeuronDetails(details);
  view.setString(field, details);
}

void Geno_fH::initNewHandle(fH_Builder& builder, fH_Handle* handle) {
  ParamObject* object = builder.newProperties(handle->type);
  Param& view = object->getParam();
  double min = -1, max = 1, def = 0;
  // The range of field 0 serves for all 2N coordinates.
  view.getMinMaxDouble(0, min, max, def);
  int n = builder.dimensions;
  for (int i = 0; i < n; i++) {
    view.setDouble(i, min + unit() * (max - min));
    view.setDouble(n + i, min + unit() * (max - min));
  }
  // Must come before the branch below, since mutateNeuronHandleDetails reaches the fields through
  // handle->properties.
  handle->loadProperties(object);
  if (handle->type == fH_Handle::NEURON)
    mutateNeuronHandleDetails(builder, handle, true);
  else
    changeDoubleProperty(2 * n + below(view.getPropCount() - 2 * n), view, handle->type);
}

int Geno_fH::mutate(char*& geno, float& chg, int& method) {
  fH_Builder builder;
  if (builder.parseGenotype(geno ? geno : "") != 0) return GENOPER_OPFAIL;
  int total = builder.handleCount();
  // Deletion is the last weight. With a single handle only the first three take part, so the last
  // stick cannot be deleted.
  int choice = pickWeightedIndex(settings.operations, total == 1 ? 3 : 4);
  method = choice;  // 1 handle, 2 property, 3 deletion; an addition is refined below
  switch (choice) {
    case 0: {
      int kind = pickWeightedIndex(settings.additions, 3);
      // Without an active neuron class only a stick can be added, even when the additions weights
      // are all 0.
      if (countActiveNeuroClasses(Model::SHAPETYPE_BALL_AND_STICK) == 0) kind = fH_Handle::STICK;
      if (kind < 0) return GENOPER_OPFAIL;  // nothing to add: let the caller try again
      method = METHOD_ADD_STICK + kind;
      fH_Handle* handle;
      if (kind == fH_Handle::STICK)
        handle = new fH_StickHandle(builder.dimensions, 0, 0);
      else if (kind == fH_Handle::NEURON)
        handle = new fH_NeuronHandle(builder.dimensions, 0, 0);
      else
        handle = new fH_ConnectionHandle(builder.dimensions, 0, 0);
      initNewHandle(builder, handle);
      builder.addHandle(handle);
      break;
    }
    case METHOD_HANDLE:
      mutateHandleValues(builder, getRandomHandle(builder), true);
      break;
    case METHOD_PROPERTY: {
      fH_Handle* handle = getRandomHandle(builder);
      if (handle->type == fH_Handle::NEURON)
        mutateNeuronHandleDetails(builder, handle, false);
      else
        mutateHandleValues(builder, handle, false);
      break;
    }
    case METHOD_DELETION: {
      fH_Handle* handle = getRandomHandle(builder);
      // The handle is in just one of the three lists, so two of the calls find nothing. Erasing
      // its entry destroys it; later calls only compare the address.
      auto drop = [handle](auto& list) {
        for (size_t i = 0; i < list.size(); i++)
          if (list[i].get() == handle) {
            list.erase(list.begin() + (long)i);
            return;
          }
      };
      drop(builder.sticks);
      drop(builder.neurons);
      drop(builder.connections);
      break;
    }
    default:
      // No weight to draw from: the handles stay as they are, but the text is still rewritten and
      // the call succeeds.
      method = -1;
      break;
  }
  replaceText(geno, builder.toString().c_str());
  // total was counted before the change, so adding a fifth handle to four still reports 0.25.
  chg = 1.0f / (float)total;
  return GENOPER_OK;
}

int Geno_fH::crossOver(char*& g1, char*& g2, float& chg1, float& chg2) {
  // The parents outlive the children: moved handles keep their property
  // objects, which are laid out by the parents' tables (equal to the children's).
  fH_Builder parent1, parent2;
  if (parent1.parseGenotype(g1 ? g1 : "") != 0 || parent2.parseGenotype(g2 ? g2 : "") != 0 ||
      parent1.dimensions != parent2.dimensions)
    return GENOPER_OPFAIL;
  // Declared after the parents because locals are destroyed in reverse order, which is what lets
  // the children go first.
  fH_Builder child1(parent1.dimensions), child2(parent1.dimensions);
  child1.prepareParams();
  child2.prepareParams();
  int total1 = parent1.handleCount(), total2 = parent2.handleCount();
  int counted1 = 0, counted2 = 0;
  // Moves every handle of a list to a child chosen at random and counts those that went to the
  // child with their parent's number. release gives up ownership, leaving null entries that the
  // final clear removes.
  auto deal = [&](auto& list, bool fromFirst, bool sticks) {
    for (auto& handle : list) {
      bool toFirst;
      if (sticks)
        toFirst = below(2) == 0;
      else {
        bool even = below(2) == 0;
        // A neuron or connection goes only to a child that has a stick: if one child got none, the
        // other takes them all. This works only because both stick lists are dealt first.
        toFirst = !child1.sticks.empty() && (even || child2.sticks.empty());
      }
      if (fromFirst && toFirst) counted1++;
      if (!fromFirst && !toFirst) counted2++;
      (toFirst ? child1 : child2).addHandle(handle.release());
    }
    list.clear();
  };
  deal(parent1.sticks, true, true);
  deal(parent2.sticks, false, true);
  deal(parent1.neurons, true, false);
  deal(parent2.neurons, false, false);
  deal(parent1.connections, true, false);
  deal(parent2.connections, false, false);
  // The share of a parent's handles kept by its own child: 3 of 4 give 0.75. The parse guarantees
  // a stick, so the divisor is not 0.
  chg1 = (float)counted1 / (float)total1;
  chg2 = (float)counted2 / (float)total2;
  if (!child1.sticks.empty() && !child2.sticks.empty()) {
    replaceText(g1, child1.toString().c_str());
    replaceText(g2, child2.toString().c_str());
  } else {
    // When all sticks fell to one child, that child becomes g1 and g2 is returned empty.
    replaceText(g1, (child1.sticks.empty() ? child2 : child1).toString().c_str());
    replaceText(g2, "");
  }
  return GENOPER_OK;
}

uint32_t Geno_fH::style(const char* geno, int pos) {
  // strnlen looks at no more than pos + 1 bytes, so a position at or beyond the terminator gives 0
  // without reading past it.
  if (!geno || pos < 0 || strnlen(geno, (size_t)pos + 1) <= (size_t)pos) return 0;
  int lineStart = pos;
  while (lineStart > 1 && geno[lineStart - 1] != '\n') lineStart--;
  if (geno[lineStart] == '#') return genStyleRGB(0, 220, 0);
  char c = geno[pos];
  if (pos == 0 || geno[pos - 1] == '\n') return genStyleRGB(0, 0, 0) | GENSTYLE_BOLD;
  if (c == ':' || c == ',') return genStyleRGB(0, 0, 0) | GENSTYLE_BOLD;
  if (c == '"') return genStyleRGB(150, 0, 0) | GENSTYLE_BOLD;
  // An odd number of quotes before pos means that pos lies inside quoted text.
  int quotes = 0, lastQuote = -1;
  for (int i = lineStart; i < pos; i++)
    if (geno[i] == '"') quotes++, lastQuote = i;
  bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (quotes % 2 == 0) return letter ? genStyleRGB(0, 0, 200) | GENSTYLE_BOLD : genStyleRGB(0, 0, 0);
  // Quoted text starts with the class name, which lasts until the first ':' or ',' after the
  // opening quote; what follows is coloured as properties and values.
  bool className = true;
  for (int i = lastQuote + 1; i < pos; i++)
    if (geno[i] == ':' || geno[i] == ',') className = false;
  if (className) return genStyleRGB(150, 0, 150) | GENSTYLE_BOLD;
  return letter ? genStyleRGB(255, 140, 0) | GENSTYLE_BOLD : genStyleRGB(200, 0, 0);
}
