// genetics/f0/f0_operator_slots.h - checkValidity, validate and mutate of the f0-family operator sets.
//
// f0 and f0s differ only in their format, shape type, repair and choice of
// mutation; each slot reads the text into a Model, works on the Model and
// writes it back through the f0 writer.
#pragma once

#include "model/model.h"
#include <functional>

struct F0Family {
  const char* format;            // "0" or "0s"
  Model::ShapeType shapeType;
  void (*repair)(Model& m);      // run on the open Model before it is closed
};

// GENOPER_OK, or the 1-based position of the first error.
int f0CheckValidity(const F0Family& family, const char* geno, const char* genoname);
// Repairs, drops invalid connections and rewrites the text; quiet about the broken input.
int f0Validate(const F0Family& family, char*& geno, const char* genoname);
// mutateModel changes the open Model (false: nothing to do); the text is
// replaced only when the mutated Model closes valid.
int f0Mutate(const F0Family& family, char*& geno, float& chg,
             const std::function<bool(Model& m, float& change)>& mutateModel);
