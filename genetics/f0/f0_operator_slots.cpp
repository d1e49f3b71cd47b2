/*
 * Checks, repairs and mutates genotype texts of the f0 family as free functions. A Model is built
 * from the text with the family's format and shape type; the two functions that edit open it,
 * change it and close it, then put its raw genotype in place of the caller's text. The mutation
 * itself comes in as a callback, and its change measure is handed out only on success.
 */
#include "genetics/f0/f0_operator_slots.h"

#include "foundation/log/logger_to_memory.h"
#include "genetics/f0/f0_model_edits.h"
#include "genetics/geno_operators.h"
#include "model/geno.h"

int f0CheckValidity(const F0Family& family, const char* geno, const char* genoname) {
  Model m(Geno(geno, family.format, genoname, nullptr), family.shapeType);
  if (m.isValid()) return GENOPER_OK;
  int position = m.getErrorPosition(true);
  // Turns a 0-based position into a 1-based one, so 4 becomes 5; an unknown, negative position is
  // reported as 1.
  return position >= 0 ? position + 1 : 1;
}

int f0Validate(const F0Family& family, char*& geno, const char* genoname) {
  LoggerToMemory quiet(LOGGER_ENABLE);  // reading and checking a broken text says nothing
  Model m(Geno(geno, family.format, genoname, nullptr), family.shapeType);
  m.open();
  family.repair(m);
  removeInvalidConnections(m);
  m.close();
  GenoOperators::replaceText(geno, m.getGeno().getRawGenotype().c_str());
  return GENOPER_OK;
}

int f0Mutate(const F0Family& family, char*& geno, float& chg,
             const std::function<bool(Model& m, float& change)>& mutateModel) {
  Model m(Geno(geno, family.format, nullptr, nullptr), family.shapeType);
  m.open();
  float change = 0;
  if (!mutateModel(m, change)) return GENOPER_OPFAIL;
  bool valid;
  {
    LoggerToMemory quiet(LOGGER_ENABLE);
    valid = m.close();
  }
  if (!valid) return GENOPER_OPFAIL;
  GenoOperators::replaceText(geno, m.getGeno().getRawGenotype().c_str());
  chg = change;
  return GENOPER_OK;
}
