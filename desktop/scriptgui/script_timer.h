// desktop/scriptgui/script_timer.h - ScriptTimer, one pending timer of a show script, and the order that keeps timers of equal due times apart.
//
// A replay holds the application clock still, so two timers made in one
// instant with equal timeouts share a due time: the order falls back to the
// creation number, and both fire, the older first.
#pragma once

#include "foundation/value/ext_object.h"
#include <cstdint>
#include <set>
#include <string>

struct ScriptTimer {
  std::string identifier;
  double due = 0;         // seconds of the application clock
  uint64_t created = 0;   // increasing over the timers of one owner
  ExtObject function;     // a FunctionReference

  struct Order {
    bool operator()(const ScriptTimer& a, const ScriptTimer& b) const {
      return a.due != b.due ? a.due < b.due : a.created < b.created;
    }
  };
};

using ScriptTimerSet = std::set<ScriptTimer, ScriptTimer::Order>;
