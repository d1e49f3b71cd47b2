// tests/neuro/neuro_factory_test.cpp - tests of NeuroFactory, the prototype implementation of each neuron class.
#include "neuro/neuro_factory.h"

#include "model/model.h"
#include "model/neuro_class_lib_object.h"
#include "model/neuro_class_library.h"
#include "neuro/neuro_impl.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

// Counts its deletions.
class Counted : public NeuroImpl {
 public:
  // The counter belongs to the test, not to this object: prototype and clones share one pointer,
  // so the test sees the deletions of them all added up.
  explicit Counted(int* deleted) : deleted(deleted) {}
  ~Counted() override { ++*deleted; }
  NeuroImpl* makeNew() override { return new Counted(deleted); }
  int* deleted;
};

// A private library, so that removing classes does not touch the process-wide one.
struct FactoryFixture : ::testing::Test {
  NeuroClassLibrary library;
  // Declared after library because it is built from its address. Members are destroyed in reverse
  // order, so the library outlives the factory.
  NeuroFactory factory{&library};
  // With false the lookup also finds classes that were made inactive, which the tests below rely
  // on. A class that was taken out of the library gives nullptr.
  NeuroClass* cls(const char* name) { return library.findClass(SString(name), false); }
};

TEST_F(FactoryFixture, SetImplementationTracksCountAndOwnership) {
  // The last argument of setImplementation decides who gets rid of a replaced prototype: with
  // false it is returned to the caller, with true the factory deletes it and returns nullptr. The
  // checks run through a first registration, a replacement, a repeat and a removal.
  int deleted = 0;
  NeuroClass* n = cls("N");
  auto* a = new Counted(&deleted);
  auto* b = new Counted(&deleted);
  EXPECT_EQ(factory.setImplementation(n, a, false), nullptr);
  EXPECT_EQ(n->getImplementationCount(), 1);
  EXPECT_EQ(factory.getImplementation(n), a);
  // Replacing a by b is not a second implementation, so the class's count stays at 1.
  EXPECT_EQ(factory.setImplementation(n, b, false), a) << "kept: handed back";
  EXPECT_EQ(n->getImplementationCount(), 1);
  // The caller owns a again since it was handed back, so this deletion is the test's own and
  // brings the counter to 1.
  delete a;
  // Here old and new are the same object. Deleting the "replaced" one would leave the factory with
  // a dangling pointer, so deleted must still be 1 afterwards.
  EXPECT_EQ(factory.setImplementation(n, b, true), nullptr) << "the same prototype again";
  EXPECT_EQ(deleted, 1);
  // A null prototype unregisters the class. With true the factory deletes b, which takes the
  // counter to 2 and the count back to 0.
  EXPECT_EQ(factory.setImplementation(n, nullptr, true), nullptr);
  EXPECT_EQ(deleted, 2);
  EXPECT_EQ(n->getImplementationCount(), 0);
  EXPECT_EQ(factory.getImplementation(n), nullptr);
  // A null class is accepted by both calls and simply yields nullptr.
  EXPECT_EQ(factory.getImplementation(nullptr), nullptr);
  EXPECT_EQ(factory.setImplementation((NeuroClass*)nullptr, nullptr, true), nullptr);
}

TEST_F(FactoryFixture, RegisteringUnderAnUnknownOrInactiveNameHandsThePrototypeBack) {
  int deleted = 0;
  // Lives on the stack, so the factory must not keep or delete it. Each refused registration
  // returns the same pointer, which tells the caller that ownership did not pass.
  Counted proto(&deleted);
  EXPECT_EQ(factory.setImplementation(SString("NoSuchClass"), &proto), &proto);
  cls("D")->setActive(false);
  EXPECT_EQ(factory.setImplementation(SString("D"), &proto), &proto);
  // The class itself can still be looked up while inactive, and the refused registration has not
  // raised its count.
  EXPECT_EQ(cls("D")->getImplementationCount(), 0);
  EXPECT_EQ(deleted, 0);
}

TEST_F(FactoryFixture, CreateNeuroImplClonesForActiveSupportedClasses) {
  int deleted = 0;
  factory.setImplementation(cls("G"), new Counted(&deleted));
  factory.setImplementation(cls("N"), new Counted(&deleted));
  LogCapture log;
  NeuroImpl* impl = factory.createNeuroImpl(cls("N"), Model::SHAPETYPE_BALL_AND_STICK);
  ASSERT_NE(impl, nullptr);
  // The neuron is a fresh object from makeNew, not the prototype, so the caller may delete it
  // without harming later creations.
  EXPECT_NE(impl, factory.getImplementation(cls("N")));
  EXPECT_EQ(impl->neuroClass, cls("N"));
  delete impl;
  // A null class and a class without a prototype are both refused quietly; the network reports the
  // missing implementation itself.
  EXPECT_EQ(factory.createNeuroImpl(nullptr, 0), nullptr);
  EXPECT_EQ(factory.createNeuroImpl(cls("D"), 0), nullptr) << "no prototype";
  EXPECT_EQ(log.entries().size(), 0u) << log.text();

  cls("N")->setActive(false);
  EXPECT_EQ(factory.createNeuroImpl(cls("N"), 0), nullptr);
  EXPECT_EQ(log.entries().size(), 0u) << "inactive: no message";

  // Besides solids (1), the list holds values on both sides of the usual ones, a negative one and
  // a large one. All are refused with the same warning, which quotes the number as given.
  for (int shape : {1, 2, -1, 40}) {
    // A capture per round, so that the message of an earlier shape cannot satisfy the check for
    // this one.
    LogCapture shapeLog;
    EXPECT_EQ(factory.createNeuroImpl(cls("G"), shape), nullptr);
    std::string text = "Neuro class 'G' does not support shape type '" + std::to_string(shape) + "'";
    EXPECT_TRUE(shapeLog.has("NeuroFactory", "createNeuroImpl", LOG_WARN, text.c_str())) << shapeLog.text();
  }
}

