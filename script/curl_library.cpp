// script/curl_library.cpp - opens libcurl and looks up the functions the URL call uses.
#include "script/curl_library_internal.h"

#include "foundation/log/log.h"
#include <dlfcn.h>

namespace {

// Debian's runtime package installs the library under its soname only.
constexpr const char* kLibraryName = "libcurl.so.4";

template <typename Function>
bool find(void* library, const char* name, Function& function) {
  // dlsym gives an untyped address; the cast takes its type from the field passed in, so each
  // field's signature must match libcurl's own.
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

}  // namespace

const CurlLibrary* CurlLibrary::get() {
  // Both statics outlive the call. loaded turns true only after a complete lookup, so a failed
  // attempt is repeated on the next call.
  static CurlLibrary functions;
  static bool loaded = false;
  if (loaded) return &functions;
  void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    // dlerror clears its message when read, so it is read once and kept.
    const char* reason = dlerror();
    logPrintf("HTTP", "fetchURL", LOG_ERROR, "Can't load the URL library %s: %s", kLibraryName,
              reason ? reason : "unknown error");
    return nullptr;
  }
  // The chain stops at the first missing name, leaving the later fields unset.
  loaded = find(library, "curl_easy_init", functions.easyInit) &&
           find(library, "curl_easy_cleanup", functions.easyCleanup) &&
           find(library, "curl_easy_reset", functions.easyReset) &&
           find(library, "curl_easy_setopt", functions.easySetopt) &&
           find(library, "curl_easy_perform", functions.easyPerform) &&
           find(library, "curl_slist_append", functions.slistAppend) &&
           find(library, "curl_slist_free_all", functions.slistFreeAll);
  if (!loaded) {
    logPrintf("HTTP", "fetchURL", LOG_ERROR, "The URL library %s lacks a function", kLibraryName);
    // Pointers already found go stale here; returning null keeps callers from them, and the next
    // attempt overwrites them.
    dlclose(library);
    return nullptr;
  }
  return &functions;
}
