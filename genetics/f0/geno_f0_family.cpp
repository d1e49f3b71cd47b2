// genetics/f0/geno_f0_family.cpp - Geno_f0Family, the operator slots that f0 and f0s share.
#include "genetics/f0/geno_f0_family.h"

#include "foundation/log/logger_to_memory.h"
#include "genetics/f0/f0_crossover.h"
#include "genetics/f0/f0_model_edits.h"
#include "genetics/f0/f0_style.h"
#include "model/geno.h"

Geno_f0Family::Geno_f0Family(const Family& family, const char* const* methodNames, int methodCount)
    : family(family), methodCount(methodCount) {
  supported_format = family.format;
  for (int i = 0; i < methodCount; i++) mutation_method_names.push_back(SString(methodNames[i]));
}

// --- Slots ---

int Geno_f0Family::checkValidity(const char* geno, const char* genoname) {
  Model m(Geno(geno, family.format, genoname, nullptr), family.shapeType);
  if (m.isValid()) return GENOPER_OK;
  int position = m.getErrorPosition(true);
  return position >= 0 ? position + 1 : 1;
}

int Geno_f0Family::validate(char*& geno, const char* genoname) {
  LoggerToMemory quiet(LOGGER_ENABLE);  // reading and checking a broken text says nothing
  Model m(Geno(geno, family.format, genoname, nullptr), family.shapeType);
  m.open();
  family.repair(m);
  removeInvalidConnections(m);
  m.close();
  replaceText(geno, m.getGeno().getRawGenotype().c_str());
  return GENOPER_OK;
}

int Geno_f0Family::mutate(char*& geno, float& chg, int& method) {
  Model m(Geno(geno, family.format, nullptr, nullptr), family.shapeType);
  m.open();
  float change = 0;
  if (!mutateModel(m, change, method)) return GENOPER_OPFAIL;
  bool valid;
  {
    LoggerToMemory quiet(LOGGER_ENABLE);
    valid = m.close();
  }
  if (!valid) return GENOPER_OPFAIL;
  replaceText(geno, m.getGeno().getRawGenotype().c_str());
  chg = change;
  return GENOPER_OK;
}

int Geno_f0Family::crossOver(char*& g1, char*& g2, float& chg1, float&) {
  f0_Crossover::Settings settings{family.format, family.shapeType, context().respect_del, family.repair};
  return f0_Crossover::crossOver(settings, g1, g2, chg1);
}

const char* Geno_f0Family::getSimplest() { return family.simplest; }

uint32_t Geno_f0Family::style(const char* geno, int pos) { return f0CharacterStyle(geno, pos); }

// --- Mutation ---

bool Geno_f0Family::mutateModel(Model& m, float& chg, int& method) {
  int size = f0ModelSize(m, context().weights);
  method = m.getPartCount() == 0 ? 0 : pickWeightedIndex(methodWeights(), methodCount);
  if (method < 0) return false;
  int change = 0;
  if (!runMethod(m, method, change)) return false;
  if (movesParts(method)) family.repair(m);
  chg = size == 0 ? (float)change : (float)change / (float)size;
  return true;
}

bool Geno_f0Family::addJoint(Model& m, int& change) {
  int count = m.getPartCount();
  if (count < 2) return false;
  Part* a = m.getPart(randomIndex(count));
  Part* b;
  do b = m.getPart(randomIndex(count));
  while (b == a);
  if (m.findJoint(a, b) >= 0 || m.findJoint(b, a) >= 0) return false;
  Joint* j = m.addJoint(new Joint());
  j->shape = newJointShape();
  j->attachToParts(a, b);
  j->p1_refno = m.findPart(a);
  j->p2_refno = m.findPart(b);
  change = context().weights.joint;
  return true;
}
