// desktop/base/zlecenie.h - Zlecenie, one job of the HTTP job queue.
#pragma once

#include "foundation/text/sstring.h"
#include <cstdint>
#include <vector>

struct Zlecenie {
  enum Type { HTTP_REQUEST = 0 };  // every other type is refused when the job starts

  SString url;
  std::vector<char> post;  // sent as the body of a POST (empty: an empty body)
  int type = HTTP_REQUEST;
  void (*callback)(const Zlecenie& finished) = nullptr;
  intptr_t id = 0;  // identifies the job to its owner
  std::vector<char> result;
  bool resultNull = true;  // no body was obtained
};
