// genetics/f0/geno_f0_family.cpp - Geno_f0Family, the operator slots that f0 and f0s share.
#include "genetics/f0/geno_f0_family.h"

#include "foundation/log/logger_to_memory.h"
#include "genetics/f0/f0_crossover.h"
#include "genetics/f0/f0_model_edits.h"
#include "genetics/f0/f0_style.h"
#include "model/geno.h"

// runKind uses methodOf(F0_ADD_CONNECTION) as an array index without testing for -1, which is
// sound only while both encodings have that method.
static_assert(f0MutationKinds[F0_ADD_CONNECTION].ids[F0_ENCODING_F0] &&
                  f0MutationKinds[F0_ADD_CONNECTION].ids[F0_ENCODING_F0S],
              "adding a Neuro reads the weight of adding a connection");

// A method number is the position among the rows that have an id for this encoding. If the middle
// one of three rows has none, the first becomes method 0 and the third method 1. Kinds and names
// are pushed together, so both lists share this numbering, and methodWeights() must follow it too.
Geno_f0Family::Geno_f0Family(const Family& family) : family(family) {
  supported_format = family.format;
  for (const f0_MutationKindRow& row : f0MutationKinds) {
    if (!row.ids[family.encoding]) continue;
    methods.push_back(row.kind);
    mutation_method_names.push_back(SString(row.methodName));
  }
}

int Geno_f0Family::methodOf(f0_MutationKind kind) const {
  for (size_t i = 0; i < methods.size(); i++)
    if (methods[i] == kind) return (int)i;
  return -1;
}

// --- Slots ---

int Geno_f0Family::checkValidity(const char* geno, const char* genoname) {
  Model m(Geno(geno, family.format, genoname, nullptr), family.shapeType);
  if (m.isValid()) return GENOPER_OK;
  int position = m.getErrorPosition(true);
  // Positions count from 0 inside the Model and from 1 in the answer; a negative one, meaning no
  // known place, becomes 1.
  return position >= 0 ? position + 1 : 1;
}

int Geno_f0Family::validate(char*& geno, const char* genoname) {
  LoggerToMemory quiet(LOGGER_ENABLE);  // reading and checking a broken text says nothing
  Model m(Geno(geno, family.format, genoname, nullptr), family.shapeType);
  m.open();
  // Both repairs edit the Model and so must come between open() and close(); the text is taken
  // after closing.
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
  // method may already be set when this fails, while geno and chg are written only at the end.
  if (!mutateModel(m, change, method)) return GENOPER_OPFAIL;
  bool valid;
  {
    // The logger lives only in this block, so just the messages from closing are held back.
    LoggerToMemory quiet(LOGGER_ENABLE);
    valid = m.close();
  }
  if (!valid) return GENOPER_OPFAIL;
  replaceText(geno, m.getGeno().getRawGenotype().c_str());
  chg = change;
  return GENOPER_OK;
}

int Geno_f0Family::crossOver(char*& g1, char*& g2, float& chg1, float&) {
  // Only the delete switch is passed on, and the same repair function serves the child.
  f0_Crossover::Settings settings{family.format, family.shapeType, context().respect_del, family.repair};
  return f0_Crossover::crossOver(settings, g1, g2, chg1);
}

const char* Geno_f0Family::getSimplest() { return family.simplest; }

uint32_t Geno_f0Family::style(const char* geno, int pos) { return f0CharacterStyle(geno, pos); }

// --- Mutation ---

bool Geno_f0Family::mutateModel(Model& m, float& chg, int& method) {
  // Measured before the mutation, as chg relates the change to the Model as it came in.
  int size = f0ModelSize(m, context().weights);
  // With no Part the weights are ignored and method 0 is forced, since the other kinds need
  // something to work on.
  method = m.getPartCount() == 0 ? 0 : pickWeightedIndex(methodWeights(), (int)methods.size());
  if (method < 0) return false;
  f0_MutationKind kind = methods[(size_t)method];
  int change = 0;
  if (!runKind(m, kind, change)) return false;
  // Moved Parts can leave Joints outside the limits, so the flagged kinds get the family's repair
  // at once.
  if (f0MutationKinds[kind].movesParts) family.repair(m);
  // A change of 3 in a Model of size 12 gives 0.25. A size of 0 cannot be divided by, so the bare
  // change is used.
  chg = size == 0 ? (float)change : (float)change / (float)size;
  return true;
}

