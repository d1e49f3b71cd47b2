// fuzz/foundation/fuzz_sample_object.h - FuzzSample, an object with a field of every kind the text object format reads.
#pragma once

#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include "foundation/text/sstring.h"
#include "foundation/value/ext_value.h"
#include <cstddef>
#include <cstdint>

struct FuzzSample {
  SString name;
  SString info;
  SString code;
  SString fixed;
  SString shortText;
  int32_t count = 0;
  int32_t choice = 0;
  int32_t loose = 0;
  double ratio = 0;
  double wide = 0;
  ExtValue any;
  ExtObject object;

  // Class "Sample" of the table below: text fields of every flavour, clamped
  // and unclamped numbers, an enumeration, an optional-name field, a script
  // text, an ignored field, any value and an object.
  static const ParamEntry* table() {
    static const ParamEntry rows[] = {
        {"Sample", 2, 12, "Sample", "Every kind of field", 0, nullptr, nullptr, nullptr},
        {"Numbers", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
        {"name", 0, PARAM_NAMEOPTIONAL, "Name", "s 0 40", offsetof(FuzzSample, name), nullptr, nullptr, nullptr},
        {"info", 0, 0, "Information", "s 1", offsetof(FuzzSample, info), nullptr, nullptr, nullptr},
        {"code", 0, PARAM_SCRIPTTEXT, "Code", "s 1", offsetof(FuzzSample, code), nullptr, nullptr, nullptr},
        {"fixed", 0, PARAM_NOTLOADED, "Fixed", "s", offsetof(FuzzSample, fixed), nullptr, nullptr, nullptr},
        {"short", 0, 0, "Short", "s 0 3 abc", offsetof(FuzzSample, shortText), nullptr, nullptr, nullptr},
        {"count", 1, PARAM_NAMEOPTIONAL, "Count", "d 0 100 5", offsetof(FuzzSample, count), nullptr, nullptr,
         nullptr},
        {"choice", 1, 0, "Choice", "d 0 2 0 ~zero~one~two", offsetof(FuzzSample, choice), nullptr, nullptr,
         nullptr},
        {"loose", 1, 0, "Loose", "d", offsetof(FuzzSample, loose), nullptr, nullptr, nullptr},
        {"ratio", 1, 0, "Ratio", "f -1 1 0.5", offsetof(FuzzSample, ratio), nullptr, nullptr, nullptr},
        {"wide", 1, 0, "Wide", "f", offsetof(FuzzSample, wide), nullptr, nullptr, nullptr},
        {"any", 0, 0, "Any", "x", offsetof(FuzzSample, any), nullptr, nullptr, nullptr},
        {"object", 0, 0, "Object", "o", offsetof(FuzzSample, object), nullptr, nullptr, nullptr},
        {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    };
    return rows;
  }
};
