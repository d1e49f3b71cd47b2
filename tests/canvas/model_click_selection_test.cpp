// tests/canvas/model_click_selection_test.cpp - picking the element under a press and selecting it.
#include "canvas/model_click_selection.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "canvas/model_feedback.h"
#include "canvas/model_selection.h"
#include "canvas/model_view_interface_helper.h"
#include "model/geno.h"
#include "model/model.h"
#include "sim/physics/mech_part.h"
#include "sim/physics/mech_user_slots.h"
#include "tests/canvas/top_view.h"

namespace {

// Selections hold codes, not indexes: part i is P + i and joint i is J + i.
constexpr int P = SelectInterface::kPartCode, J = SelectInterface::kJointCode;

class Shown : public ModelViewInterfaceHelper {
 public:
  // Stores the pointer without taking ownership; the Body fixture keeps the model.
  int setModel(Model* m) override {
    model = m;
    return 0;
  }
  Model* getModel() override { return model; }
  void animate() override {}
  // Gives no selection, so a click can only reach the one passed to ModelClickSelection itself.
  SelectInterface* getSelection() override { return nullptr; }
  Model* model = nullptr;
};

class Picker : public ModelFeedback {
 public:
  explicit Picker(Projection* p) { setFeedbackProjection(p); }
};

class NextInput : public MouseInput {
 public:
  // Answers 2, a value the selecting presses here never return, so a test can see from the result
  // that the press was handed on.
  int32_t mouseDown(int, int, int32_t) override {
    presses++;
    return 2;
  }
  int presses = 0;
};

// Three parts 0.5 apart along x, joints 0-1 and 1-2, a neuron on part 0. At
// scale 100 a part is picked within 6 pixels, part 0 sits at pixel (500, 400).
struct Body {
  Body() : model(Geno("p:\np:0.5\np:1\nj:0,1\nj:1,2\nn:p=0", "0", "", ""), Model::SHAPETYPE_UNKNOWN) {
    view.scale = 100;
    // Maps genotype characters 0 to 5 to the first part. A model whose map is empty has its
    // presses passed on, so without this line no test could select anything.
    model.getMap().add(0, 5, MultiRange(P, P));
    for (int i = 0; i < model.getPartCount(); i++) mech.push_back(std::make_unique<MechPart>(Pt3D(0.5 * i, 0, 0), Orient::identity));
    // Picking needs these records, one per part at the position the genotype gives it. The slot
    // holds a plain pointer while mech owns the record.
    for (int i = 0; i < model.getPartCount(); i++) model.getPart(i)->userdata[bodyModelSlot()] = mech[i].get();
    selection.setModel(&model);
    shown.model = &model;
  }
  ~Body() {
    // Members are destroyed in reverse order, so mech frees the records while the model still
    // exists. Clearing the slots first leaves it no dangling pointers.
    for (int i = 0; i < model.getPartCount(); i++) model.getPart(i)->userdata[bodyModelSlot()] = nullptr;
  }
  Model model;
  std::vector<std::unique_ptr<MechPart>> mech;
  TopView view;
  Picker picker{&view};
  Shown shown;
  ModelSelection selection;
  NextInput next;
  // Refers to the four members before it, so it must remain the last one declared.
  ModelClickSelection input{shown, picker, selection, &next};
};

}  // namespace

TEST(ModelClickSelection, PartWinsOverTheNeuronOnIt) {
  Body b;
  ASSERT_EQ(b.model.getNeuroCount(), 1);
  // Shows that the neuron can be found at this pixel, so the part selected below won by precedence
  // and not because nothing else was there.
  EXPECT_EQ(b.picker.findNeuro(&b.model, 500, 400), 0);
  EXPECT_EQ(b.input.mouseDown(500, 400, MouseInput::FIRST_BUTTON), 1);
  EXPECT_EQ(b.selection.getSelection(), MultiRange(P, P));
}

TEST(ModelClickSelection, PartIsTakenOnlyWithinItsProjectedSize) {
  Body b;
  // Part 2 lies at x = 1, which is pixel 500 + 100 = 600. Five pixels off still hits and six
  // misses, so the limit itself is excluded.
  EXPECT_EQ(b.picker.findPart(&b.model, 605, 400), 2);  // 5 pixels off part 2
  EXPECT_EQ(b.picker.findPart(&b.model, 606, 400), -1);
  // Pixel 525 is 25 pixels from both part 0 and part 1, out of reach of either but on the joint
  // between them.
  EXPECT_EQ(b.picker.findJoint(&b.model, 525, 400), 0);
}

TEST(ModelClickSelection, ToggleAddsAndRemovesOneCode) {
  Body b;
  EXPECT_EQ(b.input.mouseDown(600, 400, MouseInput::FIRST_BUTTON), 1);                        // part 2
  EXPECT_EQ(b.input.mouseDown(525, 400, MouseInput::FIRST_BUTTON | MouseInput::TOGGLE), 9);  // joint 0
  MultiRange both(P + 2, P + 2);
  both.add(J, J);
  EXPECT_EQ(b.selection.getSelection(), both);
  EXPECT_EQ(b.input.mouseDown(600, 400, MouseInput::FIRST_BUTTON | MouseInput::TOGGLE), 9);
  EXPECT_EQ(b.selection.getSelection(), MultiRange(J, J));
  // The model's own marks must follow the selection: bit 0 is cleared on the removed part and
  // stays set on the joint.
  EXPECT_EQ(b.model.getPart(2)->flags & 1, 0);
  EXPECT_EQ(b.model.getJoint(0)->flags & 1, 1);
  EXPECT_EQ(b.next.presses, 0);
}

TEST(ModelClickSelection, PressesThatSelectNothingArePassedOn) {
  Body b;
  EXPECT_EQ(b.input.mouseDown(900, 100, MouseInput::FIRST_BUTTON), 2);   // on nothing
  EXPECT_EQ(b.input.mouseDown(500, 400, MouseInput::SECOND_BUTTON), 2);  // not the primary button
  b.model.getMap().clear();
  EXPECT_EQ(b.input.mouseDown(500, 400, MouseInput::FIRST_BUTTON), 2);  // no genotype map
  // All three presses reached the next input, and none of them changed the selection.
  EXPECT_EQ(b.next.presses, 3);
  EXPECT_TRUE(b.selection.getSelection().isEmpty());
}

TEST(ModelClickSelection, ElementsWithoutMechanicalRecordsAreNeverPicked) {
  Body b;
  // Models without a simulated body have empty slots, so the finders must answer -1 instead of
  // following a null pointer.
  for (int i = 0; i < b.model.getPartCount(); i++) b.model.getPart(i)->userdata[bodyModelSlot()] = nullptr;
  EXPECT_EQ(b.picker.findPart(&b.model, 500, 400), -1);
  EXPECT_EQ(b.picker.findJoint(&b.model, 525, 400), -1);
  EXPECT_EQ(b.picker.findNeuro(&b.model, 500, 400), -1);
  Picker blind(nullptr);  // no projection: nothing to pick
  EXPECT_EQ(blind.findPart(&b.model, 500, 400), -1);
}
