// sim/genepool/genotype.h - Genotype, a gene pool record: a genotype with notes, body figures, instances and performance.
//
// Records are counted (DestrBase): every script value holding one and the pool
// it belongs to each hold a reference. The embedded Geno keeps a count of its
// own pinned at 1, so a script Geno view of it never frees it.
#pragma once

#include "foundation/param/param.h"
#include "foundation/text/sstring.h"
#include "foundation/value/destr_base.h"
#include "foundation/value/ext_object.h"
#include "foundation/value/ext_value.h"
#include "model/geno.h"
#include "sim/population/group_member.h"
#include <cstdint>

class GenGroup;
class GenMan;
class Model;

class Genotype : public DestrBase, public GroupMember {
 public:
  explicit Genotype(const Geno& source);
  // A new uid; genotype, instances, numbers, performance, figures and custom
  // fields copied; notes fresh; in no pool.
  Genotype(const Genotype& other);
  Genotype& operator=(const Genotype&) = delete;
  ~Genotype() override;

  // Drops the cached model and marks the body figures and, for an empty name,
  // the automatic name as stale: they are derived from the genotype when first
  // read (ensureDerived), so records that are only loaded and saved never build a body.
  void updateDerived();
  // Derives the stale figures and name now; nothing while loading (autoUpdate false).
  void ensureDerived();
  // The figures as they are (read from a file) stand for the genotype.
  void keepLoadedFigures() { derivedKnown = true; }
  // The model built from the genotype, cached until the genotype is replaced.
  Model& getModel();
  // Replaces the whole genotype; the figures (derived first when stale) are left as they are.
  void setGeno(const Geno& source);
  // Replaces the genotype keeping name and info.
  void replaceGenes(const Geno& source);
  // GenMan::Mutate of the genotype through the thread's manager; nothing without one.
  void mutate();
  // Leaves the pool (no-op outside one).
  void removeFromPool();
  // One instance less; a count at or below 0 removes the record from its pool.
  void deleteOne();
  // Joins the other record's instances and its instance-weighted performance.
  void mergePerformance(const Genotype& other);
  // Position in the pool, -1 outside one.
  int getPosition();
  // Notifies the pool after a change (the whole pool when wholePool is set).
  void notifyPool(bool wholePool);
  double getBaseFitness();
  double getFinalFitness(bool signedVariant);
  SString uidText() const;

  GenGroup* getPool() const { return pool; }
  void setPool(GenGroup* group) { pool = group; }

  // The class description "Genotype" (process-wide).
  static Param& getStaticParam();
  static const ParamEntry* getParamTable();
  // A counted script value of the record.
  static ExtObject wrap(Genotype* genotype);
  static Genotype* fromObject(const ExtValue& value, bool warn = true);

  // The process-wide largest ordinal number, under its own mutex.
  static int32_t getLastNum();
  static void setLastNum(int32_t value);
  // Raises the largest number to value when it is larger.
  static void raiseLastNum(int32_t value);
  static int32_t takeNextNum();

  uint64_t uid;
  bool autoUpdate = true;
  Geno geno;
  double info_timestamp;
  SString info_author;
  int32_t info_author_ispublic = 1;
  SString info_email;
  int32_t info_email_ispublic = 0;
  int32_t info_origin = 0;
  SString info_how_created;
  SString info_performance;
  double lifespan = 0;
  double velocity = 0;
  double distance = 0;
  double vertvel = 0;
  double vertpos = 0;
  // The body figures: read them after ensureDerived().
  int32_t numjoints = 0;
  int32_t numparts = 0;
  int32_t numneurons = 0;
  int32_t numconnections = 0;
  int32_t num = 0;
  int32_t gnum = 0;
  int32_t instances = 0;
  double similarity = 0;
  int32_t similarityValid = 0;
  double energy0 = 0;
  ExtValue user1, user2, user3;
  ExtValue data;

 private:
  void dropModel();

  GenGroup* pool = nullptr;
  Model* cachedModel = nullptr;  // one reference held
  bool derivedKnown = false;     // the figures and the name match the genotype
};

// A record's property view: a change reaches the record's pool.
class GenParam : public Param {
 public:
  using Param::Param;
  // Every set is reported to the pool.
  bool setsDirectly(int) override { return false; }

 protected:
  int setIntUnchecked(int i, int32_t value) override { return notify(i, Param::setIntUnchecked(i, value)); }
  int setDoubleUnchecked(int i, double value) override { return notify(i, Param::setDoubleUnchecked(i, value)); }
  int setStringUnchecked(int i, const SString& value) override {
    return notify(i, Param::setStringUnchecked(i, value));
  }
  int setObjectUnchecked(int i, const ExtObject& value) override {
    return notify(i, Param::setObjectUnchecked(i, value));
  }
  int setExtValueUnchecked(int i, const ExtValue& value) override {
    return notify(i, Param::setExtValueUnchecked(i, value));
  }

 private:
  int notify(int i, int result);
};
