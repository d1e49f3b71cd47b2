// fuzz/desktop/render/font/utf8_text_fuzz.cpp - the UTF-8 decoder, the cluster reader and the byte helpers on any bytes.
#include "desktop/render/font/utf8_text.h"
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The helpers read C strings, so each piece between zero bytes is one text.
void checkText(const char* text) {
  const int bytes = static_cast<int>(std::strlen(text));
  for (const char* p = text; *p;) {
    const char* before = p;
    const int32_t code = decodeUtf8(p);
    const long consumed = p - before;
    if (consumed < 1 || consumed > 4) std::abort();
    // Only scalar values come out, and a replacement takes one byte.
    if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) std::abort();
    if (code == REPLACEMENT_CHARACTER && consumed != 1 && std::strncmp(before, "\xEF\xBF\xBD", 3) != 0) std::abort();
  }
  char sequence[CLUSTER_BUFFER];
  int clusters = 0;
  for (const char* p = text; *p; clusters++) {
    const char* before = p;
    const int32_t code = nextCluster(p, sequence);
    if (p == before) std::abort();  // every cluster consumes a byte
    if (code == CLUSTER_SEQUENCE && std::strlen(sequence) >= CLUSTER_BUFFER) std::abort();
  }
  if (clusters != clusterCount(text) || clusters != utf8Length(text, bytes)) std::abort();
  if (skipClusters(text, clusters) != bytes) std::abort();
  for (int cut = 0; cut <= bytes; cut++)
    if (utf8CutLength(text, cut) > cut) std::abort();
  if (codePointsByteLength(text, codePointCountZ(text)) != bytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  for (size_t start = 0; start <= input.size(); start += std::strlen(input.c_str() + start) + 1)
    checkText(input.c_str() + start);
  return 0;
}
