// sim/genepool/gen_group.cpp - GenGroup, a gene pool: records, instances, scaling statistics and selection.
#include "sim/genepool/gen_group.h"

#include "foundation/log/log.h"
#include "foundation/math/random_generator.h"
#include "model/geno.h"
#include "sim/genepool/gen_library.h"
#include "sim/genepool/genotype.h"
#include "sim/simulator/simulator.h"
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

// Held while a scaling pass runs, so a request from inside it starts a pass of its own.
constexpr int16_t kScalingInProgress = 666;

}  // namespace

// The cache gets one entry per property of the script class Genotype. getMinMax also accepts
// larger property numbers, but computes those afresh on each call.
GenGroup::GenGroup()
    : TheGroup(getStaticParam().getParamTable(), "Experiment: Gene pools: "),
      minMaxCache(Genotype::getStaticParam().getPropCount()) {
  fitness.name = "Fitness formula";
}

GenGroup::~GenGroup() = default;

GenLibrary* GenGroup::getLibrary() const { return static_cast<GenLibrary*>(library); }

// Only sets flags; the work is done when a value is next needed. It sends no notification, unlike
// changed().
void GenGroup::markStale() {
  scalingStale = 1;
  similarityStale = 1;
  resetMinMax();
}

void GenGroup::resetMinMax() {
  for (MinMax& entry : minMaxCache) entry.valid = false;
}

// The flags are set before the base class is told, so a listener that reads statistics during the
// notification gets fresh ones. Callers in this class pass -1 when the change is not tied to one
// position.
void GenGroup::changed(int index) {
  markStale();
  TheGroup::changed(index);
}

Genotype* GenGroup::genotypeAt(int i) { return static_cast<Genotype*>(memberAt(i)); }

int32_t GenGroup::totalInstances() {
  int32_t total = 0;
  for (int i = 0; i < getMemberCount(); i++) total += genotypeAt(i)->instances;
  return total;
}

// A record numbered 0 gets the next free number. One that brings its own number keeps it, and the
// shared counter is told about it. An invalid genotype is reported when groupchk is on, but it is
// still added.
int GenGroup::add(Genotype* genotype) {
  if (genotype->num == 0)
    genotype->num = Genotype::takeNextNum();
  else
    Genotype::raiseLastNum(genotype->num);
  markStale();
  Simulator* simulator = library ? library->getSimulator() : nullptr;
  if (simulator && simulator->groupchk && !genotype->geno.isValid()) {
    genotype->ensureDerived();  // the automatic name of a nameless one
    logPrintf("GenGroup", "add", LOG_WARN, "Invalid genotype '%s' added to '%s'%s", genotype->geno.getName().c_str(),
              name.c_str(), "");
  }
  // The pool's own reference, given back in removeAt. It and the pool pointer are set before the
  // record enters the list, so whoever is told of the new member sees a complete record.
  genotype->incref();
  genotype->setPool(this);
  return appendMember(genotype);
}

void GenGroup::removeAt(int position) {
  markStale();
  if (position < 0 || position >= getMemberCount()) return;
  Genotype* genotype = genotypeAt(position);
  // The record leaves the list before its pool pointer is cleared and the pool's reference
  // dropped. It is deleted here when that was the last reference; otherwise another holder keeps
  // it alive without a pool.
  removeMember(position);
  genotype->setPool(nullptr);
  if (genotype->decref()) delete genotype;
}

void GenGroup::removeGenotype(Genotype* genotype) {
  // A record of another pool, or of none, is left alone.
  if (genotype->getPool() != this) return;
  int position = indexOfMember(genotype);
  if (position >= 0) removeAt(position);
}

void GenGroup::deleteOneAt(int position) {
  if (position < 0 || position >= getMemberCount()) return;
  Genotype* genotype = genotypeAt(position);
  // Unrated records with 0 instances are removed here too. A record with 3 instances stays and
  // drops to 2.
  if (genotype->instances <= 1) {
    removeAt(position);
    return;
  }
  genotype->instances--;
  changed(position);
}

void GenGroup::splitInstances(int position) {
  if (position < 0 || position >= getMemberCount()) return;
  Genotype* genotype = genotypeAt(position);
  // Each round moves one instance into a new record at the end of the pool, so position keeps
  // pointing at the original. Three instances become the original with 1 and two appended copies
  // with 1 each.
  while (genotype->instances > 1) {
    auto* copy = new Genotype(*genotype);
    copy->instances = 1;
    genotype->instances--;
    changed(-1);
    add(copy);
  }
}

