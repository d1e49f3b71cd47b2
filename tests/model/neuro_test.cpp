// tests/model/neuro_test.cpp - tests of Neuro, a neuron definition of a Model: class, class properties, inputs, attachment.
#include "model/neuro.h"

#include "model/model.h"
#include "model/neuro_class.h"
#include "model/neuro_class_library.h"
#include "tests/test_support.h"
#include <climits>
#include <gtest/gtest.h>

// Covers Neuro from its details text to its links with other neurons. The details name a class,
// which is looked up in the calling thread's NeuroClassLibrary, and hold parameters that can be
// edited through that class's property table. Inputs are stored in the receiving neuron, while the
// source keeps a count of its outputs, so adding and removing must keep both sides in step.
TEST(Neuro, Details) {
  struct Case {
    const char* details;
    const char* className;
    const char* params;
    const char* back;
  };
  // The text is split at the first colon: "G:a:b" gives class G and parameters a:b. An empty class
  // name with parameters is written back as N, but with nothing at all the result stays empty.
  const Case cases[] = {
      {"N", "N", "", "N"},
      {"|:p=0.25,r=1", "|", "p=0.25,r=1", "|:p=0.25,r=1"},
      {":x=1", "", "x=1", "N:x=1"},
      {"", "", "", ""},
      {"G:a:b", "G", "a:b", "G:a:b"},
  };
  for (const Case& c : cases) {
    Neuro n;
    n.setDetails(c.details);
    EXPECT_EQ(n.getClassName(), c.className) << c.details;
    EXPECT_EQ(n.getClassParams(), c.params) << c.details;
    EXPECT_EQ(n.getDetails(), c.back) << c.details;
  }
}

TEST(Neuro, ClassComesFromTheLibrary) {
  Neuro n;
  n.setDetails("|:p=0.5");
  ASSERT_NE(n.getClass(), nullptr);
  EXPECT_EQ(n.getClass()->getName(), "|");
  n.setClassName("NoSuchClass");
  EXPECT_EQ(n.getClass(), nullptr);
}

TEST(Neuro, CachedClassFollowsLibraryChanges) {
  static ParamEntry table[] = {{"Late neuron", 1, 0, "Late", nullptr, 0, nullptr, nullptr, nullptr},
                               {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr}};
  // Has to be the current library, since that is where a Neuro looks its class up.
  NeuroClassLibrary& library = NeuroClassLibrary::current();
  Neuro n;
  n.setClassName("Late");
  // This failed lookup comes first on purpose: a remembered miss must not hide the class added
  // next.
  EXPECT_EQ(n.getClass(), nullptr);
  NeuroClass* late = new NeuroClass(table, "", -1, 1, 0, nullptr, false, 0, 3, 15);
  library.addClass(late, false);
  EXPECT_EQ(n.getClass(), late) << "a class added later is found";
  // The index is searched with false so that an inactive class would be found too. Deleting the
  // class also leaves the shared library as it was.
  delete library.removeClass(library.findClassIndex(SString("Late"), false));
  EXPECT_EQ(n.getClass(), nullptr) << "a removed class is never used again";
}

// The static shortcuts read the calling thread's library, and out of range
// give no class and an empty name.
TEST(Neuro, ClassShortcutsReadTheThreadsLibrary) {
  NeuroClassLibrary own;
  // The previous library is kept so that it can be put back before own is destroyed at the end of
  // the test.
  NeuroClassLibrary* previous = NeuroClassLibrary::setThreadLibrary(&own);
  const int count = Neuro::getClassCount();
  EXPECT_EQ(count, own.getClassCount());
  // One below the range, the first index past the end, one further off and the largest int.
  for (int index : {-1, count, count + 5, INT_MAX}) {
    EXPECT_EQ(Neuro::getClass(index), nullptr) << index;
    EXPECT_EQ(Neuro::getClassName(index), "") << index;
  }
  for (int index : {0, count - 1}) {
    NeuroClass* cls = Neuro::getClass(index);
    ASSERT_NE(cls, nullptr) << index;
    EXPECT_EQ(Neuro::getClassIndex(cls), index);
    EXPECT_EQ(Neuro::getClassName(index), cls->getName());
    EXPECT_EQ(Neuro::getClass(cls->getName()), cls);
  }
  NeuroClass* muscle = Neuro::getClass(SString("|"));
  ASSERT_NE(muscle, nullptr);
  // Changes the class in own alone, which is why the same name is found again once the previous
  // library is back.
  muscle->setActive(false);
  EXPECT_EQ(Neuro::getClass(SString("|")), nullptr) << "by name, active classes only";
  EXPECT_EQ(Neuro::getClassIndex(nullptr), -1);
  NeuroClassLibrary::setThreadLibrary(previous);
  // The pointer is still valid, as own is alive, but the search runs over the restored library,
  // which holds a different object for "|".
  EXPECT_EQ(Neuro::getClassIndex(muscle), -1) << "another thread library's class";
  EXPECT_NE(Neuro::getClass(SString("|")), nullptr);
}

