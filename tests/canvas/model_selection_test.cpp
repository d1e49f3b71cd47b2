// tests/canvas/model_selection_test.cpp - selections shared by the views of one model.
#include "canvas/model_selection.h"

#include <gtest/gtest.h>

#include "foundation/containers/function_callback_node.h"
#include "model/geno.h"
#include "model/model.h"

namespace {

constexpr int P = SelectInterface::kPartCode, J = SelectInterface::kJointCode;

Model threeParts() { return Model(Geno("p:\np:\np:\nj:0,1\nj:1,2", "0", "", ""), Model::SHAPETYPE_UNKNOWN); }

class CountingSelection : public ModelSelection {
 public:
  void selectionChanged(const MultiRange& n) override {
    // Counts first and then calls the base, so the normal handling of a change still runs.
    hooks++;
    ModelSelection::selectionChanged(n);
  }
  int hooks = 0;
};

void countCall(void* counter, intptr_t) { ++*static_cast<int*>(counter); }

}  // namespace

TEST(ModelSelection, SameSelectionTwiceRunsHookAndNotificationOnce) {
  CountingSelection s;
  int notes = 0;
  s.changed.add(new FunctionCallbackNode(countCall, &notes));
  s.setSelection(MultiRange(P + 1, P + 1), true);
  // Nothing differs from the stored selection, so neither the hook nor the callback may run again.
  s.setSelection(MultiRange(P + 1, P + 1), true);
  EXPECT_EQ(s.hooks, 1);
  EXPECT_EQ(notes, 1);
}

TEST(ModelSelection, MarksAddedAndClearsOnlyBitZeroOfRemoved) {
  Model m = threeParts();
  ASSERT_EQ(m.getPartCount(), 3);
  // Bits 1 and 2 are set and bit 0 is clear, so both a lost bit and a missing mark would show.
  m.getPart(2)->flags = 0x6;
  // Starting flags are read because they need not be zero; the later checks compare against them.
  const int joint0 = m.getJoint(0)->flags, part0 = m.getPart(0)->flags;
  ModelSelection s;
  s.setModel(&m);
  MultiRange both(P + 2, P + 2);
  both.add(J + 0, J + 0);
  s.setSelection(both, false);
  EXPECT_EQ(m.getPart(2)->flags, 0x7);
  EXPECT_EQ(m.getJoint(0)->flags, joint0 | 1);
  EXPECT_EQ(m.getPart(0)->flags, part0);
  // Takes part 2 from 0x7 back to 0x6 and must leave the joint, which stays selected, untouched.
  s.removeFromSelection(MultiRange(P + 2, P + 2), false);
  EXPECT_EQ(m.getPart(2)->flags, 0x6);
  EXPECT_EQ(m.getJoint(0)->flags, joint0 | 1);
}

TEST(ModelSelection, CodesBeyondTheModelMarkNothing) {
  Model m = threeParts();
  for (int i = 0; i < m.getPartCount(); i++) m.getPart(i)->flags = 0;
  ModelSelection s;
  s.setModel(&m);
  // The model has parts 0 to 2, so P + 5 names no part.
  MultiRange far(P + 5, P + 5);
  far.add(INT32_MIN, INT32_MIN + 3);  // far below every code: must not disturb the shift
  s.setSelection(far, false);
  for (int i = 0; i < m.getPartCount(); i++) EXPECT_EQ(m.getPart(i)->flags, 0) << i;
  // toPartIndexes changes its argument in place, so it gets a copy.
  MultiRange r = far;
  s.toPartIndexes(r);
  EXPECT_TRUE(r.isEmpty());
}

TEST(ModelSelection, ChangeFromInsideCallbackIsStoredButNotAnnouncedAgain) {
  ModelSelection s;
  struct Ctx {
    ModelSelection* s;
    int calls = 0;
  } ctx{&s};
  s.changed.add(new FunctionCallbackNode(
      [](void* d, intptr_t) {
        auto* c = static_cast<Ctx*>(d);
        c->calls++;
        // Changes the selection while the first change is still being announced. If this were
        // announced too, the callback would run again from inside itself and calls would exceed 1.
        c->s->addToSelection(MultiRange(P + 9, P + 9), true);
      },
      &ctx));
  s.setSelection(MultiRange(P, P), true);
  EXPECT_EQ(ctx.calls, 1);
  EXPECT_TRUE(s.getSelection().contains(P + 9));
}
