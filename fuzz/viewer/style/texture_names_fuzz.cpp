// fuzz/viewer/style/texture_names_fuzz.cpp - any bytes as a world texture text split into face names, and as a file name the loader options resolve.
#include "fuzz/fuzz_support.h"
#include "viewer/style/ssg_loader_ext.h"
#include "viewer/style/ssg_tex_cube.h"
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

const bool setUp = fuzzSetUp();

// A resolved path ends with the name's file part and fits the library's buffer or is refused.
void checkResolved(const SSGLoaderExt& options, const SString& name) {
  SString resolved = options.resolvePath(name.c_str());
  const char* file = name.c_str();
  for (const char* p = name.c_str(); *p; p++)
    if (*p == '/' || *p == '\\') file = p + 1;
  size_t fileLength = std::strlen(file);
  if (static_cast<size_t>(resolved.len()) < fileLength ||
      std::strcmp(resolved.c_str() + resolved.len() - fileLength, file) != 0)
    abort();
  char path[1024];
  options.makeTexturePath(path, name.c_str());
  if (std::strlen(path) >= sizeof path) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SString text = fuzzText(data, size, 4096);
  SString names[SSGTexCube::FACES];
  SSGTexCube::faceTextureNames(text, names);
  SSGLoaderExt options;
  options.styleDir = "3dobj/style";
  for (const SString& name : names) {
    if (name.len() > text.len() + 1) abort();
    // The library hands file names over as C strings.
    checkResolved(options, SString(name.c_str()));
  }
  checkResolved(options, fuzzCText(data, size, 4096));
  return 0;
}
