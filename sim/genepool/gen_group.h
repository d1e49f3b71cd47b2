// sim/genepool/gen_group.h - GenGroup, a gene pool: Genotype records with a fitness formula, scaling and selection.
//
// The pool holds one reference on every record in it. Base fitness is never
// cached (a formula may read the step or draw random numbers); the scaling
// statistics and the min/max cache last until the pool changes.
#pragma once

#include "script/vm_code.h"
#include "foundation/value/script_handle.h"
#include "sim/population/the_group.h"
#include <cstdint>
#include <vector>

class GenLibrary;
class Geno;
class Genotype;

class GenGroup : public TheGroup {
 public:
  GenGroup();
  // Records must have been removed by the library.
  ~GenGroup() override;

  // Marks the scaling, similarity and min/max stale, then notifies.
  void changed(int index) override;
  void markStale();

  // Appends (numbering the record, warning about an invalid genotype); the position.
  int add(Genotype* genotype);
  void removeAt(int position);
  void removeGenotype(Genotype* genotype);
  void deleteOneAt(int position);
  void splitInstances(int position);
  void splitAllInstances();
  void mergeInstances();
  void clear();
  int indexOfGeno(const Geno& geno);
  int indexOfUID(const SString& uid);
  bool getMinMax(int prop, double out[2]) override;

  Genotype* genotypeAt(int i);
  int32_t totalInstances();

  void updateScaling();
  void ensureScaling();
  void clearSimilarityCaches();

  // Selection; each gives a position or -1 (empty pool, no candidate).
  // target: only records within maxDissimilarity of it are candidates.
  int getRandomGenotype(bool fitnessProportional, const Geno* target, double maxDissimilarity);
  int revRoulette();
  int tournament(int size);
  // sign +1: best, -1: worst.
  int findBest(int sign);

  GenLibrary* getLibrary() const;
  // The class description "GenePool" (process-wide).
  static Param& getStaticParam();
  static Param& getIteratorParam();
  ExtObject wrap() { return scriptAnchor.get(this, getStaticParam); }
  static GenGroup* fromObject(const ExtValue& value, bool warn = true);

  VMCode fitness;
  int32_t fitness_step_limit = 0;
  double fitness_time_limit = 0;
  int32_t fitfun = 0;
  double fitm = 2;
  double fitma = 2;
  double scalingAverage = 0;
  double scalingDeviation = 0;
  double scalingLower = 0;
  double lowerCoefficient = 1;
  double upperCoefficient = 1;
  int16_t scalingStale = 0;
  int16_t similarityStale = 0;
  int32_t selectedGenotype = -1;

 private:
  struct MinMax {
    double range[2] = {0, 0};
    bool valid = false;
  };
  void resetMinMax();
  double draw() const;
  // The instance-weighted mean fitness of the rated records, 1 when none is rated.
  double ratedAverage();

  std::vector<MinMax> minMaxCache;
  ScriptAnchor scriptAnchor;
};
