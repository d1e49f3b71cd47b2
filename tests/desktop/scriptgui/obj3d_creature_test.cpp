// tests/desktop/scriptgui/obj3d_creature_test.cpp - Obj3D.newFromCreature: still images of creatures built from genotypes.
#include "desktop/scriptgui/obj3d.h"

#include "desktop/scene/creature_obj3d.h"
#include "foundation/param/param.h"
#include "script/value_hooks.h"
#include "sim/physics/mech_object.h"
#include "sim/population/live_group.h"
#include "tests/desktop/scene/creature_world.h"
#include "tests/desktop/scriptgui/obj3d_services_scope.h"
#include "tests/foundation/param/param_call.h"
#include <memory>
#include <vector>

namespace {

// Builds node images from genotype text and holds them against a real creature born from the same
// text. fromCreature() calls the class member the way the script machine does, and bodyOf() opens
// the resulting handle. The image needs Obj3D's services, so each test puts them in place for a
// scope before it calls. Once made, the image has no tie to the creature it came from: it can be
// drawn after that creature is gone, and scripts may free it as a whole but not alter its parts.
class Obj3DCreatures : public CreatureWorld {
 protected:
  // Runs once before the first test of the suite; the hooks are not tied to a single test.
  static void SetUpTestSuite() { installValueHooks(); }
  // As the machine calls: the result in the genotype's cell.
  static ExtValue fromCreature(const char* genotype) {
    return callInPlace(Obj3D::getStaticParam(), "newFromCreature", {ExtValue(genotype)});
  }
  static ExtValue member(const ExtValue& object, const char* id, std::vector<ExtValue> arguments = {}) {
    Param temp;
    return getOrCall(*object.asObject().getParamInterface(temp), id, std::move(arguments));
  }
  // Null both for a value that is no Obj3D handle and for a node of another class, so a test can
  // assert on one pointer.
  static CreatureObj3D* bodyOf(const ExtValue& value) {
    Obj3D* handle = Obj3D::fromValue(value);
    return handle ? dynamic_cast<CreatureObj3D*>(handle->target("test")) : nullptr;
  }
};

// The image is placed once, as the creature is born, and then left still: it outlives the creature.
TEST_F(Obj3DCreatures, AGenotypeGivesAStillBodyInItsInitialPose) {
  ServicesInScope services({nullptr, simulator.get(), &style});
  // The text lacks its "//0" line because born() takes it without one; fromCreature() gets it with
  // the line put in front. `sticks` is the number of joints.
  struct Case {
    const char* f0;
    int sticks;
  };
  const Case cases[] = {{"p:0,0,1\np:2,0,1\nj:0,1\n", 1}, {"p:1,2,3\np:1,2,4\np:3,2,3\nj:0,1\nj:0,2\n", 2},
                        {"m:Vstyle=food\np:\n", 0}};
  for (const Case& c : cases) {
    ExtValue image = fromCreature((std::string("//0\n") + c.f0).c_str());
    CreatureObj3D* body = bodyOf(image);
    ASSERT_NE(body, nullptr) << c.f0 << log.text();
    EXPECT_EQ(body->body, nullptr) << "detached, " << c.f0;
    Creature* twin = born(c.f0);
    EXPECT_EQ(simulator->getPopulations().getPopulation(0)->indexOfCreature(twin), 0)
        << "the image's creature joined no population, " << c.f0;
    MechObject* mech = twin->getBody();
    for (int i = 0; i < mech->getPartCount(); i++) {
      ASSERT_NE(body->getPartNode(i), nullptr) << c.f0;
      // The node's translation is compared with the twin's part. Both were built from the same
      // text, so equal places mean the image shows the pose at birth.
      const Vec3f at = body->getPartNode(i)->localMatrix().getTranslation();
      EXPECT_NEAR(at.x, mech->getPart(i)->pos.x, 1e-5) << c.f0 << " part " << i;
      EXPECT_NEAR(at.y, mech->getPart(i)->pos.y, 1e-5) << c.f0 << " part " << i;
      EXPECT_NEAR(at.z, mech->getPart(i)->pos.z, 1e-5) << c.f0 << " part " << i;
    }
    for (int i = 0; i < c.sticks; i++) EXPECT_NE(body->getJointNode(i), nullptr) << c.f0;
    // Drawn frames later: ASan reports any read of the freed creature.
    for (int i = 0; i < body->childCount(); i++) body->getChild(i)->prepare();
    EXPECT_TRUE(body->prepare());
    LiveGroup& population = *simulator->getPopulations().getPopulation(0);
    // The twin must go before the next pass, which again expects its own twin at index 0.
    population.deleteCreature(population.indexOfCreature(twin));
  }
}

// The image's lists point at the nodes it built: scripts may delete the image, not change its parts.
TEST_F(Obj3DCreatures, TheImagesPartsAreItsOwn) {
  ServicesInScope services({nullptr, simulator.get(), &style});
  ExtValue image = fromCreature("//0\np:0,0,1\np:2,0,1\nj:0,1\n");
  CreatureObj3D* body = bodyOf(image);
  ASSERT_NE(body, nullptr) << log.text();
  const int parts = body->childCount();
  ASSERT_GT(parts, 0);
  INode3D* first = body->getChild(0);
  ExtValue part = member(image, "get", {ExtValue(0)});
  ExtValue other = call(Obj3D::getStaticParam(), "newEmpty");
  // Covers each way to change the parts: freeing or detaching one, emptying the image, adding to
  // it, and moving a part under a foreign node by adding it there.
  const struct {
    ExtValue object;
    const char* id;
    std::vector<ExtValue> arguments;
  } cases[] = {{part, "delete", {}}, {part, "removeFromParent", {}}, {image, "deleteChildren", {}},
               {image, "add", {other}}, {other, "add", {part}}};
  for (const auto& c : cases) {
    LogCapture errors;
    member(c.object, c.id, c.arguments);
    EXPECT_TRUE(errors.has("Obj3D", c.id, LOG_ERROR)) << c.id;
    EXPECT_EQ(body->childCount(), parts) << c.id;
    // An equal count alone could hide a part being swapped or moved, so the first part's parent is
    // checked too.
    EXPECT_EQ(first->getParent(), body) << c.id;
  }
  // Expires when the node is destroyed, which the bare `body` pointer can't tell.
  std::weak_ptr<const void> life = body->lifetime();
  LogCapture errors;
  // Deleting the whole image is allowed even though `part` and the table above still hold handles
  // into it.
  member(image, "delete");
  EXPECT_TRUE(life.expired());
  EXPECT_TRUE(errors.entries().empty()) << errors.text();
}

TEST_F(Obj3DCreatures, NoBodyWithoutAValidGenotypeOrTheProgramsServices) {
  {
    ServicesInScope services({nullptr, simulator.get(), &style});
    for (const char* genotype : {"//0\np:\nj:0,5\n", "//0\nx:nonsense\n", ""}) {
      LogCapture quiet;
      EXPECT_TRUE(fromCreature(genotype).isNull()) << genotype;
    }
  }
  // No services, then no style, then no simulator. The font is null in the tests above that
  // succeed, so its absence is no reason to refuse.
  const Obj3DServices missing[] = {{}, {nullptr, simulator.get(), nullptr}, {nullptr, nullptr, &style}};
  for (const Obj3DServices& given : missing) {
    ServicesInScope services(given);
    LogCapture errors;
    EXPECT_TRUE(fromCreature("//0\np:\n").isNull());
    // A missing service is logged as an error of newFromCreature itself, with null as the result,
    // just as for a bad genotype.
    EXPECT_TRUE(errors.has("Obj3D", "newFromCreature", LOG_ERROR));
  }
}

}  // namespace