void GenGroup::splitAllInstances() {
  // The count is read again each round and so takes in the appended copies. They have one instance
  // each and are not split again, which lets the loop end.
  for (int i = 0; i < getMemberCount(); i++) splitInstances(i);
}

// Keeps the earliest of several records with the same format and text and folds the later ones
// into it: A, B, A becomes A, B. Every pair may be compared, so the cost grows with the square of
// the pool size.
void GenGroup::mergeInstances() {
  for (int i = 0; i < getMemberCount(); i++) {
    Genotype* kept = genotypeAt(i);
    for (int j = i + 1; j < getMemberCount();) {
      Genotype* other = genotypeAt(j);
      if (other->geno.getFormat() == kept->geno.getFormat() &&
          other->geno.getRawGenotype() == kept->geno.getRawGenotype()) {
        // Must come before removeAt, which may delete the other record. A duplicate without
        // instances has no performance to merge and is just dropped.
        if (other->instances > 0) kept->mergePerformance(*other);
        // j stays where it is, since the next record has moved into this position.
        removeAt(j);
      } else {
        j++;
      }
    }
  }
  changed(-1);
}

void GenGroup::clear() {
  // Going backwards means that no remaining record has to shift and that i stays valid.
  for (int i = getMemberCount() - 1; i >= 0; i--) removeAt(i);
}

// Compares the format and the raw text, so two genotypes that differ only in how they are written
// count as different.
int GenGroup::indexOfGeno(const Geno& geno) {
  for (int i = 0; i < getMemberCount(); i++) {
    const Geno& own = genotypeAt(i)->geno;
    if (own.getFormat() == geno.getFormat() && own.getRawGenotype() == geno.getRawGenotype()) return i;
  }
  return -1;
}

// A uid is the letter g followed by a decimal number, so "g12" looks for the record whose uid is
// 12. Text without the g, or with no number after it, gives -1.
int GenGroup::indexOfUID(const SString& uid) {
  const char* text = uid.c_str();
  if (text[0] != 'g') return -1;
  char* end = nullptr;
  unsigned long long number = strtoull(text + 1, &end, 10);
  if (end == text + 1) return -1;
  for (int i = 0; i < getMemberCount(); i++)
    if (genotypeAt(i)->uid == number) return i;
  return -1;
}

// Finds the range of one property over the records that have instances. It returns false, leaving
// out untouched, for an empty pool, a pool without a library, a negative property or a pool with
// no rated record.
bool GenGroup::getMinMax(int prop, double out[2]) {
  if (getMemberCount() == 0 || !library || prop < 0) return false;
  if (prop < static_cast<int>(minMaxCache.size()) && minMaxCache[prop].valid) {
    out[0] = minMaxCache[prop].range[0];
    out[1] = minMaxCache[prop].range[1];
    return true;
  }
  Param& members = library->getMemberView();
  bool any = false;
  for (int i = 0; i < getMemberCount(); i++) {
    Genotype* genotype = genotypeAt(i);
    if (genotype->instances <= 0) continue;
    // This moves the library's shared member view, which is left on the last rated record. A
    // caller that needs another selection must select it again.
    members.select(library->memberTarget(genotype));
    double v = members.get(prop).getDouble();
    if (!any) {
      out[0] = out[1] = v;
      any = true;
    } else {
      if (v < out[0]) out[0] = v;
      if (v > out[1]) out[1] = v;
    }
  }
  if (!any) return false;
  const char* type = members.getType(prop);
  // Only types beginning with d, f or x are remembered; the range of other types is computed again
  // on each call.
  if (prop < static_cast<int>(minMaxCache.size()) && type && (type[0] == 'd' || type[0] == 'f' || type[0] == 'x')) {
    minMaxCache[prop].range[0] = out[0];
    minMaxCache[prop].range[1] = out[1];
    minMaxCache[prop].valid = true;
  }
  return true;
}

