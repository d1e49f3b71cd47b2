// tests/foundation/param/param_call.h - calling the members of a property interface from tests, arguments in script order.
#pragma once

#include "foundation/value/ext_value.h"
#include "foundation/param/param_interface.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

// Calls row index with the arguments given first to last (the table wants them last first).
inline ExtValue callRow(ParamInterface& param, int index, std::initializer_list<ExtValue> arguments) {
  std::vector<ExtValue> reversed(arguments.begin(), arguments.end());
  std::reverse(reversed.begin(), reversed.end());
  reversed.emplace_back();  // keeps data() valid for calls without arguments
  ExtValue result;
  param.call(index, reversed.data(), &result);
  return result;
}

inline ExtValue call(ParamInterface& param, const char* id, std::initializer_list<ExtValue> arguments = {}) {
  int index = param.findId(id);
  EXPECT_GE(index, 0) << id;
  return callRow(param, index, arguments);
}

// A field's value, or what procedure id returns for the arguments given first to last.
inline ExtValue getOrCall(ParamInterface& param, const char* id, std::vector<ExtValue> arguments = {}) {
  int index = param.findId(id);
  EXPECT_GE(index, 0) << id;
  if (index >= 0 && param.getType(index)[0] != 'p') return param.getExtValue(index);
  std::vector<ExtValue> reversed(arguments.rbegin(), arguments.rend());
  reversed.emplace_back();  // keeps data() valid for calls without arguments
  ExtValue result;
  param.call(index, reversed.data(), &result);
  return result;
}

// Calls procedure id as the machine does, with the result written into the cell of the last argument.
inline ExtValue callInPlace(ParamInterface& param, const char* id, std::initializer_list<ExtValue> arguments) {
  int index = param.findId(id);
  EXPECT_GE(index, 0) << id;
  std::vector<ExtValue> cells(arguments.begin(), arguments.end());
  std::reverse(cells.begin(), cells.end());
  if (cells.empty()) cells.emplace_back();
  param.call(index, cells.data(), cells.data());
  return cells[0];
}
