// canvas/creature_charts.h - CreatureCharts, performance charts of one chosen creature, sampled on every simulation step.
//
// While active the group has a node on the simulator's step list; while a
// creature is chosen, a node on that creature's delete list. When the
// creature goes, the charts stop and keep their values. When the simulator
// goes first (a script kept the group), the group lets go of it and of its
// creature and never follows again.
#pragma once

#include "canvas/param_perf_chart_group.h"

class CallbackNode;
class Creature;
class Simulator;

class CreatureCharts : public ParamPerfChartGroup {
 public:
  explicit CreatureCharts(Simulator& simulator);
  // Leaves the step list, the creature's delete list and the simulator's gone list.
  ~CreatureCharts() override;

  // null clears the choice; a creature clears the old values and becomes the source.
  void setCreature(Creature* creature);
  Creature* getCreature() const { return creature; }
  // null once the simulator is gone.
  Simulator* getSimulator() const { return simulator; }

 protected:
  void setActive(bool on) override;

 private:
  static void stepped(void* group, void*, intptr_t);
  static void creatureGone(void* group, void*, intptr_t);
  static void simulatorGone(void* group, void*, intptr_t);
  void forgetCreature();

  CallbackNode* stepNode = nullptr;     // owned by the simulator's step list
  CallbackNode* deletedNode = nullptr;  // owned by the creature's delete list
  Creature* creature = nullptr;
  Simulator* simulator;
};