// Computes the mean and standard deviation of base fitness, weighted by instances, and the
// coefficients derived from them. With fitm and fitma at 2 and two single-instance records of
// fitness 2 and 6, the mean is 4, the deviation 2, the lower bound 4 - 2 * 2 = 0, lowerCoefficient
// 1 / 4 = 0.25 and upperCoefficient (2 - 1) / (6 - 4) = 0.5.
void GenGroup::updateScaling() {
  scalingStale = kScalingInProgress;
  double n = 0, sum = 0, max = 0;
  bool first = true;
  for (int i = 0; i < getMemberCount(); i++) {
    Genotype* genotype = genotypeAt(i);
    if (genotype->instances == 0) continue;
    n += genotype->instances;
    sum += genotype->instances * genotype->getBaseFitness();
    double b = genotype->getBaseFitness();
    // The first rated record sets the maximum, so a pool with only negative fitness does not end
    // up with a maximum of 0.
    if (first || b > max) max = b;
    first = false;
  }
  if (n == 0) {
    scalingAverage = scalingDeviation = scalingLower = lowerCoefficient = upperCoefficient = 0;
    scalingStale = 0;
    return;
  }
  double a = sum / n;
  double v = 0;
  for (int i = 0; i < getMemberCount(); i++) {
    Genotype* genotype = genotypeAt(i);
    if (genotype->instances == 0) continue;
    double d = genotype->getBaseFitness() - a;
    v += genotype->instances * d * d;
  }
  scalingAverage = a;
  scalingDeviation = v > 0 ? std::sqrt(v / n) : 0;
  scalingLower = a - scalingDeviation * fitm;
  // When the records are equally fit, or fitm is 0, the bound equals the mean and the coefficient
  // becomes 0 instead of dividing by zero. The next line guards against a maximum equal to the
  // mean in the same way.
  lowerCoefficient = a > scalingLower ? 1 / (a - scalingLower) : 0;
  upperCoefficient = max > a ? (fitma - 1) / (max - a) : 0;
  scalingStale = 0;
}

void GenGroup::ensureScaling() {
  if (scalingStale) updateScaling();
}

void GenGroup::clearSimilarityCaches() {
  for (int i = 0; i < getMemberCount(); i++) genotypeAt(i)->similarityValid = 0;
  similarityStale = 0;
}

// The divisor is 2 to the power 32, which maps a 32-bit word to a value from 0 up to but not
// including 1; 2147483648 gives 0.5.
double GenGroup::draw() const { return getRandomGenerator().nextWord() * (1.0 / 4294967296.0); }

// Roulette selection in two passes: the first adds up the weights of the candidates, the second
// walks them until the running sum reaches a random point. The distance to a target is evaluated
// in both passes, so each call costs two evaluations per record.
int GenGroup::getRandomGenotype(bool fitnessProportional, const Geno* target, double maxDissimilarity) {
  Simulator* simulator = library ? library->getSimulator() : nullptr;
  auto candidate = [&](Genotype* genotype) {
    return !target || !simulator || simulator->evaluateDistance(*target, genotype->geno) <= maxDissimilarity;
  };
  double rated = 0, unrated = 0, total = 0, totalFit = 0;
  for (int i = 0; i < getMemberCount(); i++) {
    Genotype* genotype = genotypeAt(i);
    if (!candidate(genotype)) continue;
    if (genotype->instances > 0) {
      rated += genotype->instances;
      if (fitnessProportional) totalFit += genotype->instances * genotype->getFinalFitness(false);
    } else {
      unrated++;
    }
  }
  total = fitnessProportional ? totalFit : rated;
  double meanFit, weight;
  if (rated > 0) {
    meanFit = total / rated;
    // An unrated record weighs as much as one instance of average fitness. Take A with 2 instances
    // of fitness 3, B with 1 of fitness 6 and C unrated: the total is 12, the mean 12 / 3 = 4 and
    // the weight 16. A draw of 0.5 gives x = 8; the running sum is 6 after A and 12 after B, so B
    // is picked.
    weight = unrated * meanFit + total;
  } else {
    meanFit = 1;
    weight = unrated;
  }
  // If the fitness weights do not add up to more than 0, selection falls back to instance counts,
  // with 1 for an unrated record.
  bool proportional = fitnessProportional && weight > 0;
  double count = rated + unrated;
  if (!proportional && count == 0) return -1;
  double x = draw() * (proportional ? weight : count), running = 0;
  for (int i = 0; i < getMemberCount(); i++) {
    Genotype* genotype = genotypeAt(i);
    if (!candidate(genotype)) continue;
    if (genotype->instances > 0)
      running += proportional ? genotype->instances * genotype->getFinalFitness(false) : genotype->instances;
    else
      running += proportional ? meanFit : 1;
    if (running >= x) return i;
  }
  // Reached when the second pass adds up to less than x, which can happen if a formula that draws
  // random numbers gives lower values the second time.
  logPrintf("GenGroup", "getRandomGenotype", LOG_WARN, "impossible error! :-O");
  return -1;
}

