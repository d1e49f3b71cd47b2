// tests/sim/energy/energy_transfer_manager_test.cpp - EnergyTransferManager: records, watches, delays and notifications.
#include "sim/energy/energy_transfer_manager.h"

#include "sim/energy/energy_tester.h"
#include "tests/sim/two_creatures_transfer.h"
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Writes every notification as "<step> <name> <source part>,<recipient part>".
class RecordingMonitor : public EnergyTransferMonitor {
 public:
  // The step is kept as a reference, so each event carries the number current at the time of the
  // call. The counter must therefore outlive the monitor. The delay is a member of the base class
  // and is set in the body.
  RecordingMonitor(const int64_t& step, const char* name, int32_t delay) : step(step), name(name) {
    stopDelay = delay;
  }
  void transferStarted(EnergyTransferWatch& w) override { note(w, "started"); }
  void transferStopped(EnergyTransferWatch& w) override { note(w, "stopped"); }
  void transferUpdated(EnergyTransferWatch& w) override { note(w, "updated"); }

  std::vector<std::string> events;

 private:
  // The part numbers come from the transfer behind the watch. A record between whole creatures has
  // -1 for both, so "-1,-1" in the expected events marks the creature level.
  void note(EnergyTransferWatch& w, const char* what) {
    events.push_back(std::to_string(step) + " " + name + " " + what + " " + std::to_string(w.transfer->sourcePart) +
                     "," + std::to_string(w.transfer->recipientPart));
  }
  const int64_t& step;
  std::string name;
};

using Events = std::vector<std::string>;

TEST_F(TwoCreaturesTransfer, WithoutMonitorsEnergyMovesButNothingIsRecorded) {
  EXPECT_EQ(a->transferEnergy(b.get(), false, part(*a, 0), part(*b, 1), 7), 7);
  // b starts with an energy of 1, so the 7 moved make 8.
  EXPECT_EQ(b->energy, 8);
  EXPECT_TRUE(manager.getTransfers().empty());
  EXPECT_TRUE(a->getTransferEndpoint().outgoing.empty());
}

TEST_F(TwoCreaturesTransfer, DelayZeroStartsOnceAndStopsAfterOneSilentStep) {
  RecordingMonitor m(step, "m", 0);
  manager.addMonitor(&m);
  stepWith(2);  // step 10
  stepWith(0);  // step 11: a zero amount keeps it running
  ASSERT_EQ(manager.getTransfers().size(), 1u);
  EXPECT_EQ(manager.getTransfers()[0]->total, 2);
  EXPECT_EQ(m.events, (Events{"10 m started -1,-1"}));
  stepWithout();  // step 12
  EXPECT_EQ(m.events, (Events{"10 m started -1,-1", "12 m stopped -1,-1"}));
  // The delay of the only monitor has run out, so the record is deleted. That must also unlink it
  // from the watches of the monitor and from the endpoint lists of both creatures, or they would
  // keep pointers to a deleted record.
  EXPECT_TRUE(manager.getTransfers().empty());
  EXPECT_TRUE(m.watches.empty());
  EXPECT_TRUE(a->getTransferEndpoint().outgoing.empty());
  EXPECT_TRUE(b->getTransferEndpoint().incoming.empty());
  manager.removeMonitor(&m);
}

TEST_F(TwoCreaturesTransfer, TesterPrintsEachNotification) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  EnergyTester tester(out);
  // Updates are sent on request only; without this flag the second step would print nothing.
  tester.needsUpdates = true;
  manager.addMonitor(&tester);
  stepWith(2);
  stepWith(1);
  stepWithout();
  manager.removeMonitor(&tester);
  std::string printed(256, '\0');
  // The stream was written last, and C requires repositioning before it may be read.
  std::rewind(out);
  // The buffer starts with 256 zero bytes and is cut to the number of bytes read, so the
  // comparison sees only printed text.
  printed.resize(std::fread(printed.data(), 1, printed.size(), out));
  std::fclose(out);
  EXPECT_EQ(printed, "transfer started\ntransfer updated\ntransfer stopped\n");
}

