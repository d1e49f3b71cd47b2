// desktop/render/gl/gl_named_shaders.h - GLNamedShaders, the process-wide programs by name, made on first request.
#pragma once

#include "desktop/base/named_objects.h"

class GLProgram;

// A name's program comes from the loaders and factories; one that cannot be
// loaded is asked for again on the next request. The GUI empties the registry
// when the GL context is reset.
class GLNamedShaders : public NamedObjects {
 public:
  RefCount* create(const std::string& name) override;
  // The program stored under name (no reference for the caller), or null.
  GLProgram* program(const std::string& name);

  static GLNamedShaders& instance();
};