int GenGroup::revRoulette() {
  double rated = 0, unrated = 0, total = 0, best = -HUGE_VAL;
  for (int i = 0; i < getMemberCount(); i++) {
    Genotype* genotype = genotypeAt(i);
    if (genotype->instances > 0) {
      double s = genotype->getFinalFitness(false);
      rated += genotype->instances;
      total += genotype->instances * s;
      if (s > best) best = s;
    } else {
      unrated++;
    }
  }
  double weight = 0, unratedWeight = 0;
  // Each instance weighs the distance from its fitness to the best one, and an unrated record
  // counts as average. With single instances of fitness 1 and 3 and one unrated record, the mean
  // is 2 and the weights are 2, 0 and 1; the formula agrees, as 3 * 3 - (4 + 2) = 3.
  if (rated > 0) {
    double a = total / rated;
    weight = (unrated + rated) * best - (total + unrated * a);
    unratedWeight = best - a;
  }
  double x = draw() * weight, running = 0;
  for (int i = 0; i < getMemberCount(); i++) {
    Genotype* genotype = genotypeAt(i);
    running += genotype->instances > 0 ? genotype->instances * (best - genotype->getFinalFitness(false))
                                       : unratedWeight;
    if (running >= x) return i;
  }
  if (getMemberCount() == 0) return -1;
  return static_cast<int>(draw() * getMemberCount());
}

double GenGroup::ratedAverage() {
  double rated = 0, totalFit = 0;
  for (int i = 0; i < getMemberCount(); i++) {
    Genotype* genotype = genotypeAt(i);
    if (genotype->instances <= 0) continue;
    rated += genotype->instances;
    totalFit += genotype->instances * genotype->getFinalFitness(false);
  }
  return rated > 0 ? totalFit / rated : 1;
}

// Contestants are drawn with replacement, weighted by instances, so one record can be drawn more
// than once. On a tie the earlier draw stays the winner, because a later one must be strictly
// better.
int GenGroup::tournament(int size) {
  if (size <= 0) return -1;
  // The average runs the fitness formula for every record, and only an unrated contestant needs it.
  std::optional<double> average;
  int winner = -1;
  double winnerValue = 0;
  for (int k = 0; k < size; k++) {
    int drawn = getRandomGenotype(false, nullptr, 0);
    if (drawn < 0) return -1;
    Genotype* genotype = genotypeAt(drawn);
    if (genotype->instances <= 0 && !average) average = ratedAverage();
    double value = genotype->instances > 0 ? genotype->getFinalFitness(true) : *average;
    if (winner < 0 || value > winnerValue) {
      winner = drawn;
      winnerValue = value;
    }
  }
  return winner;
}

int GenGroup::findBest(int sign) {
  int ratedLeader = -1, unratedLeader = -1;
  double ratedValue = 0, unratedValue = 0;
  for (int i = 0; i < getMemberCount(); i++) {
    Genotype* genotype = genotypeAt(i);
    // Multiplying by the sign turns the search for the lowest fitness into a search for the
    // highest value. Among equals the lowest position wins.
    double value = sign * genotype->getFinalFitness(true);
    if (genotype->instances > 0) {
      if (ratedLeader < 0 || value > ratedValue) {
        ratedLeader = i;
        ratedValue = value;
      }
    } else if (unratedLeader < 0 || value > unratedValue) {
      unratedLeader = i;
      unratedValue = value;
    }
  }
  // Unrated records rank below rated ones: with rated records of fitness 2 and 5 and one unrated,
  // +1 gives the record with 5 and -1 the unrated one. The other leader is used when the preferred
  // kind is absent, and an empty pool gives -1.
  if (sign > 0) return ratedLeader >= 0 ? ratedLeader : unratedLeader;
  return unratedLeader >= 0 ? unratedLeader : ratedLeader;
}
