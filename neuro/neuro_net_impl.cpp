// neuro/neuro_net_impl.cpp - NeuroNetImpl, the running neural network of one Model.
#include "neuro/neuro_net_impl.h"

#include "foundation/containers/function_callback_node.h"
#include "foundation/log/log.h"
#include "foundation/math/random_generator.h"
#include "model/model.h"
#include "model/neuro_def_object.h"
#include "neuro/neuro_factory.h"
#include "neuro/neuro_impl.h"
#include "neuro/neuro_net_config.h"
#include "neuro/neuro_object.h"
#include "model/user_slot_table.h"
#include <algorithm>

namespace {
// Joint flag bits with which muscles claim their Joint; cleared for every new network.
constexpr int32_t kMuscleClaimBits = 4 | 8;
}  // namespace

int NeuroNetImpl::getUserSlot() {
  // The lambda runs once, on the first call, so all networks share one slot and getImpl works
  // without knowing the network.
  static const int slot = [] {
    // Every running neuron comes from a network, so NeuroDef.liveNeuro needs
    // its lookup from the first one on.
    NeuroDefObject::setLiveNeuroLookup(NeuroObject::liveNeuroOf);
    return elementUserSlots().claim();
  }();
  return slot;
}

NeuroImpl* NeuroNetImpl::getImpl(const Neuro* neuro) {
  return neuro ? static_cast<NeuroImpl*>(neuro->userdata[getUserSlot()]) : nullptr;
}

NeuroNetImpl::NeuroNetImpl(Model& model, NeuroNetConfig& config, SigChannels* signalChannels, NeuroBody* body)
    : model(&model), config(&config), signalChannels(signalChannels), body(body) {
  const int slot = getUserSlot();
  // Done before any implementation exists, so claims made while this network is built are kept.
  for (int i = 0; i < model.getJointCount(); i++) model.getJoint(i)->flags &= ~kMuscleClaimBits;

  // Creation and lateinit are separate passes: lateinit may look up any other neuron through
  // getImpl, including those with a higher index.
  for (int i = 0; i < model.getNeuroCount(); i++) {
    Neuro* n = model.getNeuro(i);
    if (n->userdata[slot]) {
      // Another network drives this Neuro; taking the slot over would leave
      // both networks deleting the same implementations.
      logPrintf("NeuroNetImpl", "create", LOG_ERROR, "neuron #%d (%s) already belongs to another network", i,
                n->getClassName().c_str());
      errorCount++;
      continue;
    }
    NeuroImpl* impl =
        config.factory ? config.factory->createNeuroImpl(n->getClass(), model.getShapeType()) : nullptr;
    n->userdata[slot] = impl;
    if (impl) {
      impl->network = this;
      impl->neuro = n;
      // Has to follow the binding of neuro, as readParam returns at once without one.
      impl->readParam();
    } else {
      errorCount++;
      logPrintf("NeuroNetImpl", "create", LOG_WARN, "neuron #%d (%s) implementation not available", i,
                n->getClassName().c_str());
    }
  }

  RandomGenerator& random = getRandomGenerator();
  for (int i = 0; i < model.getNeuroCount(); i++) {
    Neuro* n = model.getNeuro(i);
    // Added to the state already there, also for Neuros without implementation, since others can
    // read them as inputs. With randinit 0.01, a draw of 0.75 adds 0.0025.
    n->state += (random.nextUnit() - 0.5) * config.randinit;
    NeuroImpl* impl = static_cast<NeuroImpl*>(n->userdata[slot]);
    if (!impl || impl->network != this) continue;
    if (!impl->lateinit()) {
      // The implementation stays in its slot, where getImpl finds it and the destructor deletes
      // it, but it enters no level, so steps neither run nor commit it.
      impl->status = NeuroImpl::STATUS_INIT_FAILED;
      errorCount++;
      logPrintf("NeuroNetImpl", "create", LOG_WARN, "neuron #%d (%s) initialization failed", i,
                n->getClassName().c_str());
      continue;
    }
    impl->status = NeuroImpl::STATUS_INITIALIZED;
    // Clamped after lateinit, so a priority chosen there counts. The value indexes levels: 5
    // becomes 2, -1 becomes 0.
    impl->priority = std::clamp(impl->priority, 0, kPriorityLevels - 1);
    levels[impl->priority].push(impl);
    // The range starts out as 3..0, so simulateStep's loop does not run for a network without
    // working neurons. A first neuron of priority 1 makes it 1..1.
    minPriority = std::min(minPriority, impl->priority);
    maxPriority = std::max(maxPriority, impl->priority);
    if (impl->needsPhysics()) physics.push(impl);
  }

  deleteListener = model.delete_listeners.add(new FunctionCallbackNode(modelDeleted, this));
}

void NeuroNetImpl::modelDeleted(void* network, intptr_t) { delete static_cast<NeuroNetImpl*>(network); }

// Walks the Model's Neuros, so the Model must still have them when its delete listeners run.
// Implementations of another network are skipped and stay in their slots.
NeuroNetImpl::~NeuroNetImpl() {
  const int slot = getUserSlot();
  for (int i = 0; i < model->getNeuroCount(); i++) {
    Neuro* n = model->getNeuro(i);
    NeuroImpl* impl = static_cast<NeuroImpl*>(n->userdata[slot]);
    if (!impl || impl->network != this) continue;
    delete impl;
    n->userdata[slot] = nullptr;
  }
  model->delete_listeners.remove(deleteListener);
}

void NeuroNetImpl::simulateStep() {
  for (int level = minPriority; level <= maxPriority; level++) {
    SListTempl<NeuroImpl*>& list = levels[level];
    for (NeuroImpl* impl : list)
      if (impl->hasGo()) impl->go();
    // A loop of its own, because committing right after each go would let later neurons of the
    // level see new outputs. It also covers neurons without go, whose states may have been set
    // from a script.
    for (NeuroImpl* impl : list) impl->commit();
  }
}

void NeuroNetImpl::simulatePhysics() {
  // The hold flag is not tested here: a held neuron still acts on the body, with its held state as
  // the current one.
  for (NeuroImpl* impl : physics) impl->goPhysics();
}
