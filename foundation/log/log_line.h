// foundation/log/log_line.h - logLine, the text of one log line: "[LEVEL] object.method: text".
#pragma once

#include "foundation/text/sstring.h"

// "<label>object.method: text<end>". The label is labels[logLevelIndex(level)]
// from a five-entry table (debug .. critical), or logLevelPrefix(level) when
// labels is null. Null names, text and end read as "".
SString logLine(int level, const char* object, const char* method, const char* text, const char* end = "",
                const char* const* labels = nullptr);
