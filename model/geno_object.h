// model/geno_object.h - GenoObject, the script class Geno: a genotype's texts, validity, conversions and name.
//
// The object behind a script Geno is the Geno itself (a DestrBase): counted
// references come from makeObject, which takes over the creator's reference
// of a new Geno; wrapGeno gives the handle of a Geno owned elsewhere, which
// expires with it (foundation/value/script_handle.h).
#pragma once

#include "foundation/value/ext_object.h"

class ExtValue;
class Geno;
class Param;
class ParamInterface;
struct ParamEntry;

class GenoObject {
 public:
  static const ParamEntry* getParamTable();
  // The process-wide class description, made on first use.
  static Param& getStaticParam();
  static ParamInterface& getStaticParamInterface();

  // A counted reference to a Geno just created; the reference becomes its only owner.
  static ExtObject makeObject(Geno* geno);
  // The handle of a Geno owned elsewhere; reads null with an error once it is gone.
  static ExtObject wrapGeno(Geno* geno);
  // The Geno behind a value, else null (with "%s object expected, %s found" when warn is set).
  static Geno* fromObject(const ExtValue& value, bool warn = true);
};
