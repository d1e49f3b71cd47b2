// foundation/param/load_options.h - LoadOptions, the options and results of the text object format readers.
#pragma once

// Every member is optional; a zeroed LoadOptions reads quietly from the start.
struct LoadOptions {
  bool warnUnknownFields = false;  // multi-line form: warn about unknown ids
  bool* abortFlag = nullptr;       // reading stops before the next line once it points to true
  // Advanced by every line read; when present, messages carry line numbers and
  // script fields get "@file"/"@line" markers.
  int* lineNumber = nullptr;
  int offset = 0;            // single-line form: where reading starts; moved past the line read
  bool parseFailed = false;  // single-line form, output: a value fell back to its default
};
