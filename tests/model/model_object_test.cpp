// tests/model/model_object_test.cpp - tests of ModelObject, the script class Model: a body-and-brain Model seen by scripts.
#include "foundation/value/script_handle.h"
#include "model/model_object.h"

#include "foundation/log/log.h"
#include "foundation/param/param.h"
#include "model/geno.h"
#include "model/geno_object.h"
#include "model/model.h"
#include "model/part_object.h"
#include "script/classes/vector_object.h"
#include "tests/foundation/param/param_call.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>

namespace {

// Drives the script class Model from outside: newModel runs a procedure of the static class
// description on a text or a Geno, and ModelHandle then reads properties and calls members of the
// returned reference by name. ModelObject::fromObject leads from a script value back to the native
// Model, so the tests can compare both views. Reference counts run through it all: a Model made by
// a procedure lives while a script value holds it or one of its elements, whereas a Model owned
// natively is not counted and its handles turn null once it is destroyed.
const char kTwoParts[] = "//0\np:\np:1\nj:0,1\n";
const char kSolid[] = "//0s\np:sh=1\n";

// Members of a Model reference, called through the class description.
struct ModelHandle {
  // Keeps its own copy of the object reference, which counts as one more holder: a Model held by a
  // single value goes from a count of 1 to 2 when a handle is built on it.
  explicit ModelHandle(const ExtValue& value) : object(value.getObject()) {}
  ExtValue get(const char* id) {
    ExtValue out;
    // The interface is asked for anew on each access, with temp lent as room for it; that is why
    // temp is a member and not a passing temporary.
    ParamInterface* pi = object.getParamInterface(temp);
    pi->get(pi->findId(id), out);
    return out;
  }
  ExtValue call(const char* id, std::initializer_list<ExtValue> arguments) {
    // The leading :: is needed: inside this struct the plain name finds the two-argument member,
    // which hides the free function, and the line would not compile.
    return ::call(*object.getParamInterface(temp), id, arguments);
  }
  ExtObject object;
  Param temp;
};

// Needs no Model instance, since the procedure belongs to the class description. An argument the
// procedure refuses comes back as a null value, not as an object.
ExtValue newModel(const char* procedure, const ExtValue& argument) {
  return call(ModelObject::getStaticParam(), procedure, {argument});
}

}  // namespace

TEST(ModelObject, Table) {
  Param& p = ModelObject::getStaticParam();
  EXPECT_STREQ(p.getName(), "Model");
  ASSERT_EQ(p.getPropCount(), 21);
  EXPECT_STREQ(p.getId(0), "se");
  EXPECT_STREQ(p.getId(20), "solid_model");
  EXPECT_EQ(p.getFlags(p.findId("size_x")), 0x2101);
  EXPECT_EQ(&ModelObject::getStaticParamInterface(), &p);
}

TEST(ModelObject, NewModelsAreCounted) {
  ExtValue m = newModel("newFromString", ExtValue(SString(kTwoParts)));
  ASSERT_EQ(m.getType(), TypeObject);
  EXPECT_EQ(m.getObject().getFlags(), ExtObject::FlagRefCounted | ExtObject::FlagBoundObject);
  Model* model = ModelObject::fromObject(m);
  ASSERT_NE(model, nullptr);
  // m is the sole holder here: fromObject gave a bare pointer and did not count it. The handle
  // built next raises the count to 2.
  EXPECT_EQ(model->getRefCount(), 1);
  ModelHandle h(m);
  EXPECT_EQ(model->getRefCount(), 2);
  EXPECT_EQ(h.get("numparts").getInt(), 2);
  EXPECT_EQ(h.get("numjoints").getInt(), 1);
  EXPECT_EQ(h.get("numneurons").getInt(), 0);
  EXPECT_EQ(h.get("shape_type").getInt(), 0);
  // The Parts stand at x = 0 and x = 1, and the box fits each reaching 1 to either side: from -1
  // to 2 makes 3 along x, while y keeps 2.
  EXPECT_DOUBLE_EQ(h.get("size_x").getDouble(), 3.0);
  EXPECT_DOUBLE_EQ(h.get("size_y").getDouble(), 2.0);
  ExtValue boxValue = h.get("bboxSize");
  VectorObject* box = VectorObject::fromObject(boxValue.getObject());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->size(), 3);
  EXPECT_DOUBLE_EQ(box->get(ExtValue(0)).getDouble(), 3.0);
}

