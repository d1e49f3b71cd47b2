// canvas/neuro_diagram.h - NeuroDiagram, the diagram of a Model's neural network, static or live (the script class NeuroDiagram).
//
// One NeuroSymbol per neuron, in the Model's neuron order, is an owned item
// of the diagram's scroll manager, so symbol i is neuron i (the neurons'
// reference numbers are their indexes). The "Smart" layout places them.
// A live diagram shows a Creature's network: it is registered on the step
// callbacks of the simulator that runs the creature, its probes sample
// every step and its links take the colours of the signals.
//
// Lifetime: the diagram does not own the Model or the Creature; a listener
// on the Model's deletion empties the diagram, so it never reads a freed
// network (the creature's death deletes its Model). Probes are owned by the
// diagram and close with every change of network. GUI thread only.
#pragma once

#include "canvas/canvas_window_container.h"
#include "canvas/neuro_diagram_selection.h"
#include "canvas/scroll_manager.h"
#include "canvas/zylo_draw_toolkit.h"
#include "foundation/value/destr_base.h"
#include <cstdint>
#include <vector>

class CallbackNode;
class Creature;
class Model;
class NeuroProbe;
class NeuroSymbol;
class Param;
class Simulator;
struct ColorValues;

class NeuroDiagram : public DestrBase, public CanvasWindowContainer, public virtual ZyloDrawToolkit {
 public:
  static constexpr double kHintSeconds = 10;
  static constexpr int kLayoutIndex = 2;  // "Smart"

  // Empty and opaque; colors is borrowed and must outlive the diagram.
  explicit NeuroDiagram(const ColorValues* colors);
  ~NeuroDiagram() override;

  // The network of m (null: nothing), as a static diagram.
  void setModel(Model* m);
  // The live network of c (null: nothing).
  void showCreature(Creature* c);
  // Closes the probes and forgets the Model's listener, the selection and the creature.
  void clear();
  // A probe over symbol i, at the symbol; nothing for an index without a symbol.
  void openProbe(int i);
  // Registered on the creature's simulator exactly while dynamic.
  void updateStepRegistration();
  // One simulation step went by.
  void onStep();
  // The probe leaves the list (it deletes itself).
  void probeClosed(NeuroProbe* probe);

  void draw() override;
  // Every way of sizing the diagram ends here, so the toolkit's line scale stays 1.
  bool resize(int32_t w, int32_t h) override;
  bool setSize(int32_t w, int32_t h) override { return resize(w, h); }

  void requestRedraw();
  int symbolCount() const { return scroll.itemCount(); }
  // Null for an index without a symbol.
  NeuroSymbol* symbolAt(int i) const;
  ScrollManager& scrollManager() { return scroll; }
  const ColorValues* colorTable() const { return colors; }
  Model* getModel() const { return model; }
  Creature* getCreature() const { return creature; }
  bool isDynamic() const { return dynamic; }
  bool isStepRegistered() const { return stepRegistered; }
  bool isBeingDestroyed() const { return beingDestroyed; }
  int probeCount() const { return int(probes.size()); }
  NeuroProbe* probeAt(int i) const { return probes[size_t(i)]; }

  // The double-press hint of a static diagram, at (x, y) of the diagram.
  void showStaticHint(int x, int y);
  bool hasHint() const { return hintExpiry != 0; }

  // The class description; new diagrams are counted script objects.
  static Param& getStaticParam();

  bool opaque = true;
  bool hintWhenStatic = true;
  int32_t linkStyle = 1;  // routed links
  int32_t dragOriginX = 0, dragOriginY = 0;  // where, inside its symbol, the last symbol drag started
  NeuroDiagramSelection selection{*this};

 private:
  static void modelDeleted(void* diagram, intptr_t model);
  static void stepped(void* diagram, intptr_t);

  bool dynamic = false;
  bool beingDestroyed = false;
  int32_t hintX = 0, hintY = 0;
  double hintExpiry = 0;  // wall-clock seconds; 0: no hint
  ScrollManager scroll{this};
  Model* model = nullptr;
  Creature* creature = nullptr;
  Simulator* stepSource = nullptr;
  bool stepRegistered = false;
  CallbackNode* modelDeletedNode = nullptr;  // owned by the Model's listener list
  CallbackNode* stepNode = nullptr;          // owned by the step source's callback list
  std::vector<NeuroProbe*> probes;           // owned
};
