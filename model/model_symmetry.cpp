// model/model_symmetry.cpp - ModelSymmetry, the script object that measures a Model's bilateral (mirror) symmetry.
#include "model/model_symmetry.h"

#include "foundation/log/log.h"
#include "foundation/param/member_offset.h"
#include "foundation/value/ext_value.h"
#include "model/model.h"
#include "model/model_object.h"
#include "model/symmetry/ls_pab.h"
#include "model/symmetry/standard_plane_symmetry_method.h"
#include <memory>

namespace {

// These stand in for step counts of 0 or less in findSymmetry, and equal the initial values of
// symPosSteps and of the two angle settings.
constexpr int kDefaultPositionSteps = 10;
constexpr int kDefaultAngleSteps = 20;

// The cast goes straight from void*, so the pointer must be exactly the ModelSymmetry that the
// constructor handed to param.
ModelSymmetry* self(void* object) { return static_cast<ModelSymmetry*>(object); }

// The search with the given step counts; the plane goes to the result fields.
void search(ModelSymmetry* s, const Model& model, int positionSteps, int alphaSteps, int betaSteps, ExtValue* result) {
  result->setDouble(ModelSymmetry::findSymmetry(model, &s->symResultA, &s->symResultB, &s->symResultC, &s->symResultD,
                                                positionSteps, alphaSteps, betaSteps));
}

// Uses the step counts held in the object. Without a Model the answer is -1, which lies outside
// the 0.0 to 1.0 of a real result, and symResultA..D keep their earlier values.
void p_calculateSymmetry(void* object, ExtValue* arguments, ExtValue* result) {
  ModelSymmetry* s = self(object);
  Model* model = ModelObject::fromObject(arguments[0]);
  if (!model) {
    result->setDouble(-1);
    return;
  }
  search(s, *model, s->symPosSteps, s->symAlphaSteps, s->symBetaSteps, result);
}

// Arguments arrive in reverse, the last one at index 0, so the Model, written first in the script,
// is arguments[3].
void p_calculateSymmetry2(void* object, ExtValue* arguments, ExtValue* result) {
  Model* model = ModelObject::fromObject(arguments[3]);
  if (!model) {
    result->setDouble(-1);
    return;
  }
  // Puts the counts back into script order: calculateSymmetry2(m, 5, 10, 30) gives {5, 10, 30} for
  // positions, alpha and beta.
  int steps[3] = {arguments[2].getInt(), arguments[1].getInt(), arguments[0].getInt()};
  // The loop variable is a reference, so the 0 lands in steps, and findSymmetry then turns it into
  // 10 or 20. A count of 0 from the script takes the same way but without a message.
  for (int& n : steps)
    if (n < 0) {
      logPrintf("ModelSymmetry", "calculateSymmetry2", LOG_ERROR,
                "Step count %d is negative; the default is used instead", n);
      n = 0;
    }
  search(self(object), *model, steps[0], steps[1], steps[2], result);
}

// Only measures the given plane: it needs no object, and symResultA..D stay as the last search
// left them. A to D are read from indexes 3 down to 0.
void p_calculateSymmetryForPlane(void*, ExtValue* arguments, ExtValue* result) {
  Model* model = ModelObject::fromObject(arguments[4]);
  if (!model) {
    result->setDouble(-1);
    return;
  }
  result->setDouble(ModelSymmetry::symmetryForPlane(*model, arguments[3].getDouble(), arguments[2].getDouble(),
                                                    arguments[1].getDouble(), arguments[0].getDouble()));
}

// A macro and not a constant, because the compiler joins only adjacent string literals. It belongs
// to the two procedures that search, as only they set the result fields.
#define SYMMETRY_HELP_TAIL \
  " Returns the symmetry plane, too (sets symResultA,B,C,D).\nNote: may take a long time for large creatures."

// Scripts may read the results but not set them; the search writes the members directly.
constexpr int32_t kResultFlags = PARAM_READONLY | PARAM_NOTSAVED | PARAM_UNLISTED;

// The first row announces ten fields: three procedures, three step counts and four results. The
// settings and results have no accessors and are reached by member offset, so the type letter has
// to fit the member, d for int32_t and f for double. The third number of a step count is its
// default and should equal the initial value in the class.
constexpr ParamEntry symmetryTable[] = {
    {"Creature: Symmetry", 1, 10, "ModelSymmetry",
     "Calculates bilateral symmetry.\nThe measure and its search: W. Jaskowski, M. Komosinski, The numerical measure "
     "of symmetry for 3D stick creatures, Artificial Life 14(4) (2008).",
     0, nullptr, nullptr, nullptr},
    {"calculateSymmetry", 0, PARAM_UNLISTED, "Calculate symmetry", "p f(oModel model)", 0, p_calculateSymmetry, nullptr,
     "Returns bilateral symmetry (0.0 .. 1.0) for a given Model using default precision parameters "
     "(symPosSteps,symAlphaSteps,symBetaSteps)." SYMMETRY_HELP_TAIL},
    {"calculateSymmetry2", 0, PARAM_UNLISTED, "Calculate symmetry",
     "p f(oModel model,d posSteps,d alphaSteps,d betaSteps)", 0, p_calculateSymmetry2, nullptr,
     "Returns bilateral symmetry (0.0 .. 1.0) for a given Model using specified precision "
     "parameters." SYMMETRY_HELP_TAIL},
    {"calculateSymmetryForPlane", 0, PARAM_UNLISTED, "Calculate symmetry", "p f(oModel model,f A,f B,f C,f D)", 0,
     p_calculateSymmetryForPlane, nullptr,
     "Returns bilateral symmetry (0.0 .. 1.0) for a given Model and given a specific plane defined by coefficients "
     "A, B, C, D."},
    {"symPosSteps", 0, 0, "Position sampling", "d 2 50 10", MEMBER_OFFSET(ModelSymmetry, symPosSteps), nullptr, nullptr,
     "Default number of samples per stick length"},
    {"symAlphaSteps", 0, 0, "Angular sampling (1)", "d 2 50 20", MEMBER_OFFSET(ModelSymmetry, symAlphaSteps), nullptr,
     nullptr, "Default number of samples per full angle (#1)"},
    {"symBetaSteps", 0, 0, "Angular sampling (2)", "d 2 50 20", MEMBER_OFFSET(ModelSymmetry, symBetaSteps), nullptr,
     nullptr, "Default number of samples per full angle (#2)"},
    {"symResultA", 0, kResultFlags, "resulting symmetry plane, coeff. A (set by calculateSymmetry)", "f",
     MEMBER_OFFSET(ModelSymmetry, symResultA), nullptr, nullptr, nullptr},
    {"symResultB", 0, kResultFlags, "resulting symmetry plane, coeff. B (set by calculateSymmetry)", "f",
     MEMBER_OFFSET(ModelSymmetry, symResultB), nullptr, nullptr, nullptr},
    {"symResultC", 0, kResultFlags, "resulting symmetry plane, coeff. C (set by calculateSymmetry)", "f",
     MEMBER_OFFSET(ModelSymmetry, symResultC), nullptr, nullptr, nullptr},
    {"symResultD", 0, kResultFlags, "resulting symmetry plane, coeff. D (set by calculateSymmetry)", "f",
     MEMBER_OFFSET(ModelSymmetry, symResultD), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(symmetryTable));

}  // namespace

const ParamEntry* ModelSymmetry::getParamTable() { return symmetryTable; }

// param is bound to this object's address, so a copied ModelSymmetry would have a Param that still
// works on the first one.
ModelSymmetry::ModelSymmetry() : param(symmetryTable, this) {}

// A chain of three Parts linked by two Joints gives two sticks. A Model without Joints gives an
// empty list.
sym::Sticks ModelSymmetry::sticksOfModel(const Model& model) {
  sym::Sticks sticks;
  for (int j = 0; j < model.getJointCount(); j++) {
    const Joint* joint = model.getJoint(j);
    // A Joint that lacks either Part has no end points to take and is left out.
    if (joint->part1 && joint->part2) sticks.push_back({joint->part1->p, joint->part2->p});
  }
  return sticks;
}

double ModelSymmetry::findSymmetry(const Model& model, double* a, double* b, double* c, double* d, int positionSteps,
                                   int alphaSteps, int betaSteps) {
  // Each count is replaced on its own, so (0, 30, -1) searches with 10 positions, 30 alpha steps
  // and 20 beta steps.
  sym::LS_PAB search(std::make_unique<sym::StandardPlaneSymmetryMethod>(),
                     positionSteps > 0 ? positionSteps : kDefaultPositionSteps,
                     alphaSteps > 0 ? alphaSteps : kDefaultAngleSteps, betaSteps > 0 ? betaSteps : kDefaultAngleSteps);
  sym::Plane plane;
  double symmetry = search.findSymmetryPlane(sticksOfModel(model), plane);
  // A caller that wants only the symmetry can pass null for any coefficient.
  if (a) *a = plane.normal.x;
  if (b) *b = plane.normal.y;
  if (c) *c = plane.normal.z;
  if (d) *d = plane.d();
  return symmetry;
}

double ModelSymmetry::symmetryForPlane(const Model& model, double a, double b, double c, double d) {
  sym::Plane plane;
  plane.normal = Pt3D(a, b, c);
  plane.normal.normalize();  // a normal too short to normalise becomes (1, 0, 0)
  const Pt3D& n = plane.normal;
  // The plane needs some point on it, found on the first axis whose normal component is not 0,
  // since that component is the divisor. For (3, 0, 4) and d = -6 the normal is (0.6, 0, 0.8) and
  // the point (10, 0, 0), as 0.6 * 10 - 6 = 0.
  if (n.x != 0)
    plane.point = Pt3D(-d / n.x, 0, 0);
  else if (n.y != 0)
    plane.point = Pt3D(0, -d / n.y, 0);
  else
    plane.point = Pt3D(0, 0, -d / n.z);
  return sym::StandardPlaneSymmetryMethod().calculateSymmetry(sticksOfModel(model), plane);
}
