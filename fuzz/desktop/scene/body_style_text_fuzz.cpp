// fuzz/desktop/scene/body_style_text_fuzz.cpp - a model's visual style text split into style name and colour: no crash, the name taken from the text.
#include "desktop/scene/body_style_text.h"
#include "foundation/log/logger_to_memory.h"
#include "fuzz/fuzz_support.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  (void)ready;
  LoggerToMemory quiet(LOGGER_ENABLE);
  const SString text(reinterpret_cast<const char*>(data), int(size));
  const BodyStyleText style = BodyStyleText::parse(text);
  if (style.name.size() > size) abort();
  return 0;
}