TEST(ModelObject, Elements) {
  ModelHandle h(newModel("newFromString", ExtValue(SString("//0\np:\np:1,m=2\nj:0,1\nn:p=1\nn:j=0,d=|\nc:1,0,2.5\n"))));
  ExtValue part = h.call("getPart", {ExtValue(1)});
  ASSERT_EQ(part.getType(), TypeObject);
  // Counted: the reference keeps the script-owned Model alive.
  EXPECT_EQ(part.getObject().getFlags(), ExtObject::FlagRefCounted);
  EXPECT_STREQ(part.getObject().getClassName(), "Part");
  Param temp;
  ParamInterface* pp = part.getObject().getParamInterface(temp);
  EXPECT_DOUBLE_EQ(pp->getDoubleById("x"), 1.0);
  pp->setDoubleById("x", 0.5);  // writes the Part itself
  Model* model = ModelObject::fromObject(ExtValue(h.object));
  EXPECT_DOUBLE_EQ(model->getPart(1)->p.x, 0.5);

  ExtValue joint = h.call("getJoint", {ExtValue(0)});
  EXPECT_STREQ(joint.getObject().getClassName(), "Joint");
  // temp is lent a second time here, now for the Joint, so pp, which was obtained with the same
  // temp, is not used from this point on.
  EXPECT_EQ(joint.getObject().getParamInterface(temp)->getIntById("p2"), 1);
  ExtValue neuro = h.call("getNeuroDef", {ExtValue(1)});
  EXPECT_STREQ(neuro.getObject().getClassName(), "NeuroDef");
  EXPECT_EQ(h.get("numconnections").getInt(), 1);

  // Tries an index below the range and one above it. For getCheckpoint both miss in any case,
  // because this genotype stages no checkpoints.
  for (const char* getter : {"getPart", "getJoint", "getNeuroDef", "getCheckpoint"})
    for (int index : {-1, 5}) EXPECT_EQ(h.call(getter, {ExtValue(index)}).getType(), TypeNull) << getter << index;
  // The boundary: with one Joint, index 1 equals the count and is the first index out of range.
  EXPECT_EQ(h.call("getJoint", {ExtValue(1)}).getType(), TypeNull);
}

TEST(ModelObject, SolidModel) {
  ModelHandle sticks(newModel("newFromString", ExtValue(SString(kTwoParts))));
  ExtValue solid = sticks.get("solid_model");
  ASSERT_EQ(solid.getType(), TypeObject);
  ModelHandle s(solid);
  EXPECT_EQ(s.get("shape_type").getInt(), 1);
  // The single Joint between the two Parts becomes a single solid Part, so the count drops from 2
  // to 1.
  EXPECT_EQ(s.get("numparts").getInt(), 1);
  EXPECT_EQ(ModelObject::fromObject(solid)->getPart(0)->shape, Part::SHAPE_CYLINDER);
  // A Model that is solid already has no further solid form: the property gives an empty object,
  // not the Model itself.
  EXPECT_TRUE(s.get("solid_model").getObject().isEmpty());
  ModelHandle solids(newModel("newFromString", ExtValue(SString(kSolid))));
  EXPECT_EQ(solids.get("shape_type").getInt(), 1);
  EXPECT_TRUE(solids.get("solid_model").getObject().isEmpty());
}

TEST(ModelObject, NewFromGenoAndWithCheckpoints) {
  // The same geno value goes to two procedures below, so neither may use it up or alter it.
  ExtValue geno(GenoObject::makeObject(new Geno(SString(kTwoParts))));
  ModelHandle fromGeno(newModel("newFromGeno", geno));
  EXPECT_EQ(fromGeno.get("numparts").getInt(), 2);
  ModelHandle withCheckpoints(newModel("newWithCheckpoints", geno));
  EXPECT_EQ(withCheckpoints.get("numparts").getInt(), 2);
  EXPECT_TRUE(ModelObject::fromObject(ExtValue(withCheckpoints.object))->usesCheckpoints());
  ModelHandle fromText(newModel("newWithCheckpoints", ExtValue(SString(kTwoParts))));
  EXPECT_EQ(fromText.get("numparts").getInt(), 2);
  // Asking for checkpoints does not create them: the text has no checkpoint lines, so the list
  // stays empty.
  EXPECT_EQ(fromText.get("numcheckpoints").getInt(), 0);
  EXPECT_EQ(fromText.call("getCheckpoint", {ExtValue(0)}).getType(), TypeNull);

  LogCapture log;
  EXPECT_EQ(newModel("newWithCheckpoints", ExtValue(3)).getType(), TypeNull);
  EXPECT_TRUE(log.has("Model", "newWithCheckpoints", LOG_ERROR, "Geno or string expected, int '3' found"));
  // Unlike newWithCheckpoints, newFromGeno takes no text: a string gives null even though it holds
  // f0.
  EXPECT_EQ(newModel("newFromGeno", ExtValue(SString("p:"))).getType(), TypeNull);
}