// Silence is judged for each watch by the delay of its own monitor, while the record lives until
// the largest delay is exceeded. The amount in step 12 therefore restarts fast but is no new start
// for slow, whose count of silent steps merely begins again.
TEST_F(TwoCreaturesTransfer, ShortDelaysStopFirstAndRestartWithTheNextAmount) {
  RecordingMonitor slow(step, "slow", 5), fast(step, "fast", 0);
  manager.addMonitor(&fast);
  manager.addMonitor(&slow);  // sorted before fast
  EXPECT_EQ(manager.getMaxStopDelay(), 5);
  stepWith(1);    // 10
  stepWithout();  // 11: fast stops
  stepWith(1);    // 12: fast starts again
  for (int i = 0; i < 5; i++) stepWithout();  // 13..17: fast stops; 17 is still within slow's delay
  EXPECT_EQ(fast.events, (Events{"10 fast started -1,-1", "11 fast stopped -1,-1", "12 fast started -1,-1",
                                 "13 fast stopped -1,-1"}));
  EXPECT_EQ(slow.events, (Events{"10 slow started -1,-1"}));
  stepWithout();  // 18: six silent steps exceed the largest delay
  EXPECT_EQ(slow.events, (Events{"10 slow started -1,-1", "18 slow stopped -1,-1"}));
  EXPECT_EQ(fast.events.size(), 4u) << "an inactive watch is deleted without a notification";
  EXPECT_TRUE(manager.getTransfers().empty());
  manager.removeMonitor(&fast);
  manager.removeMonitor(&slow);
}

TEST_F(TwoCreaturesTransfer, PartPairsAreRecordedAsChildrenForPartMonitorsOnly) {
  RecordingMonitor creatures(step, "creatures", 0);
  manager.addMonitor(&creatures);
  // The monitor present so far listens to creatures only, so the amount goes into the record and
  // its part numbers are dropped.
  a->transferEnergy(b.get(), false, part(*a, 1), part(*b, 0), 3);
  ASSERT_EQ(manager.getTransfers().size(), 1u);
  EXPECT_TRUE(manager.getTransfers()[0]->children.empty()) << "nobody tracks parts";

  RecordingMonitor parts(step, "parts", 0);
  parts.notifyCreatureLevel = false;
  parts.notifyPartLevel = true;
  parts.needsPositions = true;
  manager.addMonitor(&parts);
  a->transferEnergy(b.get(), false, part(*a, 1), part(*b, 0), 3);
  a->transferEnergy(b.get(), false, part(*a, 1), part(*b, 0), 1);
  a->transferEnergy(b.get(), false, nullptr, part(*b, 1), 1);
  a->transferEnergy(b.get(), false, nullptr, nullptr, 1);
  const EnergyTransfer& record = *manager.getTransfers()[0];
  // The record adds up all five amounts, 3 + 3 + 1 + 1 + 1 = 9, including the one given before the
  // part monitor came.
  EXPECT_EQ(record.total, 9);
  ASSERT_EQ(record.children.size(), 2u);
  EXPECT_EQ(record.children[0]->sourcePart, 1);
  EXPECT_EQ(record.children[0]->recipientPart, 0);
  // The first 3 was given before parts were tracked, so the child holds only 3 + 1. Equal pairs
  // share one child.
  EXPECT_EQ(record.children[0]->total, 4);
  // One known part is enough for a child, with -1 on the unknown side. The last transfer names no
  // part and adds only to the record.
  EXPECT_EQ(record.children[1]->sourcePart, -1);
  EXPECT_EQ(record.children[1]->recipientPart, 1);
  stepWithout();
  // parts watches the record and both children, but hears only of the part-to-part pair.
  EXPECT_EQ(creatures.events, (Events{"10 creatures started -1,-1"}));
  EXPECT_EQ(parts.events, (Events{"10 parts started 1,0"}));
  ASSERT_EQ(parts.watches.size(), 3u);
  // This amount names no parts. It keeps the record running, while the children see their first
  // silent step and exceed the delay of 0.
  stepWith(1);  // 11: the children fall silent and go
  EXPECT_EQ(parts.events, (Events{"10 parts started 1,0", "11 parts stopped 1,0"}));
  EXPECT_TRUE(manager.getTransfers()[0]->children.empty());
  manager.clear();
  manager.removeMonitor(&creatures);
  manager.removeMonitor(&parts);
}

