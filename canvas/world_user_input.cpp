// canvas/world_user_input.cpp - WorldUserInput, the world view's first pointer handler: selects creatures and drags their parts.
#include "canvas/world_user_input.h"

#include "canvas/part_grabber.h"
#include "canvas/projection.h"
#include "foundation/containers/slist.h"
#include "foundation/log/log.h"
#include "sim/camera/creature_selection.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_part.h"
#include "sim/physics/mech_world.h"
#include "sim/simulator/simulator.h"
#include <cstdlib>

namespace {
constexpr int32_t DOUBLE_CLICK = MouseInput::DOUBLE | MouseInput::FIRST_BUTTON;
constexpr int32_t MANIPULATION = MouseInput::MANIPULATE | MouseInput::FIRST_BUTTON;
// Only bodies with this flag are picked; the manipulator's own marker body clears it.
constexpr int32_t PICKABLE = MechObject::SURFACE_CONTACT;

// Requires all the bits, where a plain mask test would accept one of them: a double click lacking
// FIRST_BUTTON does not count as DOUBLE_CLICK.
bool hasAll(int32_t flags, int32_t bits) { return (flags & bits) == bits; }
}  // namespace

WorldUserInput::WorldUserInput(Simulator& world, Projection& projection, CreatureSelection& selection,
                               MouseInput* next, std::unique_ptr<PartGrabber> grabber)
    : world(world), projection(projection), selection(selection), next(next), grabber(std::move(grabber)) {
  // The parameter of the same name has been moved from and is null by now, so this-> is needed to
  // reach the member.
  if (this->grabber)
    this->grabber->init(world);
  else
    logPrintf("WorldUserInput", "WorldUserInput", LOG_ERROR, "no grabber given: parts cannot be dragged");
}

WorldUserInput::~WorldUserInput() {
  if (grabber) grabber->release();
}

int32_t WorldUserInput::passDown(int x, int y, int32_t flags) { return next ? next->mouseDown(x, y, flags) : 0; }

int32_t WorldUserInput::mouseDown(int x, int y, int32_t flags) {
  // Tested before manipulation, so a press carrying both sets of bits selects and does not grab.
  // The result always includes the double-click bits, even if the next handler returns 0 or there
  // is none.
  if (hasAll(flags, DOUBLE_CLICK)) {
    if (selectionEnabled) selectAt(x, y);
    return passDown(x, y, flags) | DOUBLE_CLICK;
  }
  if (hasAll(flags, MANIPULATION)) {
    if (grabber) {
      if (MechPart* part = pickPart(x, y)) grabber->grab(part);
    }
    lastX = x;
    lastY = y;
    // Follows what the grabber holds, not what this press hit: a press on empty space while a part
    // is still held goes on dragging that part.
    dragging = grabber && grabber->isHolding();
    return MANIPULATION;
  }
  return passDown(x, y, flags);
}

void WorldUserInput::mouseMove(int x, int y, int32_t flags) {
  // A move without the MANIPULATE bit goes to the next handler but leaves the drag open for later
  // moves.
  if (!dragging || !(flags & MANIPULATE)) {
    if (next) next->mouseMove(x, y, flags);
    return;
  }
  const int* size = projection.getViewportSize();
  const int width = size[0], height = size[1];
  // A view without area gives no screen motion to follow.
  if (width <= 0 || height <= 0) return;
  const Pt3D target = grabber->getTarget();
  Orient axes = Orient::identity;
  // Resets the axes in case the failed call wrote to them; a step right then moves along world x
  // and a step up along world y.
  if (!projection.screenAxesAt(target, axes)) axes = Orient::identity;
  // Motion is a fraction of the view: 50 pixels right in a view 500 wide gives 0.1. The y
  // difference is reversed because pixels count downwards.
  const double dx = double(x - lastX) / width, dy = double(lastY - y) / height;
  // Remembered on each move, so the next one adds only its own step to the target.
  lastX = x;
  lastY = y;
  grabber->setTarget(
      Pt3D(target.x + axes.x.x * dx + axes.y.x * dy, target.y + axes.x.y * dx + axes.y.y * dy, target.z));
}

// The part is released only when the manipulation bits are present, but the drag ends either way.
// The next handler also gets releases whose press it was never shown.
void WorldUserInput::mouseUp(int x, int y, int32_t flags) {
  if (hasAll(flags, MANIPULATION) && dragging) grabber->release();
  dragging = false;
  if (next) next->mouseUp(x, y, flags);
}

MechPart* WorldUserInput::pickPart(int x, int y) {
  PtrListTempl<MechObject*> bodies;
  world.getMechWorld().getObjects(bodies);
  const int* size = projection.getViewportSize();
  // An 800 by 600 view gives 70 pixels; the comparison below is strict, so a part exactly 70 away
  // is missed.
  int best = (size[0] + size[1]) / 20;
  MechPart* candidate = nullptr;
  for (int b = 0; b < bodies.size(); b++) {
    MechObject* body = bodies[b];
    if (!(body->bodyFlags & PICKABLE)) continue;
    for (int i = 0; i < body->getPartCount(); i++) {
      MechPart* part = body->getPart(i);
      int pixel[2];
      if (!projection.project(part->pos, pixel)) continue;
      const int d = std::abs(pixel[0] - x) + std::abs(pixel[1] - y);
      if (d < best) {
        best = d;
        candidate = part;
      }
    }
  }
  return candidate;
}

void WorldUserInput::selectAt(int x, int y) {
  MechPart* part = pickPart(x, y);
  // A part with no owner, or whose owner has no creature, counts as a click on nothing.
  Creature* creature = part && part->owner ? part->owner->creature : nullptr;
  if (creature) {
    selection.clear();
    selection.add(creature);
  } else if (selection.count() > 0) {
    selection.clear();
  }
}
