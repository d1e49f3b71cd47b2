// foundation/text/string_printf.h - printf into a standard string.
#pragma once

#include <cstdarg>
#include <string>

// The formatted text. When the formatter reports an error (a bad conversion,
// or a text above INT_MAX bytes) the result is empty.
std::string stringPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string stringPrintfV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
