// fuzz/foundation/value_format_fuzz.cpp - the "%" operator of script strings: any format, and each accepted conversion against snprintf.
#include "foundation/value/ext_value.h"
#include "fuzz/fuzz_support.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Reads the input front to back; past its end every read gives 0.
struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  // at stops at size, so a short input still gives a full set of values, with zeros for the
  // missing bytes.
  uint8_t byte() { return at < size ? data[at++] : 0; }
  int32_t int32() {
    uint32_t v = 0;
    // The first byte read is the highest: 0, 0, 1, 2 gives 258 on a host of either byte order.
    for (int i = 0; i < 4; i++) v = v << 8 | byte();
    return static_cast<int32_t>(v);
  }
  double real() {
    uint64_t bits = 0;
    for (int i = 0; i < 8; i++) bits = bits << 8 | byte();
    double v;
    memcpy(&v, &bits, sizeof v);
    return v;
  }
};

// What snprintf prints, however long.
template <typename T>
std::string printed(const std::string& format, T value) {
  // With a null buffer and size 0, snprintf only returns the length it needs; a negative result,
  // an error, leaves the text empty.
  int length = snprintf(nullptr, 0, format.c_str(), value);
  std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  if (length > 0) snprintf(text.data(), text.size() + 1, format.c_str(), value);
  return text;
}

// The conversion the input describes, printed both ways; they must agree.
void compareWithPrintf(Reader& in) {
  static const char letters[] = "cdpuxXefgs";
  std::string conversion = "%";
  // Bits 0 to 4 pick flag characters, 0x20 a width and 0x40 a precision, each 0 to 39. Flags 0x29
  // with width byte 45 start the conversion as %-05.
  uint8_t flags = in.byte();
  for (int bit = 0; bit < 5; bit++)
    if (flags & (1 << bit)) conversion += "-+ 0#"[bit];
  if (flags & 0x20) conversion += std::to_string(in.byte() % 40);
  if (flags & 0x40) conversion += "." + std::to_string(in.byte() % 40);
  char letter = letters[in.byte() % (sizeof letters - 1)];
  conversion += letter;

  ExtValue value;
  std::string expected;
  switch (letter) {
    case 'e':
    case 'f':
    case 'g': {
      double d = in.real();
      value.setDouble(d);
      expected = printed(conversion, d);
      break;
    }
    case 's': {
      std::string text;
      for (uint8_t c = in.byte(); c != 0; c = in.byte()) text += static_cast<char>(c);
      value.setString(SString(text.c_str()));
      expected = printed(conversion, text.c_str());
      break;
    }
    case 'p': {
      int32_t i = in.int32();
      value.setInt(i);
      expected = printed(conversion, reinterpret_cast<void*>(static_cast<intptr_t>(i)));
      break;
    }
    default: {
      int32_t i = in.int32();
      value.setInt(i);
      // The argument type must match the letter, or snprintf has undefined behaviour; -1 under u
      // is expected as 4294967295.
      if (letter == 'c' || letter == 'd')
        expected = printed(conversion, i);
      else
        expected = printed(conversion, static_cast<unsigned>(i));
      break;
    }
  }
  const ExtValue* values[1] = {&value};
  SString got = ExtValue::format(SString(conversion.c_str()), values, 1);
  // The length is passed because c with value 0 prints a zero byte, where a plain C string would
  // end.
  if (std::string(got.c_str(), static_cast<size_t>(got.len())) != expected) {
    fprintf(stderr, "format \"%s\": got \"%s\", printf gives \"%s\"\n", conversion.c_str(), got.c_str(),
            expected.c_str());
    abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  (void)ready;
  if (size == 0) return 0;
  Reader in{data + 1, size - 1};
  if (data[0] & 1) {
    compareWithPrintf(in);
    return 0;
  }
  // Any format text, with an int, a double, a text and a time to use.
  ExtValue number(in.int32()), real(in.real()), text(SString("text")), time(in.real());
  const ExtValue* values[] = {&number, &real, &text, &time, &number, &real};
  // in.at never passes size - 1, so the length cannot wrap below zero. The values above took 20
  // bytes, so the format starts at offset 21 of the input, or is empty.
  SString format = fuzzText(data + in.at + 1, size - in.at - 1, 4096);
  // The count runs from 0 to 6, the size of the array, so conversions can outnumber the values.
  ExtValue::format(format, values, static_cast<int>(data[0] >> 1) % 7);
  return 0;
}
