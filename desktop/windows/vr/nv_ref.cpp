// desktop/windows/vr/nv_ref.cpp - reading and writing the bound variable as text.
#include "desktop/windows/vr/nv_ref.h"

#include "foundation/log/log.h"
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string NVRef::value() const {
  switch (type) {
    case Int:
      return std::to_string(*static_cast<int*>(target));
    case Float: {
      char buf[32];
      snprintf(buf, sizeof buf, "%g", static_cast<double>(*static_cast<float*>(target)));
      return buf;
    }
    case Text:
      return *static_cast<std::string*>(target);
  }
  return "";
}

bool NVRef::set(const std::string& text) {
  switch (type) {
    case Int:
      *static_cast<int*>(target) = atoi(text.c_str());
      return true;
    case Float: {
      // Read values land in the projection, where a non-number or a 0 field of view would break it.
      char* end = nullptr;
      const double d = strtod(text.c_str(), &end);
      if (end == text.c_str() || *end != 0 || !std::isfinite(d)) {
        logPrintf("NVRef", "set", LOG_WARN, "'%s' is not a number for '%s', keeping %s", text.c_str(), key.c_str(),
                  value().c_str());
        return false;
      }
      *static_cast<float*>(target) = std::clamp(static_cast<float>(d), lo, hi);
      return true;
    }
    case Text:
      *static_cast<std::string*>(target) = text;
      return true;
  }
  return false;
}
