// model/similarity/simil_measure.cpp - SimilMeasure, the one entry point for the dissimilarity of two genotypes.
#include "model/similarity/simil_measure.h"

#include "foundation/log/log.h"
#include "foundation/param/member_offset.h"
#include "foundation/value/ext_value.h"
#include "model/geno_object.h"

namespace {

// The arguments lie in reverse order: the first Geno is at index 1, the second at 0. If either
// conversion gives null, the script receives a null value, which differs from the -1 of a failed
// measurement.
void p_evaluateDistance(void* object, ExtValue* arguments, ExtValue* result) {
  Geno* first = GenoObject::fromObject(arguments[1]);
  Geno* second = GenoObject::fromObject(arguments[0]);
  if (first && second)
    result->setDouble(static_cast<SimilMeasure*>(object)->evaluateDistance(first, second));
  else
    result->setNull();
}

// The 2 in the group row counts the two properties before the null row. The range 0 to 2 and the
// three choice names of simil_type follow the order of the Type enum, so a new measure has to be
// added to the enum, to this text and to the switch in currentMeasure.
constexpr ParamEntry similTable[] = {
    {"Creature: Similarity", 1, 2, "SimilMeasure",
     "Evaluates morphological dissimilarity. More information:"
     "\n- graph measures: Parts paired by their degrees and neurons, greedily or by optimal assignment (H. W. Kuhn, "
     "The Hungarian method for the assignment problem, Naval Research Logistics Quarterly 2 (1955)), optionally "
     "with the bodies aligned by multidimensional scaling"
     "\n- the distribution measure: R. Osada, T. Funkhouser, B. Chazelle, D. Dobkin, Shape distributions, ACM "
     "Transactions on Graphics 21(4) (2002); Y. Rubner, C. Tomasi, L. J. Guibas, The earth mover's distance as a "
     "metric for image retrieval, International Journal of Computer Vision 40(2) (2000)",
     0, nullptr, nullptr, nullptr},
    {"simil_type", 0, 0, "Type of similarity measure",
     "d 0 2 1 ~Graph greedy (vertex degree order and greedy matching)~Graph optimal (flexible criteria order and "
     "optimal matching)~Descriptor distribution (EMD on a histogram of descriptor values)",
     MEMBER_OFFSET(SimilMeasure, simil_type), nullptr, nullptr, nullptr},
    {"evaluateDistance", 0, PARAM_NOTSAVED | PARAM_UNLISTED, "Evaluate model dissimilarity", "p f(oGeno,oGeno)", 0,
     p_evaluateDistance, nullptr, "Calculates dissimilarity between two models created from Geno objects."},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(similTable));

}  // namespace

const ParamEntry* SimilMeasure::getParamTable() { return similTable; }

// Param is declared last, so simil_type and the three measures are already constructed when the
// defaults are written through it. The table's default of 1 agrees with the OPTIMAL initialiser.
SimilMeasure::SimilMeasure() : param(similTable, this) { param.setDefaults(); }

// Returns the address of a member, so the caller must not delete it or keep it beyond this object.
// The type is read anew on each call, and a changed simil_type therefore counts from the next
// request.
SimilMeasureBase* SimilMeasure::currentMeasure() {
  switch (simil_type) {
    case GREEDY: return &greedy;
    case OPTIMAL: return &optimal;
    case DISTRIBUTION: return &distribution;
    default:
      logPrintf("SimilarityMeasure", "currentMeasure", LOG_ERROR, "Measure type '%d' not supported", simil_type);
      return nullptr;
  }
}

double SimilMeasure::evaluateDistance(const Geno* first, const Geno* second) {
  SimilMeasureBase* measure = currentMeasure();
  // An unknown type such as 3 was logged by currentMeasure and ends here as -1.
  return measure ? measure->evaluateDistance(first, second) : -1;
}
