// canvas/world_user_input.h - WorldUserInput, the world view's first pointer handler: selects creatures and drags their parts.
//
// A double click selects the creature under the pointer (or clears the
// selection) and still reaches the next handler. In manipulation mode a
// press grabs the part under the pointer and the drag moves the grabber's
// target across the screen at constant height; these presses stop here.
// Everything else goes to the next handler (the creature camera).
#pragma once

#include "sim/camera/mouse_input.h"
#include <cstdint>
#include <memory>

class CreatureSelection;
class PartGrabber;
class Projection;
class Simulator;
struct MechPart;

class WorldUserInput : public MouseInput {
 public:
  // None of the references is owned; next may be null. The grabber is
  // initialised with world; without one nothing is ever grabbed.
  WorldUserInput(Simulator& world, Projection& projection, CreatureSelection& selection, MouseInput* next,
                 std::unique_ptr<PartGrabber> grabber);
  // Lets go of a part still held.
  ~WorldUserInput() override;
  WorldUserInput(const WorldUserInput&) = delete;
  WorldUserInput& operator=(const WorldUserInput&) = delete;

  int32_t mouseDown(int x, int y, int32_t flags) override;
  void mouseUp(int x, int y, int32_t flags) override;
  void mouseMove(int x, int y, int32_t flags) override;

  // The part of a pickable body whose projected centre is nearest to (x, y),
  // by Manhattan distance below (view width + height) / 20; the earlier on a tie.
  MechPart* pickPart(int x, int y);
  // The selection holds exactly the creature under (x, y), or nothing.
  void selectAt(int x, int y);

  PartGrabber* getGrabber() { return grabber.get(); }

  // Off: double clicks leave the selection alone and only reach the next handler.
  bool selectionEnabled = true;

 private:
  int32_t passDown(int x, int y, int32_t flags);

  Simulator& world;
  Projection& projection;
  CreatureSelection& selection;
  MouseInput* next;
  bool dragging = false;
  int32_t lastX = 0, lastY = 0;
  std::unique_ptr<PartGrabber> grabber;
};
