// desktop/render/gl/shader_loader.h - ShaderLoader, the registered loaders that turn a program name into its source.
//
// Loaders are asked in ascending priority, and among equal priorities the one
// registered last first; the first source given wins (a loader declines with
// null). Registrations last until exit. The generated fixed-function
// variants (priority 5) and the GLSL file loader (priority 10) are registered
// when the list is first used.
#pragma once

#include <map>
#include <memory>
#include <string>

class ShaderLoader {
 public:
  // What a loader gives: a name and a key/value attribute map (ordered by key)
  // that the program factories choose a class by.
  struct Source {
    virtual ~Source() = default;
    std::string name;
    std::map<std::string, std::string> attributes;
  };

  virtual ~ShaderLoader() = default;
  virtual std::shared_ptr<Source> load(const std::string& name) = 0;

  // Not owned; the loader must live until exit.
  static void registerLoader(ShaderLoader* loader, int priority);
  // The first source the loaders give, null when all decline.
  static std::shared_ptr<Source> loadFirst(const std::string& name);
};

using ShaderSource = std::shared_ptr<ShaderLoader::Source>;

namespace ShaderLoaderGL {

// The two GLSL texts of a program (without the standard uniform declarations,
// which the program's uniform table supplies when it compiles).
struct VertexAndFragmentSource : ShaderLoader::Source {
  std::string vertex;
  std::string fragment;
};

}  // namespace ShaderLoaderGL
