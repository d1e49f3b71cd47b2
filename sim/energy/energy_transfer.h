// sim/energy/energy_transfer.h - EnergyTransfer, the record of energy flowing between two creatures (or two of their parts).
//
// A creature-level record sums every amount one creature gave another; its
// children sum the amounts between one part of each. Records and their
// watches belong to the EnergyTransferManager; each creature lists the
// records it takes part in (EnergyTransferEndpoint), and a destroyed creature
// leaves its records with a null endpoint until the manager discards them.
#pragma once

#include "foundation/math/pt3d.h"
#include "sim/energy/energy_transfer_monitor.h"
#include <cstdint>
#include <memory>
#include <vector>

class Creature;
class EnergyTransferManager;

class EnergyTransfer {
 public:
  Creature* source = nullptr;     // null once that creature is destroyed
  Creature* recipient = nullptr;  // likewise
  int32_t sourcePart = -1;        // MechPart index, -1 for the whole creature
  int32_t recipientPart = -1;
  int32_t positionWatchers = 0;   // watches whose monitor needs positions
  int32_t updateWatchers = 0;     // watches whose monitor needs updates
  Pt3D sourcePosition, recipientPosition;
  bool sourcePositionValid = false, recipientPositionValid = false;
  double total = 0;
  uint64_t createdStep = 0;
  uint64_t lastAmountStep = 0;
  uint64_t positionStep = 0;  // lastAmountStep at the last position update
  bool isNew = true;          // its watches are made by the next update
  std::vector<std::unique_ptr<EnergyTransferWatch>> activeWatches, inactiveWatches;
  EnergyTransfer* parent = nullptr;  // the creature-level record of a child
  std::vector<std::unique_ptr<EnergyTransfer>> children;

  bool isPartToPart() const { return sourcePart >= 0 && recipientPart >= 0; }
};

// The records a creature gives to and receives from (not owned).
struct EnergyTransferEndpoint {
  EnergyTransferManager* manager = nullptr;  // null: transfers are not recorded
  std::vector<EnergyTransfer*> outgoing, incoming;
};
