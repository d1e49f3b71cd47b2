// model/model_object.cpp - ModelObject, the script class Model: its table and the Model objects scripts hold.
#include "model/model_object.h"

#include "model/model_element_ref.h"

#include "foundation/value/ext_value.h"
#include "foundation/log/log.h"
#include "foundation/param/param.h"
#include "foundation/value/script_handle.h"
#include "model/geno.h"
#include "model/geno_object.h"
#include "model/joint_object.h"
#include "model/model.h"
#include "model/neuro_def_object.h"
#include "model/part_object.h"
#include "model/solid_model_holder.h"
#include "script/classes/vector_object.h"

namespace {

// Counted and plain references both point at the Model's DestrBase.
Model* self(void* object) { return static_cast<Model*>(static_cast<DestrBase*>(object)); }

// The result may share the cell of the last argument, so procedures write it
// only after reading their arguments.

void returnNewModel(const Geno& genotype, bool useCheckpoints, ExtValue* result) {
  // The Model is complete before result is written, which matters when result shares a cell with
  // the argument. Nothing here tests whether the genotype was valid, so a script gets a Model
  // object in either case and not null.
  Model* model = new Model(genotype, Model::SHAPETYPE_UNKNOWN, false, useCheckpoints);
  result->setObject(ModelObject::makeObject(model));
}

void get_startenergy(void* object, ExtValue* result) { result->setDouble(self(object)->startenergy); }

int set_startenergy(void* object, const ExtValue* value) {
  // The value is stored without a comparison or a range test, so assigning the same number again
  // also reports PSET_CHANGED.
  self(object)->startenergy = value->getDouble();
  return PSET_CHANGED;
}

void get_vis_style(void* object, ExtValue* result) { result->setString(self(object)->vis_style); }

int set_vis_style(void* object, const ExtValue* value) {
  self(object)->vis_style = value->getString();
  return PSET_CHANGED;
}

// Scripts get a Geno of their own, so changing it leaves the Model as it was. The source genotype
// is preferred; the Model's own getGeno() is used only when the source is not valid while the
// Model is, as for a Model that was not built from a usable genotype.
void get_geno(void* object, ExtValue* result) {
  Model* model = self(object);
  Geno* copy = new Geno(model->getSourceGeno());
  if (!copy->isValid() && model->isValid()) {
    *copy = model->getGeno();
  }
  result->setObject(GenoObject::makeObject(copy));
}

void p_newFromString(ExtValue* a, ExtValue* result) {
  Geno genotype(a[0].getString());
  returnNewModel(genotype, false, result);
}

// A value that is not a Geno yields null. Otherwise the Model is built from a local copy, and
// result is written last because it may be the very cell that holds the argument.
void p_newFromGeno(ExtValue* a, ExtValue* result) {
  Geno* genotype = GenoObject::fromObject(a[0], true);
  if (!genotype) {
    result->setNull();
    return;
  }
  Geno copy(*genotype);
  returnNewModel(copy, false, result);
}

// Accepts either form of genotype: the string type is tested first, then a Geno object, and
// anything else is logged and gives null. The only difference from the two procedures above is the
// true passed to returnNewModel, which turns the checkpoints on.
void p_newWithCheckpoints(ExtValue* a, ExtValue* result) {
  if (a[0].getType() == TypeString) {
    Geno genotype(a[0].getString());
    returnNewModel(genotype, true, result);
    return;
  }
  // The false asks for no warning here, since the error below already reports the mismatch and
  // names both accepted types.
  if (Geno* genotype = GenoObject::fromObject(a[0], false)) {
    Geno copy(*genotype);
    returnNewModel(copy, true, result);
    return;
  }
  // The message reads a[0], so it has to come before result is set to null: both may be the same
  // cell.
  logPrintf("Model", "newWithCheckpoints", LOG_ERROR, "Geno or string expected, %s found",
            a[0].typeDescription().c_str());
  result->setNull();
}

void get_numparts(void* object, ExtValue* result) { result->setInt(self(object)->getPartCount()); }
void get_numjoints(void* object, ExtValue* result) { result->setInt(self(object)->getJointCount()); }
void get_numneurons(void* object, ExtValue* result) { result->setInt(self(object)->getNeuroCount()); }
void get_numconnections(void* object, ExtValue* result) { result->setInt(self(object)->getConnectionCount()); }
void get_numcheckpoints(void* object, ExtValue* result) { result->setInt(self(object)->getCheckpointCount()); }

// Index a[0] when it lies in 0..count-1, else -1.
int indexArgument(const ExtValue* a, int count) {
  // With a count of 3, index 2 is returned as it is, while 3 and -1 both give -1. With a count of
  // 0 every index gives -1, so the callers need no separate test for an empty Model.
  int i = a[0].getInt();
  return (i >= 0 && i < count) ? i : -1;
}

// An index out of range gives null without a message. The argument is read into i before result is
// written, and the other element getters below keep the same order.
void p_getPart(void* object, ExtValue* a, ExtValue* result) {
  Model* model = self(object);
  int i = indexArgument(a, model->getPartCount());
  if (i >= 0)
    result->setObject(PartObject::wrap(model->getPart(i)));
  else
    result->setNull();
}

void p_getJoint(void* object, ExtValue* a, ExtValue* result) {
  Model* model = self(object);
  int i = indexArgument(a, model->getJointCount());
  if (i >= 0)
    result->setObject(JointObject::wrap(model->getJoint(i)));
  else
    result->setNull();
}

void p_getNeuroDef(void* object, ExtValue* a, ExtValue* result) {
  Model* model = self(object);
  int i = indexArgument(a, model->getNeuroCount());
  if (i >= 0)
    result->setObject(NeuroDefObject::wrap(model->getNeuro(i)));
  else
    result->setNull();
}

// A checkpoint is itself a Model, so the reference carries the class description of Model, but it
// also names the parent model, whose lifetime it depends on. ModelObject::fromObject undoes this
// wrapping when a script passes the checkpoint on.
void p_getCheckpoint(void* object, ExtValue* a, ExtValue* result) {
  Model* model = self(object);
  int i = indexArgument(a, model->getCheckpointCount());
  if (i >= 0)
    result->setObject(
        ModelElementRef::refer(static_cast<DestrBase*>(model->getCheckpoint(i)), model->getCheckpoint(i)->scriptAnchor,
                               ModelObject::getStaticParam(), model));
  else
    result->setNull();
}

// These three getters ask for the whole bounding box and keep one coordinate; bboxSize gives all
// three for a single call.
void get_size_x(void* object, ExtValue* result) { result->setDouble(self(object)->getBoundingBoxSize().x); }
void get_size_y(void* object, ExtValue* result) { result->setDouble(self(object)->getBoundingBoxSize().y); }
void get_size_z(void* object, ExtValue* result) { result->setDouble(self(object)->getBoundingBoxSize().z); }

// A three-element Vector (x, y, z) stands for the XYZ class until that exists.
void get_bboxSize(void* object, ExtValue* result) {
  result->setObject(VectorObject::makeDynamicObject(new VectorObject(self(object)->getBoundingBoxSize())));
}

void get_shape_type(void* object, ExtValue* result) { result->setInt(self(object)->getShapeType()); }

// Conversion is offered only for ball-and-stick Models; any other shape type reads as null. The
// result is not kept here, so each read converts again, and a script that needs the solid form
// repeatedly should hold it in a variable.
void get_solid_model(void* object, ExtValue* result) {
  Model* model = self(object);
  if (model->getShapeType() != Model::SHAPETYPE_BALL_AND_STICK) {
    result->setNull();
    return;
  }
  result->setObject(ModelObject::makeObject(SolidModelHolder::newSolidCopy(*model)));
}

// Only size_x carries this text; the entries for size_y and size_z refer the reader to it.
const char kSizeHelp[] =
    "(size_x,size_y,size_z) are dimensions of the axis-aligned bounding box of the creature, including imaginary "
    "Part sizes (Part.s, usually 1.0). A creature consisting of a single default part has the size of (2.0,2.0,2.0) "
    "- twice the Part.s value (like a sphere diameter is twice its radius).\nSee also: Creature.moveAbs";

const char kCheckpointsHelp[] =
    "Creates the Model with the Checkpoints option enabled. Converters that support checkpoints provide a sequence "
    "of Models that reflects the developmental stages of the creature; these are useful for debugging and for "
    "showing how the creature grows. Read them with getCheckpoint(i) for i from 0 to numcheckpoints-1. Models made "
    "without the option, or by converters without checkpoint support, have numcheckpoints=0.";

const char kGetCheckpointHelp[] =
    "Checkpoint Model objects are valid only as long as their parent Model object exists.\n"
    "Wrong - the temporary parent Model is gone before the checkpoint is used:\n"
    "  var c = Model.newWithCheckpoints(\"XXX\").getCheckpoint(0);\n"
    "Right - the parent Model is held in a variable first:\n"
    "  var m = Model.newWithCheckpoints(\"XXX\");\n"
    "  var c = m.getCheckpoint(0);";

// The first row announces one group and 21 fields, so adding or removing an entry means changing
// that number. The three newFrom... and newWithCheckpoints entries lack PARAM_INSTANCEMEMBER, in
// line with their procedures, which take no object pointer. The labels of shape_type go by
// position, 0 being Ball-and-stick, and have to follow the values getShapeType returns.
constexpr ParamEntry modelTable[] = {
    {"Model", 1, 21, "Model", nullptr, 0, nullptr, nullptr, nullptr},
    {"se", 0, PARAM_INSTANCEMEMBER, "startenergy", "f", 0, get_startenergy, set_startenergy, nullptr},
    {"Vstyle", 0, PARAM_INSTANCEMEMBER, "vis_style", "s", 0, get_vis_style, set_vis_style, nullptr},
    {"geno", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "Geno", "oGeno", 0, get_geno, nullptr, nullptr},
    {"newFromString", 0, 0, "Create a new object", "p oModel(s genotype)", 0, p_newFromString, nullptr, nullptr},
    {"newFromGeno", 0, 0, "Create a new object", "p oModel(oGeno)", 0, p_newFromGeno, nullptr, nullptr},
    {"newWithCheckpoints", 0, 0, "Create a new object", "p oModel(x Geno object or string genotype)", 0,
     p_newWithCheckpoints, nullptr, kCheckpointsHelp},
    {"numparts", 0, PARAM_READONLY | PARAM_NOTSAVED | PARAM_INSTANCEMEMBER, "Number of parts", "d", 0, get_numparts,
     nullptr, nullptr},
    {"numjoints", 0, PARAM_READONLY | PARAM_NOTSAVED | PARAM_INSTANCEMEMBER, "Number of joints", "d", 0, get_numjoints,
     nullptr, nullptr},
    {"numneurons", 0, PARAM_READONLY | PARAM_NOTSAVED | PARAM_INSTANCEMEMBER, "Number of neurons", "d", 0,
     get_numneurons, nullptr, nullptr},
    {"numconnections", 0, PARAM_READONLY | PARAM_NOTSAVED | PARAM_INSTANCEMEMBER, "Number of neuron connections", "d",
     0, get_numconnections, nullptr, nullptr},
    {"getPart", 0, PARAM_READONLY | PARAM_UNLISTED | PARAM_INSTANCEMEMBER, "getPart (static model information)",
     "p oPart(d index)", 0, p_getPart, nullptr, nullptr},
    {"getJoint", 0, PARAM_READONLY | PARAM_UNLISTED | PARAM_INSTANCEMEMBER, "getJoint (static model information)",
     "p oJoint(d index)", 0, p_getJoint, nullptr, nullptr},
    {"getNeuroDef", 0, PARAM_READONLY | PARAM_UNLISTED | PARAM_INSTANCEMEMBER, "getNeuroDef", "p oNeuroDef(d index)", 0,
     p_getNeuroDef, nullptr, nullptr},
    {"size_x", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER | PARAM_DEPRECATED, "Bounding box x size", "f", 0, get_size_x,
     nullptr, kSizeHelp},
    {"size_y", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER | PARAM_DEPRECATED, "Bounding box y size", "f", 0, get_size_y,
     nullptr, "See Model.size_x"},
    {"size_z", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER | PARAM_DEPRECATED, "Bounding box z size", "f", 0, get_size_z,
     nullptr, "See Model.size_x"},
    {"bboxSize", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "Bounding box size", "oXYZ", 0, get_bboxSize, nullptr,
     nullptr},
    {"numcheckpoints", 0, PARAM_READONLY | PARAM_NOTSAVED | PARAM_INSTANCEMEMBER, "Number of checkpoints", "d", 0,
     get_numcheckpoints, nullptr, nullptr},
    {"getCheckpoint", 0, PARAM_READONLY | PARAM_UNLISTED | PARAM_INSTANCEMEMBER, "getCheckpoint", "p oModel(d index)",
     0, p_getCheckpoint, nullptr, kGetCheckpointHelp},
    {"shape_type", 0, PARAM_READONLY | PARAM_NOTSAVED | PARAM_INSTANCEMEMBER, "Shape type",
     "d 0 3 ~Ball-and-stick~Solids~Unknown~Illegal", 0, get_shape_type, nullptr, nullptr},
    {"solid_model", 0, PARAM_READONLY | PARAM_NOTSAVED | PARAM_INSTANCEMEMBER, "Solid shapes model", "oModel", 0,
     get_solid_model, nullptr,
     "Conversion of this Model to solid shapes. Note! Only available when this Model has shape_type==0 "
     "(Ball-and-stick)."},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// Stops the build when the announced number of fields and the rows of the table disagree.
static_assert(paramFieldCountMatches(modelTable));

}  // namespace

// The local static is built on the first call, so code that runs during static initialisation
// elsewhere can use it too. There is one Param for the class, and its address stays usable after
// the call, which makeObject needs because it passes the pointer on.
Param& ModelObject::getStaticParam() {
  static Param param(modelTable);
  return param;
}

ParamInterface& ModelObject::getStaticParamInterface() { return getStaticParam(); }

// The cast to DestrBase is needed because self() turns the untyped pointer back through DestrBase.
// A plain Model pointer could hold a different address if DestrBase is not the first base.
ExtObject ModelObject::wrapModel(Model* model) {
  return model->scriptAnchor.get(static_cast<DestrBase*>(model), getStaticParam());
}

ExtObject ModelObject::makeObject(Model* model) { return ExtObject::refCounted(model, &getStaticParam()); }

Model* ModelObject::fromObject(const ExtValue& value, bool warn) {
  // The target is null when value does not hold a Model, and the null then passes through the
  // rest: the dynamic_cast is skipped, and self() of a null pointer is again null.
  void* target = ScriptHandle::targetOfShared(value, "Model", warn);
  // A checkpoint is referred to through the reference that keeps its Model alive.
  if (const ModelElementRef* ref = target ? dynamic_cast<const ModelElementRef*>(static_cast<DestrBase*>(target)) : nullptr)
    return self(ref->getElement());
  // Reached for a Model referred to directly, and for null.
  return self(target);
}
