// desktop/windows/vr/laser_dispatcher.cpp - hover, capture and release of laser-pointed nodes.
#include "desktop/windows/vr/laser_dispatcher.h"

#include "desktop/scene/inode3d.h"
#include "desktop/windows/vr/cast_ray.h"
#include <algorithm>

// Casts one ray per frame and compares its hit and the button bits with the previous frame's to
// decide which events each registration gets. Hover and capture are kept per registration, so
// handlers with different masks follow the same laser independently. dispatch works on a copy of
// the list and afterwards writes the state back to the registrations that remain.
void LaserDispatcher::add(LaserEventHandler* handler, int eventFlags, uint32_t nodeMask) {
  if (!handler) return;
  Registration r;
  r.handler = handler;
  r.eventFlags = eventFlags;
  r.nodeMask = nodeMask;
  registrations.push_back(r);
}

void LaserDispatcher::remove(LaserEventHandler* handler) {
  registrations.erase(std::remove_if(registrations.begin(), registrations.end(),
                                     [&](const Registration& r) { return r.handler == handler; }),
                      registrations.end());
}

void LaserDispatcher::dispatch(INode3D* root, const LaserRay3& ray, int buttons, double time) {
  uint32_t mask = 0;
  for (const Registration& r : registrations) mask |= r.nodeMask;
  hit = castRay(root, ray.origin, ray.direction, mask);
  // Edges look at the buttons as a whole: the sequence 0, 1, 3, 2, 0 gives one press at 1 and one
  // release at the last 0.
  const bool pressEdge = buttons != 0 && lastButtons == 0;
  const bool releaseEdge = buttons == 0 && lastButtons != 0;
  const int doubleBit = pressEdge && hit.node ? clicks.press(hit.node, time) : 0;
  auto send = [&](Registration& r, int type, INode3D* node, int bits) {
    LaserEvent e;
    e.type = type;
    e.buttons = bits;
    e.ray = ray;
    e.hit = node == hit.node ? hit : RayHit{node, -1, {}};
    r.handler->laserEvent(e);
  };
  // A copy: a handler may unregister while it is told.
  std::vector<Registration> list = registrations;
  for (Registration& r : list) {
    // A node that has been destroyed is forgotten before its pointer can be compared or sent to a
    // handler.
    if (r.hovered && r.hoveredAlive.expired()) r.hovered = nullptr;
    if (r.captured && r.capturedAlive.expired()) r.captured = nullptr;
    const bool meets = hit.node && (hit.node->flags & r.nodeMask);
    if (r.hovered && r.hovered != hit.node) {
      if (r.eventFlags & LaserEvent::Leave) send(r, LaserEvent::Leave, r.hovered, buttons);
      r.hovered = nullptr;
    }
    // Hover is recorded only here, so a registration without Enter among its flags gets no Leave
    // either.
    if (meets && !r.hovered && (r.eventFlags & LaserEvent::Enter)) {
      r.hovered = hit.node;
      r.hoveredAlive = hit.node->lifetime();
      send(r, LaserEvent::Enter, hit.node, buttons);
    }
    if (pressEdge && meets && (r.eventFlags & LaserEvent::Press)) {
      r.captured = hit.node;
      r.capturedAlive = hit.node->lifetime();
      send(r, LaserEvent::Press, hit.node, buttons | doubleBit);
    } else if (r.captured && !releaseEdge) {
      const int type = r.eventFlags & LaserEvent::Drag ? LaserEvent::Drag : LaserEvent::MoveOver;
      if (r.eventFlags & type) send(r, type, r.captured, buttons);
    }
    if (releaseEdge && r.captured) {
      if (r.eventFlags & LaserEvent::Release) send(r, LaserEvent::Release, r.captured, buttons);
      r.captured = nullptr;
    }
  }
  // Keep the hover and capture state of handlers still registered.
  for (Registration& now : registrations)
    for (const Registration& r : list)
      if (r.handler == now.handler && r.nodeMask == now.nodeMask) {
        now.hovered = r.hovered;
        now.captured = r.captured;
        now.hoveredAlive = r.hoveredAlive;
        now.capturedAlive = r.capturedAlive;
      }
  lastButtons = buttons;
}