TEST(ModelObject, GenoOfTheModel) {
  LogCapture log;
  // Without validators the source cannot be judged valid: a valid Model gives its own f0.
  ModelHandle h(newModel("newFromString", ExtValue(SString("//0\np:\np:1\nj:0,1,stam=0.25\n"))));
  ExtValue genoValue = h.get("geno");
  Geno* g = GenoObject::fromObject(genoValue);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->getFormat(), "0");
  // The source writes "j:0,1" without a space, while the Model's own writer puts one after the
  // comma, so the two texts can be told apart.
  EXPECT_EQ(g->getRawGenotype(), ModelObject::fromObject(ExtValue(h.object))->getGeno().getRawGenotype());
  // An invalid Model gives its source.
  ModelHandle bad(newModel("newFromString", ExtValue(SString("//0\np:\np:5\nj:0,1\n"))));
  ExtValue badGeno = bad.get("geno");
  // The text comes back as it was typed, "p:5" and not "p:5.0", and without the "//0" line, which
  // is the format and not part of the raw genotype.
  EXPECT_EQ(GenoObject::fromObject(badGeno)->getRawGenotype(), "p:\np:5\nj:0,1\n");
}

TEST(ModelObject, WrappedModelsAreNotCounted) {
  // Declared outside the block so that it outlives the Model it refers to.
  ExtValue kept;
  {
    Model model;
    ExtObject plain = ModelObject::wrapModel(&model);
    EXPECT_EQ(ModelObject::fromObject(ExtValue(plain)), &model);
    // A wrapped Model stays at 0 although plain refers to it: its lifetime belongs to the
    // enclosing block, and no script value may prolong it.
    EXPECT_EQ(model.getRefCount(), 0);
    kept = ExtValue(plain);
  }
  {
    LogCapture log;
    EXPECT_EQ(ModelObject::fromObject(kept), nullptr);
    EXPECT_TRUE(log.has("Model", "fromObject", LOG_ERROR, "object was deleted")) << log.text();
  }
  LogCapture log;
  EXPECT_EQ(ModelObject::fromObject(ExtValue(3), true), nullptr);
  EXPECT_FALSE(log.entries().empty());
}

TEST(ModelObject, ElementsKeepAScriptOwnedModelAlive) {
  // The Model is released while its Part, NeuroDef and checkpoint are still
  // referenced; reading them must not touch freed memory.
  ExtValue part, neuro, checkpoint;
  {
    ExtValue m = newModel("newFromString", ExtValue(SString("//0\np:\np:1.5\nj:0,1\nn:p=1\n")));
    ModelHandle h(m);
    part = h.call("getPart", {ExtValue(1)});
    neuro = h.call("getNeuroDef", {ExtValue(0)});
    ExtValue staged =
        newModel("newWithCheckpoints", ExtValue(SString("//0\np:\np:1\nj:0,1\ncheckpoint:\np:\ncheckpoint:\np:\np:1\nj:0,1\n")));
    // The handle is a temporary that dies with this statement, and staged goes at the end of the
    // block, so from then on the checkpoint value has to keep its Model alive by itself.
    checkpoint = ModelHandle(staged).call("getCheckpoint", {ExtValue(0)});
  }
  ModelHandle p(part);
  EXPECT_DOUBLE_EQ(p.get("x").getDouble(), 1.5);
  EXPECT_EQ(ModelHandle(neuro).get("p").getInt(), 1);
  // A checkpoint is itself a Model, so fromObject accepts its value like that of any other.
  Model* staged = ModelObject::fromObject(checkpoint);
  ASSERT_NE(staged, nullptr);
  EXPECT_EQ(ModelHandle(checkpoint).get("numparts").getInt(), staged->getPartCount());

  // An element of a Model owned natively is its anchor's handle: the same on
  // every call, counting nothing, null once the Model is gone.
  ExtValue element;
  {
    Model native(Geno(SString(kTwoParts)), Model::SHAPETYPE_UNKNOWN, false, false, false);
    element = ExtValue(PartObject::wrap(native.getPart(0)));
    EXPECT_EQ(ScriptHandle::targetOfShared(element, "Part", false), native.getPart(0));
    EXPECT_EQ(element.getObject(), PartObject::wrap(native.getPart(0)));
    EXPECT_EQ(native.getRefCount(), 0);
  }
  LogCapture log;
  // Reading a property through the dead handle gives null and logs an error under the class and
  // property name, instead of reaching into the destroyed Part.
  EXPECT_EQ(ModelHandle(element).get("x").getType(), TypeNull);
  EXPECT_TRUE(log.has("Part", "x", LOG_ERROR, "object was deleted")) << log.text();
}
