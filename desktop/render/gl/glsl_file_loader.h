// desktop/render/gl/glsl_file_loader.h - GLSLFileLoader, shader sources from the files "shaders/NAME.glsl".
//
// File format: optional header lines "key = value" (spaces around either are
// dropped; a line without "=" or starting with it is ignored; the first "="
// splits), then "[VERTEX]" and the vertex text, "[FRAGMENT]" and the fragment
// text. Marker lines may be indented and may switch back and forth; section
// lines are kept as written. Include lines are expanded (IncludeReader, names
// relative to the directory). A file without markers gives empty texts.
#pragma once

#include "desktop/render/gl/shader_loader.h"

class GLSLFileLoader : public ShaderLoader {
 public:
  std::shared_ptr<Source> load(const std::string& name) override;

  std::string directory = "shaders";

  // The process-wide instance (registered with priority 10).
  static GLSLFileLoader& instance();
};
