// model/geno_conv_param.cpp - GenoConvParam, the "Genetics: Conversions" settings: one enable flag per converter.
#include "model/geno_conv_param.h"

// Presents a live list of converters as a parameter table, so that each converter's enabled flag
// reads and writes as a 0/1 field; rebuild makes the rows, and getTarget leads from a row to its
// flag.
GenoConvParam::GenoConvParam(const PtrListTempl<GenoConverter*>& converters)
    : Param(nullptr, nullptr, "gkparam:"), converters(converters) {
  select(this);  // fields live in the converters; the target only has to be set
  rebuild();
}

void GenoConvParam::rebuild() {
  int count = converters.size();
  ids.clear();
  names.clear();
  for (int i = 0; i < count; i++) {
    const GenoConverter* converter = converters[i];
    SString id, name;
    id.sprintf("genkonw%d", i);
    name.sprintf("f%s --> f%s  :  %s", converter->inFormat.c_str(), converter->outFormat.c_str(),
                 converter->name ? converter->name : "");
    ids.push_back(id);
    names.push_back(name);
  }
  // Rows keep bare pointers into ids and names, so both vectors must be complete first: a later
  // push_back could move the texts.
  rows.clear();
  rows.push_back(ParamEntry{"Genetics: Conversions", 1, count, "gkparam:", nullptr, 0, nullptr, nullptr, nullptr});
  for (int i = 0; i < count; i++)
    rows.push_back(ParamEntry{ids[i].c_str(), 0, 0, names[i].c_str(), "d 0 1", 0, nullptr, nullptr, nullptr});
  rows.push_back(ParamEntry{nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr});
  setParamTable(rows.data());
}

void* GenoConvParam::getTarget(int i) {
  // The getPropCount() test covers a list that has grown since the last rebuild.
  if (i < 0 || i >= converters.size() || i >= getPropCount()) return nullptr;
  return &converters[i]->enabled;
}
