// genetics/f4/f4_model.cpp - building a Model from the cells of a developed f4 genotype.
#include "genetics/f4/f4_model.h"

#include "foundation/log/log.h"
#include "genetics/f4/f4_cells.h"
#include "model/f0_line.h"
#include "model/neuro_class.h"
#include "model/neuro_class_library.h"

namespace {

// Turns developed cells into Model elements by writing one f0 line per Part, Joint, Neuro or
// connection and passing it to build. buildFromF4 develops the genotype, then calls buildModelRec
// on every cell; that builds the parent first and hands over to buildStick or buildNeuron, and the
// latter ends in buildInputs, which may recurse into source neurons. The cells carry the shared
// state: visited stops repeated work, while partIndex, jointIndex and neuronIndex tell later lines
// what to refer to.
enum Location { LOCATION_NONE = 0, LOCATION_PART = 1 };

bool named(const NeuroClass* cls, const char* name) { return cls->getName() == name; }

}  // namespace

f4_Model::f4_Model() : Model(SHAPETYPE_UNKNOWN) {}

f4_Model::~f4_Model() { delete cells; }

int f4_Model::buildFromF4(const SString& genotype, bool useCheckpoints) {
  errorCode = 0;
  errorPos = -1;
  delete cells;
  cells = new f4_Cells(genotype.c_str(), false);
  // develop resets errorCode, so running it after a failed parse would lose that error.
  if (cells->errorCode == 0) cells->develop();
  if (cells->errorCode != 0) {
    errorCode = cells->errorCode;
    errorPos = cells->errorPos;
    return errorCode;
  }

  // Reached only once development has succeeded; a development error returns above without
  // clearing the Model.
  clear();
  // Development left visited set by the geometry pass; buildModelRec would skip every cell still
  // marked.
  for (int i = 0; i < cells->getCellCount(); i++) cells->getCell(i)->visited = 0;
  open(useCheckpoints, false);
  for (int i = 0; i < cells->getCellCount(); i++) {
    int result = buildModelRec(cells->getCell(i));
    if (result != 0) {
      logPrintf("f4_Model", "buildModelRec", LOG_ERROR, "Error in building Model");
      errorCode = result;
      break;
    }
  }
  // The Model is closed even after a build error, and a failed close replaces the earlier code
  // with BUILD_INVALID.
  if (!close()) {
    errorCode = BUILD_INVALID;
    return errorCode;
  }
  return errorCode;
}

f4_Cell* f4_Model::getStick(f4_Cell* cell) {
  for (f4_Cell* c = cell; c; c = c->parent)
    if (c->kind == CELL_STICK) return c;
  for (int i = 0; cells && i < cells->getCellCount(); i++)
    if (cells->getCell(i)->kind == CELL_STICK) return cells->getCell(i);
  logPrintf("f4_Model", "getStick", LOG_ERROR, "Not a single stick");
  return nullptr;
}

int f4_Model::buildModelRec(f4_Cell* cell) {
  // Nests once per cell at most: every call marks a new cell.
  if (cell->visited) return 0;
  // Marked before any recursion, so neurons that feed each other in a loop end here instead of
  // recursing forever.
  cell->visited = 1;
  // Elements attach to sticks only, so a parent of another kind is replaced in the cell itself,
  // and the build methods can read the parent's indices directly.
  if (cell->parent && cell->parent->kind != CELL_STICK) cell->parent = getStick(cell->parent);
  if (cell->parent) {
    int result = buildModelRec(cell->parent);
    if (result != 0) return result;
  }
  if (cell->kind == CELL_STICK) return buildStick(cell);
  if (cell->kind == CELL_NEURON) return buildNeuron(cell);
  return 0;
}

int f4_Model::buildStick(f4_Cell* cell) {
  const MultiRange& range = cell->genoRange;
  const ModifierProps& props = cell->props;
  SString partText;
  partText.sprintf("fr=%g,ing=%g,as=%g", props.friction, props.ingestion, props.assimilation);
  int first;
  if (!cell->parent) {
    first = build(F0_PART, partText, &range);
    if (first < 0) return BUILD_FIRST_PART;
    checkpoint();
  } else {
    // A child stick starts at its parent's far Part. If the first stick made Parts 0 and 1, its
    // child takes 1 as first, adds Part 2 and joins them with p1=1,p2=2; the mass of Part 1 grows
    // by 1.
    first = cell->parent->partIndex;
    if (first >= 0 && first < getPartCount()) getPart(first)->mass += 1.0;
  }
  int second = build(F0_PART, partText, &range);
  if (second < 0) return BUILD_SECOND_PART;
  // The far Part is what child sticks and neurons of this cell attach to.
  cell->partIndex = second;
  if (first < 0 || first >= getPartCount()) return BUILD_JOINT_FIRST_PART;
  if (second >= getPartCount()) return BUILD_JOINT_SECOND_PART;
  SString jointText;
  jointText.sprintf("p1=%d,p2=%d,dx=%g,dy=0,dz=0,rx=%g,ry=0,rz=%g,stam=%g", first, second, props.length,
                    cell->rotX, cell->rotZ, props.stamina);
  int joint = build(F0_JOINT, jointText, &range);
  if (joint < 0) return BUILD_JOINT;
  checkpoint();
  cell->jointIndex = joint;
  return 0;
}

