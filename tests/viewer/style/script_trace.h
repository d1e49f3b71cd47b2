// tests/viewer/style/script_trace.h - ScriptTrace, the script object "Trace" whose add(text) records what style functions ran and saw.
#pragma once

#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include "foundation/value/ext_value.h"
#include <string>
#include <vector>

struct ScriptTrace {
  std::vector<std::string> lines;

  // The object to add to a script's code, as "Trace".
  Param& object() { return param; }

 private:
  static void p_add(void* o, ExtValue* args, ExtValue* r) {
    static_cast<ScriptTrace*>(o)->lines.push_back(args[0].getString().c_str());
    r->setNull();
  }
  static constexpr ParamEntry table[] = {
      {"Trace", 1, 1, "Trace", nullptr, 0, nullptr, nullptr, nullptr},
      {"add", 0, 0, "add", "p(s line)", 0, p_add, nullptr, nullptr},
      {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
  };
  static_assert(paramFieldCountMatches(table));
  Param param{table, this};
};
