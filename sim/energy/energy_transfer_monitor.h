// sim/energy/energy_transfer_monitor.h - EnergyTransferMonitor, an observer of energy flows, and its EnergyTransferWatch.
//
// A monitor registers with the simulator's EnergyTransferManager and gets one
// watch per transfer record recorded after it joined. A watch is active while
// its monitor considers the flow running: from the first update after the
// record was made (or after a silence ended) until the flow has been silent
// for more than stopDelay steps. Monitors must be removed from the manager
// before they are destroyed.
#pragma once

#include <cstdint>
#include <vector>

class EnergyTransfer;
class EnergyTransferMonitor;

// One monitor's view of one transfer; owned by the transfer, listed by the monitor.
struct EnergyTransferWatch {
  EnergyTransferMonitor* monitor = nullptr;
  EnergyTransfer* transfer = nullptr;
  bool active = true;
  void* monitorData = nullptr;  // the monitor's own use
  float shownAmount = 0;        // of the transfer's total, what a display has shown so far
};

class EnergyTransferMonitor {
 public:
  EnergyTransferMonitor() = default;
  EnergyTransferMonitor(const EnergyTransferMonitor&) = delete;
  EnergyTransferMonitor& operator=(const EnergyTransferMonitor&) = delete;
  virtual ~EnergyTransferMonitor() = default;

  virtual void transferStarted(EnergyTransferWatch& watch) { (void)watch; }
  virtual void transferStopped(EnergyTransferWatch& watch) { (void)watch; }
  // Every step while active, when needsUpdates is set.
  virtual void transferUpdated(EnergyTransferWatch& watch) { (void)watch; }

  bool notifyCreatureLevel = true;  // started/stopped of transfers that are not part to part
  bool notifyPartLevel = false;     // watches and notifications of part-to-part transfers
  bool recordPartTransfers = false;  // have part pairs recorded without being told of them
  bool needsPositions = false;      // keep the endpoints' positions up to date
  bool needsUpdates = false;
  int32_t stopDelay = 0;  // silent steps before a transfer counts as stopped
  std::vector<EnergyTransferWatch*> watches;  // not owned
};