int f4_Model::buildNeuron(f4_Cell* cell) {
  const MultiRange& range = cell->genoRange;
  const NeuroClass* cls = cell->neuroClass;
  if (!cls) return BUILD_NEURON;
  f4_Cell* stick = cell->parent;
  int partIndex = stick ? stick->partIndex : -1;
  int jointIndex = stick ? stick->jointIndex : -1;
  int location = cls->getPreferredLocation();
  bool partValid = partIndex >= 0 && partIndex < getPartCount();
  SString text;
  bool onJoint = false;
  // Tested before the general cases because "N" carries its own parameters and sits on a Part even
  // when its class prefers no location. With the default properties on Part 1 the text is
  // p=1,d="N:in=0.8,fo=0.04,si=2".
  if (named(cls, "N") && location <= LOCATION_PART) {
    if (!partValid) return BUILD_NEURON_PART;
    text.sprintf("p=%d,d=\"N:in=%g,fo=%g,si=%g\"", partIndex, cell->inertia, cell->force, cell->sigmoid);
  } else if (location == LOCATION_NONE) {
    text.sprintf("d=\"%s\"", cls->getName().c_str());
  } else if (location == LOCATION_PART) {
    if (!partValid) return BUILD_NEURON_PART;
    text.sprintf("p=%d,d=\"%s\"", partIndex, cls->getName().c_str());
  } else {
    onJoint = true;
    text.sprintf("j=%d,d=\"%s\"", jointIndex, cls->getName().c_str());
  }
  int index = build(F0_NEURO, text, &range);
  if (index < 0) return onJoint ? BUILD_JOINT_NEURON : BUILD_NEURON;
  checkpoint();
  // Set before buildInputs runs, so a neuron that loops back to this one finds a valid index.
  cell->neuronIndex = index;

  // The muscle is a separate Neuro on the stick's Joint, driven by the neuron just built;
  // muscleKind has no effect for other classes.
  if (named(cls, "N") && cell->muscleKind != 0) {
    SString muscle;
    if (cell->muscleKind == 1)
      muscle.sprintf("j=%d,d=\"@:p=%g\"", jointIndex, cell->props.muscle_strength);
    else
      muscle.sprintf("j=%d,d=\"|:p=%g,r=%g\"", jointIndex, cell->props.muscle_strength, cell->muscleRange);
    int muscleIndex = build(F0_NEURO, muscle, &range);
    if (muscleIndex < 0) return BUILD_JOINT_NEURON;
    SString feed;
    // The receiving neuron comes first: neuron 0 with muscle 1 gives "1,0".
    feed.sprintf("%d,%d", muscleIndex, index);
    if (build(F0_CONNECTION, feed, &range) < 0) return BUILD_MUSCLE_INPUT;
    checkpoint();
  }
  return buildInputs(cell);
}

int f4_Model::buildInputs(f4_Cell* cell) {
  const MultiRange& range = cell->genoRange;
  f4_Cell* stick = cell->parent;
  int partIndex = stick ? stick->partIndex : -1;
  int jointIndex = stick ? stick->jointIndex : -1;
  for (const f4_CellConn& in : cell->inputs) {
    int sourceIndex;
    if (in.source) {
      // A cell being built returns at once, so a neuron may feed itself.
      int result = buildModelRec(in.source);
      if (result != 0) return result;
      sourceIndex = in.source->neuronIndex;
    } else {
      const char* name = in.label.c_str();
      // An unknown class counts as having no location, so its line names neither Part nor Joint
      // unless the label is one of those tested by name below.
      const NeuroClass* cls = NeuroClassLibrary::current().findClass(in.label, false);
      int location = cls ? cls->getPreferredLocation() : LOCATION_NONE;
      SString text;
      if (in.label == "*" || in.label == "S" || in.label == "T" || (in.label != "G" && location == LOCATION_PART))
        text.sprintf("p=%d,d=\"%s\"", partIndex, name);
      else if (in.label == "G" || location != LOCATION_NONE)
        text.sprintf("j=%d,d=\"%s\"", jointIndex, name);
      else
        text.sprintf("d=\"%s\"", name);
      // Each sensor input gets a Neuro of its own, even when labels repeat.
      sourceIndex = build(F0_NEURO, text, &range);
      if (sourceIndex < 0) return BUILD_SENSOR;
      checkpoint();
    }
    // A source cell that never received a neuron index is left out without failing the build.
    if (sourceIndex < 0) continue;
    SString connection;
    connection.sprintf("%d,%d,%g", cell->neuronIndex, sourceIndex, in.weight);
    if (build(F0_CONNECTION, connection, &range) < 0) return BUILD_CONNECTION;
    checkpoint();
  }
  return 0;
}

void f4_Model::toF1Genotype(SString& out) {
  if (cells)
    cells->toF1Genotype(out);
  else
    out = "";
}
