// desktop/app/front_end_options.cpp - the front end's option letters and the screen they describe.
#include "desktop/app/front_end_options.h"

#include "desktop/render/gl/gl_capabilities.h"
#include "foundation/log/log.h"
#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Reads option letters into FrontEndOptions and derives the GUI's screen from them.
// parseFrontEndOptions switches on the character after the dash and hands the rest to the number
// readers, whose results mostly pass through inRange or intInRange to be clamped. Once a GL
// context is current, frontEndWindowFitsGL checks the chosen size, and frontEndScreen turns a
// window size and the margins into the usable area.
bool startsWithDigit(const char* text) { return std::isdigit(static_cast<unsigned char>(text[0])) != 0; }

// Clamped to int: a wrapped value could turn a large number into 0.
int readInt(const char* text) {
  // Text without a leading number reads as 0, which the caller's range then corrects: "-wabc" ends
  // as a width of 1.
  return static_cast<int>(std::clamp(std::strtol(text, nullptr, 10), long(INT_MIN), long(INT_MAX)));
}

// Decimal only: strtod would also take hexadecimal, "inf" and "nan".
double readDecimal(const char* text) {
  const char* p = text;
  if (*p == '-' || *p == '+') p++;
  if (!std::isdigit(static_cast<unsigned char>(*p)) && *p != '.') return 0;
  return std::strtod(text, nullptr);
}

// A value outside low..high is clamped to it, with a warning naming the option.
double inRange(double value, const char* option, double low, double high) {
  if (value >= low && value <= high) return value;
  const double clamped = value < low ? low : high;
  logPrintf("FrontEnd", "parseOptions", LOG_WARN, "%s%g is outside %g..%g; %g is used", option, value, low, high,
            clamped);
  return clamped;
}

int intInRange(double value, const char* option, int low, int high) {
  // The clamp comes before the cast, so the value fits an int.
  return static_cast<int>(inRange(value, option, low, high));
}

// "l,t,r,b": a missing value takes the one before it; empty tokens are skipped; a missing first value is 0.
void readMargins(const char* text, int margins[4]) {
  // "10,20" gives 10, 20, 20, 20 and ",5" gives 5 on all sides. In "5,x" the unreadable token
  // counts as 0 and ends the reading, which gives 5, 0, 0, 0.
  int count = 0, last = 0;
  for (const char* p = text; *p && count < 4;) {
    if (*p == ',') {
      p++;
      continue;
    }
    char* end = nullptr;
    const long value = std::strtol(p, &end, 10);
    if (end == p) {
      margins[count++] = last = 0;
      break;
    }
    last = intInRange(static_cast<double>(value), "-b", 0, FrontEndOptions::MAX_WINDOW_SIDE);
    margins[count++] = last;
    p = end;
  }
  for (; count < 4; count++) margins[count] = last;
}

}  // namespace

void parseFrontEndOptions(int argc, char** argv, FrontEndOptions& o, bool frameOptions) {
  for (int i = 1; i < argc; i++) {
    const char* arg = argv[i];
    if (arg[0] != '-') continue;
    // Must come before the letter tests, which would take it for an -f option; this way it also
    // works without frameOptions.
    if (std::strncmp(arg, "-font=", 6) == 0) {
      o.fontFamilies = arg + 6;
      continue;
    }
    // For a lone "-" this points just past the terminator, but the switch then goes to default and
    // does not read it.
    const char* value = arg + 2;
    if (!frameOptions && (arg[1] == 'F' || arg[1] == 'f' || arg[1] == 'L')) continue;
    switch (arg[1]) {
      case 'F':
      case 'f':
        if (!startsWithDigit(value)) break;
        o.fixedRate = static_cast<float>(
            intInRange(readInt(value), arg[1] == 'f' ? "-f" : "-F", 0, FrontEndOptions::MAX_FRAME_RATE));
        // A later -F changes the rate but does not turn the limiter on again.
        if (arg[1] == 'f') o.frameLimiter = false;
        break;
      case 'L': {
        const double rate = readDecimal(value);
        // "-L50" gives a period of 0.02 s. A rate between 0 and 1 is raised to 1, while 0 or less
        // leaves the period as it was.
        if (rate > 0)
          o.framePeriod = static_cast<float>(1 / inRange(rate, "-L", 1, FrontEndOptions::MAX_FRAME_RATE));
        else
          logPrintf("FrontEnd", "parseOptions", LOG_WARN, "-L needs frames per second above 0, not \"%s\"", value);
        break;
      }
      case 'P':
        // The fraction is dropped before the range test, so a value less than 1 above the maximum
        // counts as the maximum and gives no warning.
        o.dpi = intInRange(std::trunc(readDecimal(value)), "-P", 1, GUI_MAX_DPI);
        break;
      case 'b':
        readMargins(value, o.margins);
        break;
      case 'h':
        o.height = intInRange(readInt(value), "-h", 1, FrontEndOptions::MAX_WINDOW_SIDE);
        break;
      case 'w':
        o.width = intInRange(readInt(value), "-w", 1, FrontEndOptions::MAX_WINDOW_SIDE);
        break;
      case 't':
        o.title = value;
        break;
      case 'o':
        o.openText = value;
        break;
      case 'p':
        o.idleCallback = readInt(value) != 0;
        break;
      case 'm':
        o.navigationMode = std::clamp(readInt(value), 0, 4);
        break;
      default:
        break;
    }
  }
}

bool frontEndWindowFitsGL(const FrontEndOptions& o) {
  int width = 0, height = 0;
  maxWindowSize(width, height);
  // A window exactly as large as the limit still fits.
  if (o.width <= width && o.height <= height) return true;
  logPrintf("FrontEnd", "run", LOG_ERROR,
            "a window of %dx%d is larger than the GL can draw (%dx%d): give a smaller -w or -h", o.width, o.height,
            width, height);
  return false;
}

GUIScreen frontEndScreen(const FrontEndOptions& o, int width, int height) {
  GUIScreen s;
  s.width = width;
  s.height = height;
  s.dpi = o.dpi;
  s.safeX = o.margins[0];
  s.safeY = o.margins[1];
  // Margins of 10 left and 20 right leave 770 of a width of 800.
  s.safeWidth = width - o.margins[0] - o.margins[2];
  s.safeHeight = height - o.margins[1] - o.margins[3];
  s.navigationMode = o.navigationMode;
  return s;
}
