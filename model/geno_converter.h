// model/geno_converter.h - GenoConverter, the base of every converter between genetic formats.
#pragma once

#include "foundation/containers/multi_map.h"
#include "foundation/text/sstring.h"

class GenoConverter {
 public:
  virtual ~GenoConverter() = default;

  // Converts genes (no format declaration) of inFormat into a text of outFormat.
  // An empty result means failure. With map given and mapSupport set, fills it
  // from ranges of input positions to ranges of output positions.
  virtual SString convert(const SString& genes, MultiMap* map, bool checkpoints) = 0;

  const char* name = "";     // human-readable name of the encoding (static text)
  SString inFormat;          // format accepted
  SString outFormat = "0";   // format produced
  int enabled = 1;           // 0 keeps the converter out of chain searches; a GenoConvParam field
  int mapSupport = 0;        // 1 when convert can fill a position map
};
