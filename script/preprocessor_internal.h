// script/preprocessor_internal.h - the ZyloScript preprocessor: "@include" expansion with "@file"/"@line" markers.
#pragma once

#include "foundation/text/sstring.h"

// One level of the include recursion; the top-level source has no record.
struct IncludeChain {
  SString name;  // as written in the directive
  const IncludeChain* parent;  // the including file's record, null for the first level
};

// Expands the include directives of text in place, in one pass that does not
// know comments or string literals. Each included text is framed by
// "@file NAME\n@line 1\n" and a marker pair that restores the includer's name
// and line. fileName may be null (the empty name). False after a logged error.
bool preprocessScript(SString& text, const char* fileName, const IncludeChain* chain,
                      const char* includeDir);

// Reads an include file; when it is missing, tries again with the file name
// one directory up, until the path has no directory left.
bool loadIncludeFile(SString path, SString& content);
