// sim/world/fence_surface.cpp - FenceSurface: pushing points back into the world square.
#include "sim/world/fence_surface.h"

bool FenceSurface::test(const Pt3D& p, const Pt3D&, Pt3D& contact) {
  contact = p;
  if (p.x < 0)
    contact.x = 0;
  else if (p.x > size)
    contact.x = size;
  if (p.y < 0)
    contact.y = 0;
  else if (p.y > size)
    contact.y = size;
  return contact.x != p.x || contact.y != p.y;
}
