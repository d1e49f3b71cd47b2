// desktop/render/gl/shader_loader.cpp - the loader list.
#include "desktop/render/gl/shader_loader.h"

#include "desktop/render/gl/glc_compat_fixed_loader.h"
#include "desktop/render/gl/glsl_file_loader.h"
#include "desktop/render/gl/priority_list_internal.h"

namespace {

// Builds the loader list on first use and walks it in priority order until one loader yields a
// source. Both built-in loaders are inserted during that construction, so they precede later
// registrations in time: a loader added at 10 is asked before the file loader but after the one at
// 5.
PriorityList<ShaderLoader>& loaders() {
  static PriorityList<ShaderLoader> list = [] {
    PriorityList<ShaderLoader> made;
    made.insert(&GLSLFileLoader::instance(), 10);
    made.insert(&GLCompatFixedLoader::instance(), 5);
    return made;
  }();
  return list;
}

}  // namespace

void ShaderLoader::registerLoader(ShaderLoader* loader, int priority) { loaders().insert(loader, priority); }

std::shared_ptr<ShaderLoader::Source> ShaderLoader::loadFirst(const std::string& name) {
  // inOrder returns a copy, so a loader registering another during load does not disturb this
  // loop.
  for (ShaderLoader* loader : loaders().inOrder())
    if (std::shared_ptr<Source> source = loader->load(name)) return source;
  return nullptr;
}