bool Geno_f0Family::runKind(Model& m, f0_MutationKind kind, int& change) {
  const f0_MutationContext ctx = context();
  // Stands for the kinds whose functions take no change argument, such as friction or a connection
  // weight; the others overwrite it.
  change = 1;  // the property changes
  switch (kind) {
    case F0_ADD_PART:
    case F0_PART_POSITION:
    case F0_PART_ROTATION:
    case F0_PART_SCALE: return mutatePart(m, kind, change);
    case F0_DEL_PART: return f0DeletePart(m, ctx, change);
    case F0_SWAP_PARTS: return f0SwapParts(m, ctx, change);
    // A lambda without captures converts to the plain function pointer that f0MutatePartField
    // takes; it must return a reference for the write to reach the Part.
    case F0_PART_DENSITY: return f0MutatePartField(m, ctx, [](Part& p) -> double& { return p.density; });
    case F0_PART_FRICTION: return f0MutatePartField(m, ctx, [](Part& p) -> double& { return p.friction; });
    case F0_PART_INGESTION: return f0MutatePartField(m, ctx, [](Part& p) -> double& { return p.ingest; });
    case F0_PART_ASSIMILATION: return f0MutatePartField(m, ctx, [](Part& p) -> double& { return p.assim; });
    case F0_ADD_JOINT: return addJoint(m, change);
    case F0_DEL_JOINT: return f0DeleteJoint(m, ctx, change);
    case F0_JOINT_STAMINA: return f0MutateJointField(m, ctx, [](Joint& j) -> double& { return j.stamina; });
    case F0_JOINT_STIFFNESS: return f0MutateJointField(m, ctx, [](Joint& j) -> double& { return j.stif; });
    case F0_JOINT_ROTSTIFFNESS: return f0MutateJointField(m, ctx, [](Joint& j) -> double& { return j.rotstif; });
    case F0_JOINT_RED: return f0MutateJointField(m, ctx, [](Joint& j) -> double& { return j.vcolor.x; });
    case F0_JOINT_GREEN: return f0MutateJointField(m, ctx, [](Joint& j) -> double& { return j.vcolor.y; });
    case F0_JOINT_BLUE: return f0MutateJointField(m, ctx, [](Joint& j) -> double& { return j.vcolor.z; });
    case F0_ADD_NEURO: {
      // With connections in use, the new Neuro gets one as well.
      bool connect = methodWeights()[methodOf(F0_ADD_CONNECTION)] > 0;
      return f0AddNeuro(m, ctx, family.shapeType, connect, change);
    }
    case F0_DEL_NEURO: return f0DeleteNeuro(m, ctx, change);
    case F0_NEURO_PROPERTY: return f0MutateNeuroProperty(m, ctx);
    // The null pointer means that no particular Neuro has to take part, unlike in f0AddNeuro.
    case F0_ADD_CONNECTION: return m.getNeuroCount() > 0 && addRandomConnection(m, nullptr);
    case F0_DEL_CONNECTION: return f0DeleteConnection(m, ctx);
    case F0_CONNECTION_WEIGHT: return f0MutateConnectionWeight(m, ctx);
    case F0_MUTATION_KIND_COUNT: break;
  }
  return false;
}

bool Geno_f0Family::addJoint(Model& m, int& change) {
  int count = m.getPartCount();
  // Also keeps the redraw loop below from running for ever with a single Part.
  if (count < 2) return false;
  Part* a = m.getPart(randomIndex(count));
  Part* b;
  do b = m.getPart(randomIndex(count));
  while (b == a);
  // An existing Joint may hold the pair in either order, so both are looked up.
  if (m.findJoint(a, b) >= 0 || m.findJoint(b, a) >= 0) return false;
  Joint* j = m.addJoint(new Joint());
  j->shape = newJointShape();
  j->attachToParts(a, b);
  j->p1_refno = m.findPart(a);
  j->p2_refno = m.findPart(b);
  change = context().weights.joint;
  return true;
}
