// sim/energy/energy_transfer_manager.cpp - EnergyTransferManager: recording, the per-step update and the monitors.
#include "sim/energy/energy_transfer_manager.h"

#include "model/part.h"
#include "sim/population/creature.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_part.h"
#include <algorithm>

namespace {

// Started and stopped go to monitors that asked for this level of transfer.
bool notifies(const EnergyTransfer& transfer, const EnergyTransferMonitor& monitor) {
  // A child with only one part index, such as 3 to -1, counts as creature level here although it
  // has a parent.
  return transfer.isPartToPart() ? monitor.notifyPartLevel : monitor.notifyCreatureLevel;
}

int32_t partIndex(Creature* creature, MechPart* part) {
  // A part that is missing or has no model part is recorded as the whole creature.
  if (!part || !part->getPart()) return -1;
  return creature->getModel().findPart(part->getPart());
}

// The MechPart's position, or the bounding-box centre for the whole creature.
Pt3D endpointPosition(Creature& creature, int32_t part) {
  MechObject* body = creature.getBody();
  if (!body) return creature.getCenter();
  // An index the body does not have falls through to the centre of the bounding box, which must be
  // brought up to date before it is read.
  if (part >= 0 && part < body->getPartCount()) return body->getPart(part)->pos;
  body->updateBoundingBox();
  return (body->boxLow + body->boxHigh) * 0.5;
}

// Removes the first match and does nothing when the value is absent.
template <typename T>
void eraseValue(std::vector<T*>& list, const T* value) {
  auto found = std::find(list.begin(), list.end(), value);
  if (found != list.end()) list.erase(found);
}

}  // namespace

EnergyTransferManager::EnergyTransferManager(const int64_t* stepNumber) : stepNumber(stepNumber) {}

// Monitors and creatures that records still point to must be alive here, since clear() notifies
// the former and edits the endpoint lists of the latter.
EnergyTransferManager::~EnergyTransferManager() { clear(); }

// Only adds up amounts and calls no monitor; watches and notifications come with the next
// update(). Nothing is kept while there are no monitors. An amount between parts counts twice by
// design, in the creature-level record and in the child for that pair of parts.
void EnergyTransferManager::record(Creature* source, MechPart* sourcePart, Creature* recipient,
                                   MechPart* recipientPart, double amount) {
  if (monitors.empty() || !source || !recipient) return;
  EnergyTransferEndpoint& endpoint = source->getTransferEndpoint();
  EnergyTransfer* transfer = nullptr;
  for (EnergyTransfer* candidate : endpoint.outgoing)
    if (candidate->source == source && candidate->recipient == recipient) {
      transfer = candidate;
      break;
    }
  if (!transfer) {
    auto made = std::make_unique<EnergyTransfer>();
    made->source = source;
    made->recipient = recipient;
    made->createdStep = now();
    transfer = made.get();
    endpoint.outgoing.push_back(transfer);
    recipient->getTransferEndpoint().incoming.push_back(transfer);
    transfers.push_back(std::move(made));
  }
  transfer->lastAmountStep = now();
  transfer->total += amount;

  if ((!sourcePart && !recipientPart) || !partTracking) return;
  int32_t from = partIndex(source, sourcePart), to = partIndex(recipient, recipientPart);
  // With both indices at -1 the child would only repeat its parent.
  if (from < 0 && to < 0) return;
  EnergyTransfer* child = nullptr;
  for (auto& candidate : transfer->children)
    if (candidate->sourcePart == from && candidate->recipientPart == to) {
      child = candidate.get();
      break;
    }
  if (!child) {
    auto made = std::make_unique<EnergyTransfer>();
    made->source = source;
    made->recipient = recipient;
    made->sourcePart = from;
    made->recipientPart = to;
    // Children are reached through their parent alone and are not entered in the creatures'
    // endpoint lists.
    made->parent = transfer;
    made->createdStep = now();
    child = made.get();
    transfer->children.push_back(std::move(made));
  }
  child->lastAmountStep = now();
  child->total += amount;
}

