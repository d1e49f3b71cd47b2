// tests/desktop/scriptgui/obj3d_services_scope.h - ServicesInScope, Obj3D's services for one test scope.
#pragma once

#include "desktop/scriptgui/obj3d.h"

// Declared after what the services point at, so that Obj3D lets go of them first.
struct ServicesInScope {
  explicit ServicesInScope(const Obj3DServices& services) { Obj3D::setServices(services); }
  ~ServicesInScope() { Obj3D::setServices({}); }
};
