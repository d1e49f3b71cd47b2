// sim/energy/energy_transfer_manager.h - EnergyTransferManager, the records of one simulator's energy transfers.
//
// Creature::transferEnergy records every amount moved; the Simulator runs
// update() once per step, right after the population step. The update makes
// the watches of new records, sends the monitors their started, updated and
// stopped notifications and discards records silent for longer than the
// largest monitor delay, or left without both creatures. Nothing is recorded
// while no monitor is registered. Monitors stay sorted by decreasing delay,
// so the watches of the shortest delays (at the end of a record's active
// list) stop first. All of it runs on the simulation thread.
#pragma once

#include "sim/energy/energy_transfer.h"
#include <cstdint>
#include <memory>
#include <vector>

struct MechPart;

class EnergyTransferManager {
 public:
  // stepNumber: the simulator's step counter, read for every record and update.
  explicit EnergyTransferManager(const int64_t* stepNumber);
  EnergyTransferManager(const EnergyTransferManager&) = delete;
  EnergyTransferManager& operator=(const EnergyTransferManager&) = delete;
  ~EnergyTransferManager();

  // Adds amount to the pair's record; parts (either may be null) also to the
  // record of their indices when some monitor tracks parts.
  void record(Creature* source, MechPart* sourcePart, Creature* recipient, MechPart* recipientPart, double amount);
  void update();
  // The monitor sees only records made after it joined.
  void addMonitor(EnergyTransferMonitor* monitor);
  // Stops (notifying) and deletes the monitor's watches.
  void removeMonitor(EnergyTransferMonitor* monitor);
  // Deletes every record, with stopped notifications for the active watches.
  void clear();
  // The creature's records lose it as source or recipient.
  void detachCreature(Creature* creature);

  // The creature-level records, oldest first.
  const std::vector<std::unique_ptr<EnergyTransfer>>& getTransfers() const { return transfers; }
  int32_t getMaxStopDelay() const { return maxStopDelay; }

 private:
  uint64_t now() const { return static_cast<uint64_t>(*stepNumber); }
  void recomputeSettings();
  // Steps since the record's last amount.
  int32_t silence(const EnergyTransfer& transfer) const;
  EnergyTransferWatch* addWatch(EnergyTransfer& transfer, EnergyTransferMonitor* monitor);
  void updatePositions(EnergyTransfer& transfer);
  void sendUpdates(EnergyTransfer& transfer);
  void applyActivity(EnergyTransfer& transfer, int32_t silentSteps);
  // The existing record's regular update: positions, updates, activity.
  void updateRecord(EnergyTransfer& transfer, int32_t silentSteps);
  // Stopped notifications for the active watches, then the watches leave their monitors.
  void deleteWatches(EnergyTransfer& transfer);
  // The record, its children and their watches; unlisted from its creatures.
  void deleteRecord(std::unique_ptr<EnergyTransfer> transfer);

  const int64_t* stepNumber;
  std::vector<EnergyTransferMonitor*> monitors;  // not owned
  int32_t maxStopDelay = 0;
  bool partTracking = false;
  std::vector<std::unique_ptr<EnergyTransfer>> transfers;
};