// Steps since the last amount: 0 when one came in this step, 3 for an amount in step 100 seen in
// step 103.
int32_t EnergyTransferManager::silence(const EnergyTransfer& transfer) const {
  return static_cast<int32_t>(static_cast<uint32_t>(now() - transfer.lastAmountStep));
}

// The transfer owns the watch and the monitor only lists it. The counters let updateRecord() skip
// work nobody needs; removeMonitor() lowers them by the same flags, so a monitor must not change
// needsUpdates or needsPositions while it has watches.
EnergyTransferWatch* EnergyTransferManager::addWatch(EnergyTransfer& transfer, EnergyTransferMonitor* monitor) {
  auto watch = std::make_unique<EnergyTransferWatch>();
  watch->monitor = monitor;
  watch->transfer = &transfer;
  if (monitor->needsUpdates) transfer.updateWatchers++;
  if (monitor->needsPositions) transfer.positionWatchers++;
  monitor->watches.push_back(watch.get());
  transfer.activeWatches.push_back(std::move(watch));
  return transfer.activeWatches.back().get();
}

void EnergyTransferManager::updatePositions(EnergyTransfer& transfer) {
  // Positions follow the steps with an amount; a record made in step 0 still gets them once.
  if (transfer.positionStep == transfer.lastAmountStep &&
      (transfer.sourcePositionValid || transfer.recipientPositionValid))
    return;
  // The valid flags are not reset here, so an end whose creature is gone keeps its last known
  // position.
  transfer.positionStep = transfer.lastAmountStep;
  if (transfer.source) {
    transfer.sourcePosition = endpointPosition(*transfer.source, transfer.sourcePart);
    transfer.sourcePositionValid = true;
  }
  if (transfer.recipient) {
    transfer.recipientPosition = endpointPosition(*transfer.recipient, transfer.recipientPart);
    transfer.recipientPositionValid = true;
  }
}

// Updates are not filtered by level as started and stopped are: any active watch whose monitor
// needs updates gets them.
void EnergyTransferManager::sendUpdates(EnergyTransfer& transfer) {
  for (size_t i = 0; i < transfer.activeWatches.size(); i++) {
    EnergyTransferWatch& watch = *transfer.activeWatches[i];
    if (watch.monitor->needsUpdates) watch.monitor->transferUpdated(watch);
  }
}

// Both lists work as stacks, which keeps activeWatches ordered by falling stopDelay. With delays
// 10, 5 and 2 and a silence of 6, the watches with 2 and then 5 are stopped; the next amount
// brings back 5 and then 2, restoring 10, 5, 2. That order is why looking at the last active watch
// is enough.
void EnergyTransferManager::applyActivity(EnergyTransfer& transfer, int32_t silentSteps) {
  if (silentSteps == 0) {
    while (!transfer.inactiveWatches.empty()) {
      std::unique_ptr<EnergyTransferWatch> watch = std::move(transfer.inactiveWatches.back());
      transfer.inactiveWatches.pop_back();
      if (transfer.positionWatchers) updatePositions(transfer);
      watch->active = true;
      if (notifies(transfer, *watch->monitor)) watch->monitor->transferStarted(*watch);
      transfer.activeWatches.push_back(std::move(watch));
    }
    return;
  }
  // A delay of 3 outlasts three silent steps and ends at the fourth.
  while (!transfer.activeWatches.empty() && transfer.activeWatches.back()->monitor->stopDelay < silentSteps) {
    std::unique_ptr<EnergyTransferWatch> watch = std::move(transfer.activeWatches.back());
    transfer.activeWatches.pop_back();
    if (notifies(transfer, *watch->monitor)) watch->monitor->transferStopped(*watch);
    // Cleared after the notification, so active is true during both transferStarted() and
    // transferStopped().
    watch->active = false;
    transfer.inactiveWatches.push_back(std::move(watch));
  }
}

// Positions come first so that monitors see current ones. Updates go out before the activity
// changes, so a watch that restarts now gets its first update in the next step, and one that stops
// now still gets a last one.
void EnergyTransferManager::updateRecord(EnergyTransfer& transfer, int32_t silentSteps) {
  if (transfer.positionWatchers) updatePositions(transfer);
  if (transfer.updateWatchers) sendUpdates(transfer);
  applyActivity(transfer, silentSteps);
}

