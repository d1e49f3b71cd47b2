// neuro/neuro_net_impl.h - NeuroNetImpl, the running neural network of one Model.
//
// Built over a Model's Neuros: one NeuroImpl per Neuro, made by the config's
// factory and reachable through the network's user-data slot of its Neuro.
// The implementations are sorted into priority levels 0..2; a step runs the
// levels upwards, each computing (go) and then committing, so a level sees
// the outputs that lower levels produced in the same step and, within a
// level, only the previous step's outputs.
//
// Ownership: the network owns its implementations and destroys itself, with
// them, when its Model is destroyed (a delete listener on the Model), so it
// is only made with new and never deleted by its user.
#pragma once

#include "foundation/containers/slist.h"

class CallbackNode;
class Model;
class Neuro;
class NeuroBody;
class NeuroImpl;
class NeuroNetConfig;
class SigChannels;

class NeuroNetImpl {
 public:
  static constexpr int kPriorityLevels = 3;

  // Builds the network; neurons without a working implementation are logged
  // (warnings from "NeuroNetImpl"/"create"), counted in getErrorCount and left
  // out. The config and the optional signal registry and body must outlive it.
  NeuroNetImpl(Model& model, NeuroNetConfig& config, SigChannels* signalChannels = nullptr,
               NeuroBody* body = nullptr);
  NeuroNetImpl(const NeuroNetImpl&) = delete;
  NeuroNetImpl& operator=(const NeuroNetImpl&) = delete;

  // One neural step.
  void simulateStep();
  // goPhysics of every neuron that acts on the body, in list order.
  void simulatePhysics();

  // The implementation a network made for this Neuro; null for none (or a null Neuro).
  static NeuroImpl* getImpl(const Neuro* neuro);
  // The element user-data index of the networks (claimed on first use).
  static int getUserSlot();

  Model& getModel() const { return *model; }
  const NeuroNetConfig& getConfig() const { return *config; }
  SigChannels* getSignalChannels() const { return signalChannels; }
  NeuroBody* getBody() const { return body; }
  int getErrorCount() const { return errorCount; }
  // minPriority > maxPriority while no level is used.
  int getMinPriority() const { return minPriority; }
  int getMaxPriority() const { return maxPriority; }

 private:
  ~NeuroNetImpl();
  static void modelDeleted(void* network, intptr_t model);

  Model* model;
  CallbackNode* deleteListener;  // owned by the Model's listener list
  SListTempl<NeuroImpl*> levels[kPriorityLevels];
  SListTempl<NeuroImpl*> physics;
  NeuroNetConfig* config;
  SigChannels* signalChannels;
  NeuroBody* body;
  int errorCount = 0;
  int minPriority = kPriorityLevels;
  int maxPriority = 0;
};