TEST_F(TwoCreaturesTransfer, PositionsAreThePartsOrTheBoxCentreOnStepsWithAnAmount) {
  RecordingMonitor parts(step, "parts", 3);
  // The creature level stays on by default, so this monitor hears of the record and of its child,
  // in that order.
  parts.notifyPartLevel = true;
  parts.needsPositions = true;
  parts.needsUpdates = true;
  manager.addMonitor(&parts);
  b->moveBy(Pt3D(0, 10, 0), false);
  a->transferEnergy(b.get(), false, part(*a, 1), part(*b, 0), 1);
  // The energy was already moved by the direct call above, so this only completes step 10. The
  // step is not silent.
  stepWithout();
  const EnergyTransfer& record = *manager.getTransfers()[0];
  const EnergyTransfer& child = *record.children[0];
  EXPECT_EQ(record.sourcePosition, Pt3D(1, 0, 0));  // the middle of a's box
  EXPECT_EQ(record.recipientPosition, Pt3D(1, 10, 0));
  EXPECT_EQ(child.sourcePosition, Pt3D(2, 0, 0));
  EXPECT_EQ(child.recipientPosition, Pt3D(0, 10, 0));
  EXPECT_TRUE(child.sourcePositionValid && child.recipientPositionValid);
  b->moveBy(Pt3D(0, 10, 0), false);
  stepWithout();  // silent: positions stay
  EXPECT_EQ(child.recipientPosition, Pt3D(0, 10, 0));
  // A zero amount counts as an amount here as well: it refreshes the positions, and the centre of
  // b follows its second move to y = 20.
  stepWith(0);
  EXPECT_EQ(record.recipientPosition, Pt3D(1, 20, 0));
  EXPECT_EQ(parts.events, (Events{"10 parts started -1,-1", "10 parts started 1,0", "11 parts updated -1,-1",
                                  "11 parts updated 1,0", "12 parts updated -1,-1", "12 parts updated 1,0"}));
  // Clearing removes the records from the monitor and from the creatures at once, without waiting
  // for the delay of 3.
  manager.clear();
  EXPECT_TRUE(parts.watches.empty());
  EXPECT_TRUE(a->getTransferEndpoint().outgoing.empty());
  manager.removeMonitor(&parts);
}

TEST_F(TwoCreaturesTransfer, ADestroyedRecipientLeavesTheRecordUntilItsDelayRunsOut) {
  RecordingMonitor m(step, "m", 2);
  m.needsPositions = true;
  manager.addMonitor(&m);
  stepWith(1);  // 10
  b.reset();
  ASSERT_EQ(manager.getTransfers().size(), 1u);
  const EnergyTransfer& record = *manager.getTransfers()[0];
  // The destructor of b clears the pointer in the record but leaves the record itself, so a
  // monitor must be ready for a null recipient.
  EXPECT_EQ(record.recipient, nullptr);
  stepWith(0);  // 11: a gives to nobody, nothing is recorded
  stepWithout();
  stepWithout();  // 13: the third silent step exceeds the delay
  EXPECT_EQ(m.events, (Events{"10 m started -1,-1", "13 m stopped -1,-1"}));
  EXPECT_TRUE(manager.getTransfers().empty());
  EXPECT_TRUE(a->getTransferEndpoint().outgoing.empty());
  manager.removeMonitor(&m);
}

TEST_F(TwoCreaturesTransfer, ARemovedMonitorHearsItsActiveTransfersStop) {
  RecordingMonitor stays(step, "stays", 0), leaves(step, "leaves", 1);
  leaves.needsUpdates = true;
  manager.addMonitor(&stays);
  manager.addMonitor(&leaves);
  stepWith(1);
  stepWith(1);
  // Steps 10 and 11 are done and the counter stands at 12, so the stop is noted with 12 although
  // no silent step took place.
  manager.removeMonitor(&leaves);
  EXPECT_EQ(leaves.events, (Events{"10 leaves started -1,-1", "11 leaves updated -1,-1", "12 leaves stopped -1,-1"}));
  EXPECT_TRUE(leaves.watches.empty());
  const EnergyTransfer& record = *manager.getTransfers()[0];
  // The record counts the watches that want updates, and removal has to take its share back. The
  // largest delay is also worked out anew and falls from 1 to 0.
  EXPECT_EQ(record.updateWatchers, 0);
  EXPECT_EQ(record.activeWatches.size(), 1u);
  EXPECT_EQ(manager.getMaxStopDelay(), 0);
  manager.removeMonitor(&stays);
  EXPECT_EQ(stays.events, (Events{"10 stays started -1,-1", "12 stays stopped -1,-1"}));
  a->transferEnergy(b.get(), false, nullptr, nullptr, 1);
  // Removing the last monitor stops its watch but leaves the record in the list. Its total stays
  // at 1 + 1 from the two steps.
  EXPECT_EQ(manager.getTransfers()[0]->total, 2) << "nothing is recorded without monitors";
}

}  // namespace
