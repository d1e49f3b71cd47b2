// desktop/windows/vr/laser_dispatcher.h - LaserDispatcher, which casts the laser's ray each frame and sends laser events.
//
// A handler registers for event types and for nodes whose flags meet its
// mask. A press captures the node for the handler until the release, and
// while captured it gets drag (or move-over) every frame, with distance -1
// once the ray has left the node. Handlers are not owned and must
// unregister before they go.
#pragma once

#include "desktop/windows/vr/laser_double_click.h"
#include "desktop/windows/vr/laser_event.h"
#include <cstdint>
#include <memory>
#include <vector>

class LaserDispatcher {
 public:
  void add(LaserEventHandler* handler, int eventFlags, uint32_t nodeMask);
  void remove(LaserEventHandler* handler);
  // One frame: the ray cast into root, events sent; time in seconds.
  void dispatch(INode3D* root, const LaserRay3& ray, int buttons, double time);
  // The last frame's nearest hit.
  const RayHit& lastHit() const { return hit; }

 private:
  struct Registration {
    LaserEventHandler* handler = nullptr;
    int eventFlags = 0;
    uint32_t nodeMask = 0;
    INode3D* hovered = nullptr;
    INode3D* captured = nullptr;
    // Nodes may go while pointed at: their lifetimes tell.
    std::weak_ptr<const void> hoveredAlive, capturedAlive;
  };
  std::vector<Registration> registrations;
  LaserDoubleClick clicks;
  RayHit hit;
  int lastButtons = 0;
};
