// model/geno_conv_param.h - GenoConvParam, the "Genetics: Conversions" settings: one enable flag per converter.
//
// Field i ("genkonw<i>", type "d 0 1") is the `enabled` field of converter i of
// the registry's list. The table describes the list as it was at the last
// rebuild, so the registry rebuilds it after every change of the list.
#pragma once

#include "foundation/param/param.h"
#include "foundation/containers/slist.h"
#include "foundation/text/sstring.h"
#include "model/geno_converter.h"
#include <vector>

class GenoConvParam : public Param {
 public:
  explicit GenoConvParam(const PtrListTempl<GenoConverter*>& converters);
  GenoConvParam(const GenoConvParam&) = delete;
  GenoConvParam& operator=(const GenoConvParam&) = delete;

  void rebuild();

  // The enable flag of converter i.
  void* getTarget(int i) override;
  // Fields lie where getTarget puts them, not at the table's offsets.
  const void* getPlainField(int, char&) override { return nullptr; }

 private:
  const PtrListTempl<GenoConverter*>& converters;
  std::vector<ParamEntry> rows;  // header, one row per converter, end marker
  std::vector<SString> ids;      // texts of the rows, owned here
  std::vector<SString> names;
};
