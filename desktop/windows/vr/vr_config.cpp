// desktop/windows/vr/vr_config.cpp - reading and writing "vr.config".
#include "desktop/windows/vr/vr_config.h"

#include "foundation/files/stdio_files.h"
#include "foundation/files/virt_file.h"
#include "foundation/files/virt_file_system.h"
#include "foundation/log/log.h"
#include <memory>

namespace {
const char* const FILE_NAME = "vr.config";
const std::string VERSION = "v1:";

// The buffer is assigned only after a successful open, so a failed one leaves the caller's text
// untouched.
bool readVirtual(std::string& buffer) {
  std::unique_ptr<VirtFILE> f(Vfopen(FILE_NAME, "rb"));
  if (!f) return false;
  std::string data;
  char chunk[4096];
  for (size_t n; (n = f->Vread(chunk, 1, sizeof chunk)) > 0;) data.append(chunk, n);
  buffer = data;
  return true;
}
}  // namespace

bool loadVRConfig(std::string& buffer) {
  const bool fromApp = readVirtual(buffer);
  const bool fromHere = readCompleteFile(FILE_NAME, buffer, false);
  return fromApp || fromHere;
}

bool saveVRConfig(const std::string& text) {
  std::unique_ptr<VirtFILE> f(Vfopen(FILE_NAME, "wb"));
  const std::string data = VERSION + text;
  // A failed open makes this false, so the test below stops before it would call Vclose on a null
  // f.
  const bool written = f && f->Vwrite(data.data(), 1, data.size()) == data.size();
  if (!written || f->Vclose() != 0) {
    logPrintf("VRConfig", "saveVRConfig", LOG_ERROR, "couldn't write '%s'", FILE_NAME);
    return false;
  }
  return true;
}

void applyVRConfig(VRLensSettings& s) {
  std::string buffer;
  if (!loadVRConfig(buffer)) {
    s = VRLensSettings();
    return;
  }
  // A file shorter than the prefix, even an empty one, compares unequal and ends here, so the
  // substr below starts within the text.
  if (buffer.compare(0, VERSION.size(), VERSION) != 0) {
    logPrintf("VRConfig", "applyVRConfig", LOG_WARN, "'%s' does not begin with '%s', ignored", FILE_NAME,
              VERSION.c_str());
    return;
  }
  // Parsed values reach s through these refs. Unlike the branch without a file, s is not reset to
  // defaults first.
  std::vector<NVRef> refs = lensSettingsRefs(s);
  parseSettings(refs, buffer.substr(VERSION.size()));
}
