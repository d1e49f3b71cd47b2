// script/vm_check.h - VMCheck, a process-wide registry of valid memory ranges for debugging.
//
// Constructing a VMCheck checks one address: nothing is printed when a valid
// range holds it; otherwise a "not valid" line (and the invalidated range that
// held it, if any) goes to standard output.
#pragma once

#include "foundation/text/sstring.h"

class VMCheck {
 public:
  VMCheck(const void* address, const char* note = nullptr);

  // Registers [begin, end) as valid (only when begin < end), replacing every overlapping record.
  static void add(const void* begin, const void* end, const char* description);
  // Marks every record overlapping [begin, end) as not valid.
  static void invalidate(const void* begin, const void* end);
  static void printAll();
  // Removes every record and restarts the serial numbers.
  static void clearAll();
};
