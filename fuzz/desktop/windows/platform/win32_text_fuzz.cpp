// fuzz/desktop/windows/platform/win32_text_fuzz.cpp - any bytes as a UTF-8 path and as UTF-16 units, converted both ways.
#include "desktop/windows/platform/win32_text.h"
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // Whatever the bytes, one conversion makes well-formed text, which then survives the round trip.
  const std::u16string wide = win32::utf8ToWide(bytes);
  const std::string utf8 = win32::wideToUtf8(wide);
  if (win32::utf8ToWide(utf8) != wide) std::abort();
  if (win32::posixPath(win32::windowsPath(utf8)).find('\\') != std::string::npos) std::abort();
  std::u16string units(size / 2, u'\0');
  for (size_t i = 0; i < units.size(); i++) units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
  const std::string fromUnits = win32::wideToUtf8(units);
  if (win32::wideToUtf8(win32::utf8ToWide(fromUnits)) != fromUnits) std::abort();
  return 0;
}