void EnergyTransferManager::update() {
  if (transfers.empty()) return;
  std::vector<size_t> markedRecords;
  // Indices, not iterators: a notification may record new amounts.
  for (size_t r = 0; r < transfers.size(); r++) {
    // Refers to the record itself and not to its slot in the list, so it stays valid when a
    // notification adds records and the vector grows.
    EnergyTransfer& transfer = *transfers[r];
    int32_t silentSteps = silence(transfer);
    bool wasNew = transfer.isNew;
    if (wasNew) {
      // Every monitor gets a watch, also one that is not notified at this level. The list is
      // walked by iterator, so a notification sent from here must not add or remove monitors.
      for (EnergyTransferMonitor* monitor : monitors) {
        EnergyTransferWatch* watch = addWatch(transfer, monitor);
        if (monitor->needsPositions) updatePositions(transfer);
        if (monitor->notifyCreatureLevel) monitor->transferStarted(*watch);
      }
      transfer.isNew = false;
      silentSteps = 0;
    }
    // A record that lost one creature stays until it has been silent long enough; one that lost
    // both goes at once. Each amount of a child also refreshes its parent, so a parent is never
    // silent for longer than its children.
    if ((!transfer.source && !transfer.recipient) || silentSteps > maxStopDelay) {
      markedRecords.push_back(r);
      continue;
    }
    if (!wasNew) updateRecord(transfer, silentSteps);

    std::vector<size_t> markedChildren;
    for (size_t c = 0; c < transfer.children.size(); c++) {
      EnergyTransfer& child = *transfer.children[c];
      if (child.isNew) {
        // If the parent has a position watcher, the child's positions are filled in before
        // transferStarted(), so the monitor can use them there.
        if (transfer.positionWatchers) {
          child.positionWatchers = 1;
          updatePositions(child);
        }
        for (EnergyTransferMonitor* monitor : monitors) {
          if (!monitor->notifyPartLevel) continue;
          EnergyTransferWatch* watch = addWatch(child, monitor);
          // As every started and stopped: a pair with one whole creature is not part to part.
          if (notifies(child, *monitor)) monitor->transferStarted(*watch);
        }
        child.isNew = false;
        continue;
      }
      int32_t childSilence = silence(child);
      if (childSilence > maxStopDelay)
        markedChildren.push_back(c);
      else
        updateRecord(child, childSilence);
    }
    // Erasing from the highest index down keeps the remaining ones right: with 1 and 3 marked,
    // removing 3 first leaves 1 in place.
    for (auto c = markedChildren.rbegin(); c != markedChildren.rend(); ++c) {
      std::unique_ptr<EnergyTransfer> child = std::move(transfer.children[*c]);
      transfer.children.erase(transfer.children.begin() + static_cast<std::ptrdiff_t>(*c));
      deleteWatches(*child);
    }
  }
  // Taken out of the list first, so notifications during the deletions see a consistent list.
  std::vector<std::unique_ptr<EnergyTransfer>> discarded;
  for (auto r = markedRecords.rbegin(); r != markedRecords.rend(); ++r) {
    discarded.push_back(std::move(transfers[*r]));
    transfers.erase(transfers.begin() + static_cast<std::ptrdiff_t>(*r));
  }
  // The list was filled backwards, so walking it in reverse deletes the records in their original
  // order.
  for (auto r = discarded.rbegin(); r != discarded.rend(); ++r) deleteRecord(std::move(*r));
}

// All stops are sent while every watch still exists. Inactive watches had theirs when they fell
// silent. Each watch leaves its monitor's list before clear() frees it, so no monitor keeps a
// dangling pointer.
void EnergyTransferManager::deleteWatches(EnergyTransfer& transfer) {
  for (auto& watch : transfer.activeWatches)
    if (notifies(transfer, *watch->monitor)) watch->monitor->transferStopped(*watch);
  for (auto* list : {&transfer.activeWatches, &transfer.inactiveWatches}) {
    for (auto& watch : *list) eraseValue(watch->monitor->watches, watch.get());
    list->clear();
  }
}

