// tests/genetics/f4/f4_cells_test.cpp - development of f4 genotypes: cells, errors, repairs and limits.
#include "genetics/f4/f4_cells.h"

#include "foundation/log/log.h"
#include "genetics/f4/f4_node.h"
#include "genetics/geno_operators.h"
#include "model/neuro_class.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Develops text; the cells stay for inspection.
std::unique_ptr<f4_Cells> developed(const std::string& text, bool repair = false) {
  auto cells = std::make_unique<f4_Cells>(text.c_str(), repair);
  // A text that cannot be read has its error set by the constructor; skipping develop() leaves
  // that code for the caller to check.
  if (cells->errorCode == 0) cells->develop();
  return cells;
}

std::string textOf(const f4_Node* root) {
  char* buffer = GenoOperators::newText("");
  // The root is only a holder named "?", so writing starts at its first child, which must exist.
  root->child1->writeGenotype(buffer);
  std::string out = buffer;
  GenoOperators::freeText(buffer);
  return out;
}

}  // namespace

TEST(F4Cells, ErrorsAndRepairs) {
  struct Case {
    const char* text;
    int code;
    int position;
    const char* repaired;  // after repairTree in repair mode; null: no repair recorded
    const char* note;
  };
  // Code -2 goes with a repair recorded in repair mode, -1 with a problem that has none. Positions
  // are 0-based offsets into the text: the fifth "#" of "#2#2#2#2#2X>>>>>" is at 8. For "<X>" the
  // fault lies in the empty text after the group, whose end node carries the offset of the last
  // character, 2.
  const Case cases[] = {
      {"X", 0, -1, nullptr, "one stick"},
      {"N", -2, 0, ">", "the first cell cannot be a neuron: remove the 'N'"},
      {"X<X>X", -1, 1, nullptr, "a stick cannot divide"},
      {"<>X", -2, 1, "<X>X", "a branch that ends undifferentiated gets an 'X'"},
      {"<X>", -2, 2, "<X>X", "so does the text after a division"},
      {"#2#2#2#2#2X>>>>>", -2, 8, "#2#2#2#2X>>>>", "a fifth nested repetition is removed"},
      {"<X>NL", -2, 4, "<X>N:N", "a neuron takes no stick modifier"},
      {"<X>NX", -2, 4, "<X>N:N", "a neuron cannot become a stick"},
      {"XN", -2, 1, "X", "a stick cannot become a neuron"},
      {"X:+!:", -2, 1, "X", "a property token on a stick"},
      {"<X>N[0:1]:+!:", 0, -1, nullptr, "a neuron may feed itself"},
      {"<X>N:|[G:1][G:1]", -1, 11, nullptr, "a class of one input refuses a second"},
      {"<X>N[N:1]", -2, 4, "<X>N:N", "a sensor link to a class that takes inputs"},
      {"<X>N[5:1]", 0, -1, nullptr, "a link to a neuron that never appears is dropped"},
      {"<X>N[-1:1]", 0, -1, nullptr, "so is a link before the first neuron"},
      {"<X>J", -2, 3, "<X>", "an unknown code"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    auto cells = developed(c.text, true);
    EXPECT_EQ(cells->errorCode, c.code) << c.note;
    EXPECT_EQ(cells->errorPos, c.position) << c.note;
    // A repair either takes a node out or puts one in, so one of the two pointers is enough.
    bool recorded = cells->repairRemove || cells->repairInsert;
    EXPECT_EQ(recorded, c.repaired != nullptr) << c.note;
    if (!c.repaired) continue;
    // Development only notes the repair; the tree changes here, in place, and belongs to cells, so
    // it must be written out while cells is alive.
    cells->repairTree(cells->ownedTree);
    EXPECT_EQ(textOf(cells->ownedTree), c.repaired) << c.note;
    // Outside repair mode the same problem is found, and nothing is kept.
    auto plain = developed(c.text, false);
    // The code still tells that a repair would be possible, although none is kept.
    EXPECT_EQ(plain->errorCode, c.code) << c.note;
    EXPECT_EQ(plain->repairRemove, nullptr) << c.note;
    EXPECT_EQ(plain->repairInsert, nullptr) << c.note;
  }
}

TEST(F4Cells, Messages) {
  struct Case {
    const char* text;
    const char* message;
  };
  // A name that matches no class is read as an empty name, so the message quotes nothing: "N:Q"
  // and "[Zz:1]" show '' where "J" and "[N:1]" show their own text.
  const Case cases[] = {
      {"<X>J", "unknown code 'J'"},
      {"<X>N:Q", "unknown code ''"},
      {"<X>N[N:1]", "wrong sensor in link 'N'"},
      {"<X>N[Zz:1]", "wrong sensor in link ''"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    auto cells = developed(c.text);
    EXPECT_EQ(cells->errorCode, -2) << c.text;
    // Exactly one message per failure; the check must stop the test, since the lines below read
    // entry 0.
    ASSERT_EQ(log.entries().size(), 1u) << c.text << ": " << log.text();
    EXPECT_EQ(log.entries()[0].object, "f4_Cell");
    EXPECT_EQ(log.entries()[0].method, "onestep");
    EXPECT_EQ(log.entries()[0].level, LOG_ERROR);
    EXPECT_EQ(log.entries()[0].text, c.message);
  }
}

TEST(F4Cells, Division) {
  // The dividing cell goes on with the text inside "<...>" and the new cell takes the text after
  // it, so cell 0 reads the "X" at offset 1 and cell 1 the one at 3.
  auto cells = developed("<X>X");
  ASSERT_EQ(cells->errorCode, 0);
  ASSERT_EQ(cells->getCellCount(), 2);
  f4_Cell* first = cells->getCell(0);
  f4_Cell* second = cells->getCell(1);
  EXPECT_EQ(first->kind, CELL_STICK);
  EXPECT_EQ(second->kind, CELL_STICK);
  EXPECT_EQ(second->parent, first);
  EXPECT_EQ(second->number, 1);
  // The new cell began at the text after the matching '>'.
  EXPECT_TRUE(second->genoRange.contains(3));
  EXPECT_FALSE(second->genoRange.contains(1));
  EXPECT_TRUE(second->genoRange.contains(0)) << "inherited at division";
  EXPECT_EQ(first->stickChildren, 1);

  // Two commas and one stick child make three branches.
  auto branches = developed(",,<X>X");
  ASSERT_EQ(branches->errorCode, 0);
  EXPECT_EQ(branches->getCell(0)->branchCount, 3);
  // The slot equals the parent's branch count once this child is included: two commas, then the
  // child as the third.
  EXPECT_EQ(branches->getCell(1)->branchSlot, 3);

  // The hundredth cell is never made; development goes on without it.
  std::string many;
  // 150 groups and the last "X" ask for 151 cells, more than kMaxCells.
  for (int i = 0; i < 150; i++) many += "<X>";
  auto crowded = developed(many + "X");
  EXPECT_EQ(crowded->errorCode, 0);
  EXPECT_EQ(crowded->getCellCount(), f4_Cells::kMaxCells);
  // Cells that could not divide any more must still end as sticks and not stay undifferentiated.
  for (int i = 0; i < crowded->getCellCount(); i++) EXPECT_EQ(crowded->getCell(i)->kind, CELL_STICK) << i;
}

TEST(F4Cells, Repetitions) {
  struct Case {
    const char* text;
    int branches;  // commas read by the first cell
    bool stick;    // the "X" after the repetition was read
  };
  // The body runs as often as the count says, and then the cell goes on after the ">". Nested
  // counts multiply: "#2#3,>>X" reads 2 * 3 = 6 commas, and "#2,#3,>>X" reads 1 + 3 in each of two
  // rounds, 8 in all. A count below 1 still runs the body once, but the cell never gets to the
  // text behind it.
  const Case cases[] = {
      {"#3,>X", 3, true},
      {"#1,>X", 1, true},
      {"#0,>X", 1, false},
      {"#-5,>X", 1, false},
      {"#2#3,>>X", 6, true},
      {"#2,#3,>>X", 8, true},
  };
  for (const Case& c : cases) {
    auto cells = developed(c.text);
    ASSERT_EQ(cells->errorCode, 0) << c.text;
    f4_Cell* cell = cells->getCell(0);
    EXPECT_EQ(cell->branchCount, c.branches) << c.text;
    // The offset of "X" lies in the cell's range only if the cell read it; the kind cannot show
    // this, as the cell ends as a stick either way.
    int x = (int)std::string(c.text).find('X');
    EXPECT_EQ(cell->genoRange.contains(x), c.stick) << c.text;
    EXPECT_EQ(cell->kind, CELL_STICK) << c.text;  // undifferentiated cells end as sticks
  }
}

TEST(F4Cells, NeuronProperties) {
  auto cells = developed("<X>N@:+=::-!::+/:");
  ASSERT_EQ(cells->errorCode, 0);
  f4_Cell* neuron = cells->getCell(1);
  EXPECT_EQ(neuron->kind, CELL_NEURON);
  EXPECT_EQ(neuron->neuroClass->getName(), "N");
  // One step up goes a fifth of the way from 0.8 to 1, giving 0.84; one step down takes a fifth
  // off 0.04, giving 0.032.
  EXPECT_DOUBLE_EQ(neuron->inertia, 0.8 + 0.2 * 0.2);
  EXPECT_DOUBLE_EQ(neuron->force, 0.04 * 0.8);
  EXPECT_DOUBLE_EQ(neuron->sigmoid, 2.8);
  EXPECT_EQ(neuron->muscleKind, 1);

  // A dividing neuron makes a neuron of its class with copies of its inputs.
  auto split = developed("<X>N[T:2]<>");
  ASSERT_EQ(split->errorCode, 0);
  ASSERT_EQ(split->getCellCount(), 3);
  f4_Cell* copy = split->getCell(2);
  EXPECT_EQ(copy->kind, CELL_NEURON);
  // The copy hangs on the stick that carries the dividing neuron, not on that neuron.
  EXPECT_EQ(copy->parent, split->getCell(0));
  ASSERT_EQ(copy->inputCount(), 1);
  EXPECT_EQ(copy->inputs[0].label, "T");
  EXPECT_EQ(copy->inputs[0].weight, 2);

  // Relative links count neuron cells only.
  auto linked = developed("<<X>N[-1:0.5]>N");
  ASSERT_EQ(linked->errorCode, 0);
  f4_Cell* target = nullptr;
  f4_Cell* fed = nullptr;
  // Tells the two neurons apart by their inputs, so the check does not depend on cell numbers.
  for (int i = 0; i < linked->getCellCount(); i++) {
    f4_Cell* c = linked->getCell(i);
    if (c->kind != CELL_NEURON) continue;
    (c->inputCount() ? fed : target) = c;
  }
  ASSERT_TRUE(target && fed);
  EXPECT_EQ(fed->inputs[0].source, target);
  EXPECT_EQ(fed->inputs[0].weight, 0.5);
}

TEST(F4Cells, Geometry) {
  // Cell 0 divides twice: two stick children fan out by their branch slots.
  auto cells = developed("<<X>X>RX");
  ASSERT_EQ(cells->errorCode, 0);
  ASSERT_EQ(cells->getCellCount(), 3);
  f4_Cell* root = cells->getCell(0);
  EXPECT_EQ(root->stickChildren, 2);
  EXPECT_EQ(root->branchCount, 2);
  const double pi = 3.141592653589793;
  for (int i = 1; i < 3; i++) {
    f4_Cell* c = cells->getCell(i);
    // With two branches the divisor is 2 + 1 = 3: slot 1 turns by -pi / 3 and slot 2 by +pi / 3,
    // evenly to both sides of the parent's direction.
    EXPECT_NEAR(c->rotZ, ((double)c->branchSlot / 3 - 0.5) * 2 * pi, 1e-12) << i;
    EXPECT_DOUBLE_EQ(c->muscleRange, 0.5) << i;
  }
  // Only one child reads the "R", and the sum holds whichever number that child has.
  EXPECT_DOUBLE_EQ(cells->getCell(1)->rotX + cells->getCell(2)->rotX, 0.7853) << "one of them rolled";
  EXPECT_DOUBLE_EQ(root->rotX, 0);
}

// Repetition counts reach 2^31 - 1 and would repeat their body that often in
// one step: a budget of node reads ends such a development with -1.
TEST(F4Cells, LongRepetitionsStopAtTheReadBudget) {
  LogCapture log;
  auto cells = developed("#2147483647L>X");
  EXPECT_EQ(cells->errorCode, -1);
  // Which node uses up the budget is left open; the error only has to point into the text.
  EXPECT_GE(cells->errorPos, 0);
  EXPECT_TRUE(log.has("f4_Cell", "onestep", LOG_ERROR, "development stopped"));
  // Nested repetitions within the budget develop.
  auto nested = developed("#19#19#19L>>>X");
  EXPECT_EQ(nested->errorCode, 0);
}

TEST(F4Cells, FromATree) {
  // Builds the tree of "<>X" by hand. A node attaches itself to the parent it is given, so the
  // order of creation decides which is the first branch, here the empty one. The root owns all of
  // them and is declared before cells, so it outlives the object that works on its tree.
  std::unique_ptr<f4_Node> root(new f4_Node("?", nullptr, -1));
  f4_Node* n = new f4_Node('<', root.get(), 0);
  new f4_Node('>', n, 1);
  f4_Node* x = new f4_Node('X', n, 2);
  new f4_Node('>', x, 2);
  f4_Cells cells(root->child1, true);
  EXPECT_EQ(cells.develop(), -2);
  EXPECT_EQ(cells.errorPos, 1);
  // The missing "X" is inserted into the caller's own tree, before the ">" of the empty branch.
  cells.repairTree(root.get());
  EXPECT_EQ(textOf(root.get()), "<X>X");
  // A tree handed in stays with the caller; ownedTree is for trees that cells parsed from text.
  EXPECT_EQ(cells.ownedTree, nullptr);
}