// A model built while another library was current (a master setting up a
// slave) names that library's classes; the factory builds its own class of that name.
TEST_F(FactoryFixture, AClassOfAnotherLibraryStandsForTheFactorysClassOfItsName) {
  factory.registerStandardImplementations();
  NeuroClassLibrary other;
  // The class pointer passed in belongs to other and has no prototype there. The factory goes by
  // its name, so the result is bound to the class in the fixture's library.
  NeuroImpl* impl = factory.createNeuroImpl(other.findClass(SString("N"), true), Model::SHAPETYPE_BALL_AND_STICK);
  ASSERT_NE(impl, nullptr);
  EXPECT_EQ(impl->neuroClass, cls("N"));
  delete impl;
}

// Every built-in class, in library order.
const char* const kImplemented[] = {"N",     "Nu",  "G",      "Gpart", "T",    "Tcontact", "Tproximity",
                                    "S",     "*",   "|",      "@",     "M",    "D",        "Fuzzy",
                                    "VEye",  "VMotor", "Sti", "LMu",   "Water", "Energy", "Ch",
                                    "ChMux", "ChSel", "Rnd",  "Sin"};

TEST_F(FactoryFixture, StandardImplementationsCoverTheBuiltInClasses) {
  // removeClass hands the class over to the caller, hence the delete. Registration must then cope
  // with a standard prototype whose class no longer exists.
  delete library.removeClass(library.findClassIndex(SString("Rnd"), false));  // its prototype is discarded
  factory.registerStandardImplementations();
  for (const char* name : kImplemented) {
    // The lookup would give nullptr here, and the next line dereferences it.
    if (std::string(name) == "Rnd") continue;
    EXPECT_EQ(cls(name)->getImplementationCount(), 1) << name;
  }
  NeuroImpl* impl = factory.createNeuroImpl(cls("Sin"), 0);
  ASSERT_NE(impl, nullptr);
  delete impl;
}

TEST_F(FactoryFixture, RemovingEverythingEmptiesTheLibrary) {
  factory.registerStandardImplementations();
  std::string names;
  // Collected before the removal, since the library is empty afterwards. Each name is followed by
  // a space, so the expected message ends with one too.
  for (int i = 0; i < library.getClassCount(); i++) names += std::string(library.getClassName(i).c_str()) + " ";
  // This drops the prototypes but leaves the classes in the library with a count of 0;
  // removeUninmplemented then takes out the classes with that count.
  factory.removeImplementations();
  EXPECT_EQ(cls("N")->getImplementationCount(), 0);
  LogCapture log;
  factory.removeUninmplemented();
  EXPECT_EQ(library.getClassCount(), 0);
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_TRUE(log.has("NeuroFactory", "removeUninmplemented", LOG_INFO, ("Removed Neuro classes: " + names).c_str()));
  // Compares the complete text, including the order of the names and the trailing space.
  EXPECT_EQ(log.entries()[0].text, "Removed Neuro classes: " + names);
}

TEST_F(FactoryFixture, RemoveUnimplementedKeepsImplementedClasses) {
  factory.registerStandardImplementations();
  LogCapture log;
  factory.removeUninmplemented();
  EXPECT_TRUE(log.entries().empty()) << "every class has an implementation: nothing removed, nothing logged";
  const int count = static_cast<int>(std::size(kImplemented));
  // Must stop the test on a mismatch, because the loop below indexes the library by the size of
  // the expected list.
  ASSERT_EQ(library.getClassCount(), count);
  for (int i = 0; i < count; i++) EXPECT_EQ(library.getClassName(i), kImplemented[i]);
  factory.removeUninmplemented();
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(FactoryFixture, ARemovedClassLivesUntilItsLastNeuronGoes) {
  factory.registerStandardImplementations();
  NeuroClass* sin = cls("Sin");
  NeuroImpl* running = factory.createNeuroImpl(sin, 0);
  ASSERT_NE(running, nullptr);
  // The running neuron is the one holder: neither the library nor the registered prototype adds to
  // this count.
  EXPECT_EQ(sin->getHolderCount(), 1);
  ExtObject value = NeuroClassLibObject::wrapClass(sin);  // expires when the class is deleted

  factory.removeImplementations();
  LogCapture log;
  factory.removeUninmplemented();
  EXPECT_EQ(cls("Sin"), nullptr) << "out of the library";
  // Reads through the neuron's own pointer, which would dangle if removal from the library deleted
  // the class at once.
  EXPECT_EQ(running->neuroClass->getName(), "Sin") << "yet still there for its neuron";
  Param temp;
  EXPECT_EQ(value.getParamInterface(temp)->getStringById("name"), "Sin");

  delete running;  // the last holder
  EXPECT_EQ(value.getParamInterface(temp)->getExtValueById("name").getType(), TypeNull) << "deleted now";
}

}  // namespace
