// foundation/param/param_entry.h - ParamEntry, one row of a property table, with the flag and set-result bits.
//
// Table layout for G groups and N fields:
//   row 0          header: id = name of group 0, group = G, flags = N, name = class name,
//                  type = class description, help = class long name (may be null)
//   rows 1..G-1    the other groups; only id (the group name) is used
//   rows G..G+N-1  fields and procedures: field index i is row G + i
//   row G+N        end marker: id null
// Type strings: "d [min [max [default]]] [~name0~name1...]", "f [min [max [default]]]",
// "s [multiline [maxlength [default]]]", "oClass", "x", "p[ ][result](arguments)".
#pragma once

#include <cstddef>
#include <cstdint>

class ExtValue;

enum ParamFlags : int32_t {
  PARAM_READONLY = 0x1,
  PARAM_NOTSAVED = 0x2,
  // Carried in tables, interpreted by nothing: scripts read flags as numbers
  // (Interface.getFlags), so rows keep the bits they were written with.
  PARAM_CARRIED4 = 0x4,
  PARAM_CARRIED8 = 0x8,
  PARAM_USERREADONLY = 0x10,
  PARAM_UNLISTED = 0x20,
  PARAM_OWNEDTEXTS = 0x40,
  PARAM_OWNEDSTORAGE = 0x80,
  // Carried, interpreted by nothing: script classes set it on the members that
  // act on one instance (not on "new" and the other class-level members).
  PARAM_INSTANCEMEMBER = 0x100,
  // Carried, interpreted by nothing (the viewer's GL constants carry it).
  PARAM_CARRIED200 = 0x200,
  PARAM_NAMEOPTIONAL = 0x400,
  PARAM_NOTLOADED = 0x800,
  PARAM_BARRIERFREE = 0x1000,
  PARAM_DEPRECATED = 0x2000,
  PARAM_SCRIPTTEXT = 0x4000,
  PARAM_OBJECTSET = 0x8000,
};

// Set-result bits, OR-combined.
enum ParamSetResult : int {
  PSET_READONLY = 1,
  PSET_CHANGED = 2,
  PSET_RAISED = 4,
  PSET_LOWERED = 8,
  PSET_NOPROPERTY = 16,
  PSET_PARSEFAILED = 32,
};

// Row functions receive the target object first; a class description (a
// table reached through its class name) has none, and then only class
// procedures, which take no object, run.
using ParamGetter = void (*)(void* object, ExtValue* result);  // result starts null
// arguments: the last argument first.
using ParamProcedure = void (*)(void* object, ExtValue* arguments, ExtValue* result);
using ParamClassProcedure = void (*)(ExtValue* arguments, ExtValue* result);  // "new" and the like
using ParamSetter = int (*)(void* object, const ExtValue* value);  // returns PSET_ bits
// A procedure's quick form, for callers that must run no other code: the
// call as the procedure makes it when it changes nothing but the object's
// own data and result, which holds no object on entry and may be the first
// argument's cell; it logs nothing, runs no script and drops no object.
// Otherwise false, with nothing changed, and the procedure is called.
using ParamQuickProcedure = bool (*)(void* object, ExtValue* arguments, ExtValue* result);

// A getter marked quick, for callers that must run no other code: it
// changes nothing, logs nothing, runs no script, drops no object and gives a
// value of its row's type. A row takes it as QuickGetter{get_x}.
struct QuickGetter {
  ParamGetter getter;
};

// The row's function: a getter for fields, the procedure or the class
// procedure for "p" rows. Kept as separate members so that reading the wrong
// kind can never call through a bad type.
struct ParamFunction {
  ParamGetter getter = nullptr;
  ParamProcedure procedure = nullptr;
  ParamClassProcedure classProcedure = nullptr;
  ParamQuickProcedure quick = nullptr;  // with procedure, or null
  bool quickGetter = false;  // getter is a QuickGetter's

  constexpr ParamFunction() = default;
  constexpr ParamFunction(std::nullptr_t) {}
  constexpr ParamFunction(ParamGetter g) : getter(g) {}
  constexpr ParamFunction(QuickGetter g) : getter(g.getter), quickGetter(true) {}
  constexpr ParamFunction(ParamProcedure p) : procedure(p) {}
  constexpr ParamFunction(ParamProcedure p, ParamQuickProcedure q) : procedure(p), quick(q) {}
  constexpr ParamFunction(ParamClassProcedure p) : classProcedure(p) {}
  constexpr bool isSet() const { return getter != nullptr || procedure != nullptr || classProcedure != nullptr; }
};

struct ParamEntry {
  const char* id;
  int32_t group;
  int32_t flags;
  const char* name;
  const char* type;
  intptr_t offset;  // byte position of the field in the target (0 with functions)
  ParamFunction function;
  ParamSetter setter;
  const char* help;
};

// True when the header of a static table counts its fields: every row but the
// header, the other group rows, the end marker (which closes the array and is
// the only row without an id) and the rows a table keeps past its fields on
// purpose (uncounted). Each static table states it in a static_assert, so a
// row added without its count does not compile.
constexpr bool paramFieldCountMatches(const ParamEntry* table, std::size_t rows, std::size_t uncounted) {
  if (rows < 2 + uncounted || table[0].group < 1 || table[rows - 1].id) return false;
  for (std::size_t r = 0; r + 1 < rows; r++)
    if (!table[r].id) return false;
  return table[0].flags == static_cast<int32_t>(rows - 1 - uncounted) - table[0].group;
}
template <std::size_t N>
constexpr bool paramFieldCountMatches(const ParamEntry (&table)[N], std::size_t uncounted = 0) {
  return paramFieldCountMatches(table, N, uncounted);
}