TEST(Neuro, InputsCountOutputs) {
  Neuro source, a, b;
  a.addInput(&source);
  b.addInput(&source, 0.5);
  EXPECT_EQ(source.childCount, 2);
  EXPECT_EQ(source.child, &a);
  // Removing b's input lowers the count of the source and leaves child at a, which is still
  // connected.
  b.removeInput(0);
  EXPECT_EQ(source.childCount, 1);
  EXPECT_EQ(source.child, &a);
  a.removeInput(&source);
  EXPECT_EQ(source.childCount, 0);
  EXPECT_EQ(source.child, nullptr);
  // The input is already gone, and -1 reports that nothing was removed.
  EXPECT_EQ(a.removeInput(&source), -1);
}

TEST(Neuro, InputInfo) {
  Neuro source, n;
  SString info("a=1,b=2");
  n.addInput(&source, 1.0, &info);
  n.addInput(&source);
  EXPECT_EQ(n.getInputInfo(0, "b"), "2");
  // An empty value deletes the entry instead of storing "b=", so "a=1,b=2" shrinks to "a=1".
  n.setInputInfo(0, "b", SString());
  EXPECT_EQ(n.getInputInfo(0), "a=1");
  n.setInputInfo(1, "w", 3);
  EXPECT_EQ(n.getInputInfo(1), "w=3");
  n.setInputInfo(7, "x", 1);  // out of range: nothing
  EXPECT_EQ(n.getInputInfo(7), "");
  double w = -1;
  EXPECT_EQ(n.getInput(9, w), nullptr);
  // For an input that does not exist, the weight argument is left untouched, so callers should set
  // it beforehand.
  EXPECT_EQ(w, -1);
}

TEST(Neuro, CopyTakesTheDefinitionOnly) {
  Neuro source, n;
  n.setDetails("|:p=1");
  n.addInput(&source);
  n.info = "k=1";
  n.vis_style = "odd";
  n.state = 0.5;
  Neuro copy(n);
  EXPECT_EQ(copy.getDetails(), "|:p=1");
  // The state is copied along with the details. Inputs, info and vis_style are not: the copy
  // starts with no inputs, empty info and the default style.
  EXPECT_EQ(copy.state, 0.5);
  EXPECT_EQ(copy.getInputCount(), 0);
  EXPECT_EQ(copy.info, "");
  EXPECT_EQ(copy.vis_style, "neuro");
}

TEST(Neuro, FindInputsAndOutputs) {
  Model m;
  m.open();
  Part* p = m.addPart(new Part);
  Neuro* a = m.addNeuro(new Neuro);
  Neuro* b = m.addNeuro(new Neuro);
  Neuro* c = m.addNeuro(new Neuro);
  b->setDetails("T");
  b->attachToPart(0);
  c->addInput(a);
  c->addInput(b);
  SListTempl<Neuro*> found;
  // The null class name sets no limit on class, so the part alone decides: b is attached to it and
  // a is not.
  EXPECT_EQ(c->findInputs(found, nullptr, p), 1);
  EXPECT_EQ(found[0], b);
  // Results are appended to the list, not put in place of the old ones. The return value counts
  // the new ones, so it is 1 although found now holds two.
  EXPECT_EQ(a->findOutputs(found), 1);
  EXPECT_EQ(found[1], c);
  EXPECT_EQ(a->getOutputsCount(), 1);
}

TEST(Neuro, ClassPropertiesAreEditedThroughTheClassTable) {
  Neuro n;
  n.setDetails("Sin:f0=0.5");
  {
    SyntParam props = n.getClassPropertiesParam();
    EXPECT_DOUBLE_EQ(props.getDouble(props.findId("f0")), 0.5);
    props.setDouble(props.findId("t"), 1.25);
  }
  // Read after props has gone out of scope, so the result does not depend on whether an edit is
  // stored at once or on destruction. The rewritten text separates entries with a comma and a
  // space.
  EXPECT_EQ(n.getClassParams(), "f0=0.5, t=1.25");

  Neuro unknown;
  unknown.setDetails("NoSuchClass:a=1");
  // An unknown class still gives a usable object, with the name "?" and no properties, so callers
  // need no null check.
  SyntParam none = unknown.getClassPropertiesParam();
  EXPECT_STREQ(none.getName(), "?");
  EXPECT_EQ(none.getPropCount(), 0);
}
