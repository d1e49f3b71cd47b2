// fuzz/desktop/render/font/utf8_text_fuzz.cpp - the UTF-8 decoder, the cluster reader and the byte helpers on any bytes.
#include "desktop/render/font/utf8_text.h"
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const int bytes = static_cast<int>(std::string(text.c_str()).size());
  char sequence[CLUSTER_BUFFER];
  int clusters = 0;
  for (const char* p = text.c_str(); *p; clusters++) {
    const char* before = p;
    const int32_t code = nextCluster(p, sequence);
    if (p == before) std::abort();  // every cluster consumes a byte
    if (code == CLUSTER_SEQUENCE && std::string(sequence).size() >= CLUSTER_BUFFER) std::abort();
  }
  if (clusters != clusterCount(text.c_str()) || clusters != utf8Length(text.c_str(), bytes)) std::abort();
  if (skipClusters(text.c_str(), clusters) != bytes) std::abort();
  for (int cut = 0; cut <= bytes; cut++)
    if (utf8CutLength(text.c_str(), cut) > cut) std::abort();
  if (codePointsByteLength(text.c_str(), codePointCountZ(text.c_str())) != bytes) std::abort();
  return 0;
}
