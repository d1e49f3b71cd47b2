// model/similarity/simil_measure_base.cpp - building the two Models of a comparison and the script call.
#include "model/similarity/simil_measure_base.h"

#include "foundation/log/log.h"
#include "foundation/value/ext_value.h"
#include "model/geno.h"
#include "model/geno_object.h"

// Turns two genotypes into Models, lets the concrete measure compare them through getDistance and
// frees the Models afterwards. The members genos and models are the shared state: evaluateDistance
// fills them before getDistance reads them, and callEvaluateDistance is the script's way into the
// same path.
std::unique_ptr<Model> SimilMeasureBase::newModel(const Geno* geno) {
  if (!geno) {
    logPrintf("SimilarityMeasure", "newModel", LOG_ERROR, "NULL genotype pointer");
    return nullptr;
  }
  auto model = std::make_unique<Model>(*geno, Model::SHAPETYPE_UNKNOWN);
  if (!model->isValid()) {
    logPrintf("SimilarityMeasure", "newModel", LOG_ERROR, "Invalid model for the genotype of '%s'",
              geno->getName().c_str());
    return nullptr;
  }
  return model;
}

double SimilMeasureBase::evaluateDistance(const Geno* first, const Geno* second) {
  genos[0] = first;
  genos[1] = second;
  for (int k = 0; k < 2; k++) {
    models[k] = newModel(genos[k]);
    // A null genotype was already logged by newModel and has no text to print, so this second
    // message is only for a genotype that yielded no valid Model.
    if (!models[k] && genos[k])
      logPrintf("SimilMeasureBase", "evaluateDistance", LOG_ERROR, "Unable to create a Model from genotype '%s'.",
                genos[k]->getRawGenotype().c_str());
  }
  // getDistance runs only with both Models present, so a measure can dereference them without a
  // check.
  double distance = models[0] && models[1] ? getDistance() : -1;
  models[0].reset();
  models[1].reset();
  return distance;
}

void SimilMeasureBase::callEvaluateDistance(ExtValue* arguments, ExtValue* result) {
  Geno* first = GenoObject::fromObject(arguments[1]);
  Geno* second = GenoObject::fromObject(arguments[0]);
  if (first && second)
    result->setDouble(evaluateDistance(first, second));
  else
    result->setNull();
}