// Takes over the record and frees it on return. Children stop before their parent, and an end set
// to null by detachCreature() is skipped because that creature may be gone.
void EnergyTransferManager::deleteRecord(std::unique_ptr<EnergyTransfer> transfer) {
  for (auto& child : transfer->children) deleteWatches(*child);
  deleteWatches(*transfer);
  if (transfer->source) eraseValue(transfer->source->getTransferEndpoint().outgoing, transfer.get());
  if (transfer->recipient) eraseValue(transfer->recipient->getTransferEndpoint().incoming, transfer.get());
}

void EnergyTransferManager::recomputeSettings() {
  // New records get their watches in this order, and applyActivity() relies on it. Monitors with
  // equal delays keep their order.
  std::stable_sort(monitors.begin(), monitors.end(),
                   [](const EnergyTransferMonitor* a, const EnergyTransferMonitor* b) {
                     return a->stopDelay > b->stopDelay;
                   });
  // The longest delay comes first. With delays 10 and 2 a record survives a silence of 10 and is
  // discarded at 11; negative delays count as 0 here.
  maxStopDelay = monitors.empty() ? 0 : std::max(0, monitors.front()->stopDelay);
  partTracking = std::any_of(monitors.begin(), monitors.end(), [](const EnergyTransferMonitor* m) {
    return m->notifyPartLevel || m->recordPartTransfers;
  });
}

// Existing records get no watch for the new monitor; it sees those whose first update is still to
// come, and new children of older ones. Its stopDelay and part flags are read here, so they must
// be set beforehand.
void EnergyTransferManager::addMonitor(EnergyTransferMonitor* monitor) {
  monitors.push_back(monitor);
  recomputeSettings();
}

void EnergyTransferManager::removeMonitor(EnergyTransferMonitor* monitor) {
  eraseValue(monitors, monitor);
  recomputeSettings();
  // The list is taken over before the loop, as the watches are destroyed one by one in it.
  // Creature-level watches are stopped first, the reverse of deleteRecord().
  std::vector<EnergyTransferWatch*> watches = std::move(monitor->watches);
  monitor->watches.clear();
  std::stable_partition(watches.begin(), watches.end(),
                        [](const EnergyTransferWatch* w) { return !w->transfer->isPartToPart(); });
  for (EnergyTransferWatch* watch : watches) {
    EnergyTransfer& transfer = *watch->transfer;
    if (watch->active && notifies(transfer, *monitor)) monitor->transferStopped(*watch);
    if (monitor->needsUpdates) transfer.updateWatchers--;
    if (monitor->needsPositions) transfer.positionWatchers--;
    for (auto* list : {&transfer.activeWatches, &transfer.inactiveWatches}) {
      auto found = std::find_if(list->begin(), list->end(), [watch](const auto& w) { return w.get() == watch; });
      if (found != list->end()) list->erase(found);
    }
  }
}

void EnergyTransferManager::clear() {
  // The records leave the member list first, so a notification during the deletions finds it
  // empty.
  std::vector<std::unique_ptr<EnergyTransfer>> all = std::move(transfers);
  transfers.clear();
  for (auto& transfer : all) deleteRecord(std::move(transfer));
}

// Must run while the creature still exists. Its records stay with a null end, in the children too,
// and update() discards them later. Since deleteRecord() skips null ends, the lists are emptied
// here. A creature that gave to itself is in both lists and loses both ends.
void EnergyTransferManager::detachCreature(Creature* creature) {
  EnergyTransferEndpoint& endpoint = creature->getTransferEndpoint();
  for (EnergyTransfer* transfer : endpoint.outgoing) {
    transfer->source = nullptr;
    for (auto& child : transfer->children) child->source = nullptr;
  }
  for (EnergyTransfer* transfer : endpoint.incoming) {
    transfer->recipient = nullptr;
    for (auto& child : transfer->children) child->recipient = nullptr;
  }
  endpoint.outgoing.clear();
  endpoint.incoming.clear();
}
