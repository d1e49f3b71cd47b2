// desktop/scene/model_loader.h - ModelLoader, the reader of .pm model files: meshes, materials, bones, animations and a free text.
//
// A file it cannot trust (short, with counts or indices that do not fit, bone
// parents in a cycle, names without their terminator) is refused whole with
// one "Cannot load" warning; nothing of it survives.
#pragma once

#include <string>

class INode3D;

class ModelLoader {
 public:
  // name: the model name without ".pm"; relative names are looked up in the model cache's model directory.
  // The root of a new model owned by the caller, or null (wrong magic or version, or no mesh: silently).
  static INode3D* loadFromFile(const std::string& name);
};
