// model/gen_conv_manager.h - GenConvManager, the registry of genotype converters.
//
// Owns its converters, in registration order. A conversion runs the shortest
// chain of enabled converters from the source format to one of the targets
// (among chains of equal length, the first in registration order) and, when
// every step supports it, composes their position maps.
#pragma once

#include "foundation/containers/multi_map.h"
#include "foundation/containers/slist.h"
#include "foundation/text/sstring.h"
#include "model/geno.h"
#include "model/geno_conv_param.h"
#include "model/geno_converter.h"

class GenConvManager {
 public:
  // Longest chain a conversion tries.
  static constexpr int maxChainLength = 79;

  GenConvManager();
  ~GenConvManager();
  GenConvManager(const GenConvManager&) = delete;
  GenConvManager& operator=(const GenConvManager&) = delete;

  // Takes ownership.
  void addConverter(GenoConverter* converter);
  // Takes the converter out of the list without deleting it; the caller owns it again.
  void removeConverter(GenoConverter* converter);

  int getConverterCount() const { return converters.size(); }
  GenoConverter* getConverter(int i) const { return converters.get(i); }
  // Converters matching all criteria, in registration order, appended to out when
  // given; an empty format, enabled -1 and a null name match anything. Returns the
  // first match (null when none); without out it stops there.
  GenoConverter* getConverters(PtrListTempl<GenoConverter*>* out, const SString& inFormat,
                               const SString& outFormat, int enabled = -1, const char* name = nullptr) const;

  // Depth-first search for at most maxLength enabled converters leading from
  // source to one of targets, written into chain. Returns the position in chain
  // of the last converter, null when none. mapSupport (when given) is 1 when
  // every converter of the found chain supports mapping.
  GenoConverter** findConverterChain(const SString& source, const SString& targets, GenoConverter** chain,
                                     int maxLength, int* mapSupport = nullptr) const;

  // source in one of targets. A wanted map receives the composed position map,
  // or comes back empty when some step cannot map. Failures are Genos with empty
  // genes and format "invalid" whose info tells why; converterMissing is set only
  // when no chain exists.
  Geno convert(const Geno& source, const SString& targets, MultiMap* map = nullptr, bool checkpoints = false,
               bool* converterMissing = nullptr) const;

  // The "Genetics: Conversions" enable flags.
  ParamInterface& getParam() { return param; }

 private:
  PtrListTempl<GenoConverter*> converters;  // owned
  GenoConvParam param;
};
