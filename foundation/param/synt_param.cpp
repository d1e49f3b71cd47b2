// foundation/param/synt_param.cpp - SyntParam's private table, its instances and the string round trip.
#include "foundation/param/synt_param.h"

#include "foundation/param/load_options.h"
#include "foundation/param/param_object.h"

// Holds a settings string as live values: construction builds a private table, fills an instance
// with defaults and reads the text over it, and update() writes the values back. The table must be
// set up before the instances are made from it, and loading and saving work on the selected
// instance.
SyntParam::SyntParam(const ParamEntry* table, SString* text, bool handleDefaults) : Param(table), text(text) {
  privateTable = ParamObject::buildTable(*this, false, false, 0, -1, false, 0, 0, false, nullptr, false);
  setup(privateTable, nullptr);
  if (handleDefaults) defaults = newInstanceWithDefaults();
  values = newInstanceWithDefaults();
  select(values);
  if (text) loadFromString(1, *text);
}

// Both objects write the shared string when destroyed, so the later one decides its contents.
SyntParam::SyntParam(const SyntParam& other) : ParamInterface(other), Param(other), text(other.text) {
  // The other's instances point into its table, so the copies are made over this one.
  privateTable = ParamObject::buildTable(*this, false, false, 0, -1, false, 0, 0, false, nullptr, false);
  setup(privateTable, nullptr);
  if (other.defaults) {
    defaults = ParamObject::createInstance(privateTable);
    ParamObject::copyValues(defaults, other.defaults);
  }
  values = ParamObject::createInstance(privateTable);
  ParamObject::copyValues(values, other.values);
  select(values);
}

SyntParam::~SyntParam() {
  // Saving needs the values still selected, and the table goes last because the instances point
  // into it.
  update();
  select(nullptr);
  ParamObject::deleteInstance(values);
  ParamObject::deleteInstance(defaults);
  ParamObject::freeTable(privateTable);
}

ParamObject* SyntParam::newInstanceWithDefaults() {
  ParamObject* instance = ParamObject::createInstance(privateTable);
  if (instance) {
    // setDefaults() writes into the selected object, so the new instance is selected first and
    // stays selected afterwards.
    select(instance);
    setDefaults();
  }
  return instance;
}

void SyntParam::update(SString* out) {
  SString* target = out ? out : text;
  if (!target) return;
  *target = "";
  saveSingleLine(*target, defaults, false, true);
}

void SyntParam::reload(SString* in) {
  SString* source = in ? in : text;
  if (!source) return;
  LoadOptions options;
  loadSingleLine(*source, options);
}
