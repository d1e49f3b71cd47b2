// sim/genepool/genotype.cpp - Genotype, a gene pool record: construction, derived figures, instances and fitness.
#include "sim/genepool/genotype.h"

#include "foundation/platform/clock.h"
#include "genetics/gen_man.h"
#include "model/auto_name.h"
#include "model/model.h"
#include "script/classes/dictionary_object.h"
#include "sim/genepool/gen_group.h"
#include "sim/genepool/gen_library.h"
#include "sim/process_hooks.h"
#include <algorithm>
#include <mutex>

namespace {

// Guards lastUid alone. The ordinal counter has a mutex of its own, so the two sequences do not
// wait for each other.
std::mutex uidMutex;
uint64_t lastUid = 0;
std::mutex numMutex;
int32_t lastNum = 0;

uint64_t takeUid() {
  std::lock_guard<std::mutex> lock(uidMutex);
  // The increment comes before the read, so the first uid handed out is 1.
  return ++lastUid;
}

}  // namespace

int32_t Genotype::getLastNum() {
  std::lock_guard<std::mutex> lock(numMutex);
  return lastNum;
}

// Unlike raiseLastNum, this can also lower the counter, after which takeNextNum continues from the
// lower value.
void Genotype::setLastNum(int32_t value) {
  std::lock_guard<std::mutex> lock(numMutex);
  lastNum = value;
}

void Genotype::raiseLastNum(int32_t value) {
  std::lock_guard<std::mutex> lock(numMutex);
  if (value > lastNum) lastNum = value;
}

int32_t Genotype::takeNextNum() {
  std::lock_guard<std::mutex> lock(numMutex);
  return ++lastNum;
}

Genotype::Genotype(const Geno& source)
    : uid(takeUid()),
      geno(source),
      info_timestamp(getWallTime()),
      data(DictionaryObject::makeDynamicObject(new DictionaryObject())) {
  geno.incref();
  updateDerived();
}

// The similarity cache, autoUpdate, pool and cached model keep their defaults here. The copy
// therefore computes its own similarity and builds its own model on demand.
Genotype::Genotype(const Genotype& other)
    : DestrBase(),
      GroupMember(),
      uid(takeUid()),
      geno(other.geno),
      info_timestamp(getWallTime()),
      lifespan(other.lifespan),
      velocity(other.velocity),
      distance(other.distance),
      vertvel(other.vertvel),
      vertpos(other.vertpos),
      numjoints(other.numjoints),
      numparts(other.numparts),
      numneurons(other.numneurons),
      numconnections(other.numconnections),
      num(other.num),
      gnum(other.gnum),
      instances(other.instances),
      energy0(other.energy0),
      user1(other.user1),
      user2(other.user2),
      user3(other.user3),
      derivedKnown(other.derivedKnown) {
  geno.incref();
  auto* dictionary = new DictionaryObject();
  data = ExtValue(DictionaryObject::makeDynamicObject(dictionary));
  // Custom fields are copied only when the other record's data really holds a dictionary.
  // Otherwise the copy keeps the empty one made above.
  if (DictionaryObject* source = DictionaryObject::fromObject(other.data.getObject(), false))
    dictionary->copyFrom(source);
}

Genotype::~Genotype() { dropModel(); }

void Genotype::dropModel() {
  if (cachedModel && cachedModel->decref()) delete cachedModel;
  cachedModel = nullptr;
}

Model& Genotype::getModel() {
  if (!cachedModel) {
    cachedModel = new Model(geno, Model::SHAPETYPE_UNKNOWN);
    cachedModel->incref();
  }
  return *cachedModel;
}

void Genotype::updateDerived() {
  dropModel();
  derivedKnown = false;
}

void Genotype::ensureDerived() {
  if (derivedKnown || !autoUpdate) return;
  // Set before the work, so a call that arrives here again during the derivation returns at once.
  derivedKnown = true;
  if (geno.isValid()) {
    Model& model = getModel();
    numparts = model.getPartCount();
    numjoints = model.getJointCount();
    numneurons = model.getNeuroCount();
    numconnections = model.getConnectionCount();
    energy0 = model.startenergy;
    if (geno.getName().len() == 0) geno.setName(makeAutoName(model));
  } else {
    numparts = numjoints = numneurons = numconnections = 0;
    energy0 = 1;
    if (geno.getName().len() == 0) geno.setName(makeAutoName(geno.getRawGenotype().c_str()));
  }
}

void Genotype::setGeno(const Geno& source) {
  // Stale figures must be settled from the old genotype first. Otherwise the next read would
  // derive them from the new one and overwrite what this method promises to leave alone.
  ensureDerived();
  geno = source;
  dropModel();
}

void Genotype::replaceGenes(const Geno& source) {
  SString name = geno.getName(), info = geno.getInfo();
  geno = source;
  geno.setName(name);
  geno.setInfo(info);
  updateDerived();
}

void Genotype::mutate() {
  GenMan* manager = getCurrentGenMan();
  if (!manager) return;
  geno = manager->Mutate(geno);
  updateDerived();
}

void Genotype::removeFromPool() {
  if (pool) pool->removeGenotype(this);
}

void Genotype::deleteOne() {
  instances--;
  if (!pool) return;
  // Leaving the pool can release the last reference to the record, so nothing may touch it after
  // removeGenotype. Callers that go on using the record hold a reference of their own.
  if (instances <= 0)
    pool->removeGenotype(this);
  else
    notifyPool(false);
}

void Genotype::mergePerformance(const Genotype& other) {
  int32_t k1 = instances, k2 = other.instances;
  if (k1 + k2 > 0) {
    // With 3 instances at velocity 2 joined by 1 at velocity 6, the result is (3*2 + 1*6) / 4 = 3.
    // Equal values are skipped and so pick up no rounding error.
    for (auto field : {&Genotype::lifespan, &Genotype::velocity, &Genotype::distance, &Genotype::vertvel,
                       &Genotype::vertpos})
      if (this->*field != other.*field) this->*field = (k1 * (this->*field) + k2 * (other.*field)) / (k1 + k2);
  }
  instances = k1 + k2;
}

int Genotype::getPosition() { return pool ? pool->indexOfMember(this) : -1; }

void Genotype::notifyPool(bool wholePool) {
  if (!pool) return;
  if (wholePool) {
    pool->changed(-1);
    return;
  }
  int position = getPosition();
  if (position >= 0) pool->changed(position);
}

double Genotype::getBaseFitness() {
  GenLibrary* library = pool ? pool->getLibrary() : nullptr;
  return library ? library->calcBaseFitness(this) : 0;
}

double Genotype::getFinalFitness(bool signedVariant) {
  if (!pool) return 0;
  if (pool->fitfun) {
    // Scaling has to be current before its average, floor and coefficients are read. A base
    // fitness equal to the average maps to 1. With average 10 and upperCoefficient 0.5, a base of
    // 14 gives 3. In this branch signedVariant has no effect.
    pool->ensureScaling();
    double b = getBaseFitness();
    double a = pool->scalingAverage;
    if (b > a) return pool->upperCoefficient * (b - a) + 1;
    // The floor limits how far a poor record can fall. With average 10, scalingLower 4 and
    // lowerCoefficient 0.1, a base of 2 is lifted to 4 and gives 0.4.
    return (std::max(pool->scalingLower, b) - a) * pool->lowerCoefficient + 1;
  }
  double b = getBaseFitness();
  return signedVariant || b > 0 ? b : 0;
}

SString Genotype::uidText() const { return SString::formatUIDString('g', uid); }
