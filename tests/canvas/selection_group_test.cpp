// tests/canvas/selection_group_test.cpp - SelectionGroup keeping element and genotype selections in step.
#include "canvas/selection_group.h"

#include <gtest/gtest.h>

#include "canvas/select_interface.h"
#include "model/geno.h"
#include "model/model.h"

namespace {

// Checks that a selection made in one member shows up in the others, with genotype positions
// translated to element codes and back through the model's map. A test builds a Fixture, changes
// one member with setSelection and then reads the ranges and notification counts of the rest. The
// later tests turn to lifetimes: a member taken out, one that outlives the group, and one that
// dies inside it.
constexpr int P = SelectInterface::kPartCode;

class CountingSelection : public SelectInterface {
 public:
  void selectionChanged(const MultiRange&) override { sets++; }
  int sets = 0;
};

struct Fixture {
  // Genotype positions 10..19 made part 0, 20..29 part 1.
  Fixture() : model(Geno("p:\np:", "0", "", ""), Model::SHAPETYPE_UNKNOWN) {
    model.getMap().add(10, 19, MultiRange(P, P));
    model.getMap().add(20, 29, MultiRange(P + 1, P + 1));
    group.setModel(&model);
    group.addSelection(&a);
    group.addSelection(&b);
    group.addGenotypeSelection(&text);
  }
  // Members are destroyed in reverse order, so the group goes first, while the selections and the
  // model it was given still exist.
  Model model;
  CountingSelection a, b, text;
  SelectionGroup group;
};

}  // namespace

TEST(SelectionGroup, ElementChangeReachesOthersAndGenotypeOnce) {
  Fixture f;
  f.a.setSelection(MultiRange(P + 1, P + 1), true);
  EXPECT_EQ(f.a.sets, 1);  // the changed member is not set again
  EXPECT_EQ(f.b.sets, 1);
  EXPECT_EQ(f.b.getSelection(), MultiRange(P + 1, P + 1));
  EXPECT_EQ(f.text.sets, 1);
  EXPECT_EQ(f.text.getSelection(), MultiRange(20, 29));
}

TEST(SelectionGroup, GenotypeChangeReachesElementSideThroughTheMap) {
  Fixture f;
  // 12..14 is only a piece of the range 10..19, yet the element side receives the whole element P
  // mapped there.
  f.text.setSelection(MultiRange(12, 14), true);
  EXPECT_EQ(f.text.sets, 1);
  EXPECT_EQ(f.a.getSelection(), MultiRange(P, P));
  EXPECT_EQ(f.b.getSelection(), MultiRange(P, P));
  EXPECT_EQ(f.a.sets, 1);
}

TEST(SelectionGroup, RemovedOrOutlivedMembersAreNoLongerUpdated) {
  CountingSelection outside;
  {
    Fixture f;
    f.group.addSelection(&outside);
    f.group.removeSelection(&f.b);
    f.a.setSelection(MultiRange(P, P), true);
    EXPECT_EQ(f.b.sets, 0);
    EXPECT_EQ(outside.sets, 1);
  }
  outside.setSelection(MultiRange(P + 1, P + 1), true);  // the group is gone: its callback must be too
  EXPECT_EQ(outside.changed.size(), 0);
}

TEST(SelectionGroup, AMemberDestroyedWhileInTheGroupLeavesIt) {
  Fixture f;
  {
    CountingSelection shortLived;
    f.group.addSelection(&shortLived);
    // The same object joins both sides, so its destruction has to take it out of the element list
    // and the genotype list.
    f.group.addGenotypeSelection(&shortLived);
  }
  f.a.setSelection(MultiRange(P + 1, P + 1), true);  // would write into the freed member
  f.text.setSelection(MultiRange(12, 14), true);
  // The genotype change came last, so P from 12..14 replaces the P + 1 set just before.
  EXPECT_EQ(f.b.getSelection(), MultiRange(P, P));
}
