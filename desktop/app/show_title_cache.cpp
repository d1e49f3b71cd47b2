// desktop/app/show_title_cache.cpp - ShowTitleCache.
#include "desktop/app/show_title_cache.h"

#include "foundation/log/logger_to_memory.h"
#include "foundation/param/multi_param_loader.h"
#include "foundation/param/param.h"
#include "foundation/value/ext_object.h"
#include "shell/show_manager.h"

std::map<std::string, SString>& ShowTitleCache::entries() {
  static std::map<std::string, SString> cache;
  return cache;
}

SString ShowTitleCache::title(const SString& name) {
  auto& cache = entries();
  const std::string key(name.c_str(), name.len());
  auto found = cache.find(key);
  if (found != cache.end()) return found->second;
  SString text = readTitle(name);
  if (text.len() == 0) text = SString("#") + name;
  cache.emplace(key, text);
  return text;
}

// Only the title is read; what the load complains about is the show's
// business when it runs, so the messages are caught here.
SString ShowTitleCache::readTitle(const SString& name) {
  LoggerToMemory quiet(LOGGER_ENABLE);
  SString title;
  Param titles(ShowManager::getTitleTable(), &title);
  MultiParamLoader loader;
  loader.addObject(ExtObject::uncounted(nullptr, &titles));
  const SString path = SString("scripts/") + name + SString(".show");
  const bool complete = loader.openFile(path.c_str()) && loader.run();
  loader.closeFile();
  return complete ? title : SString();
}
