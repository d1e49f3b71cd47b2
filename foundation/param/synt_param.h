// foundation/param/synt_param.h - SyntParam, a compact settings string edited as an object.
//
// The string (such as a neuron's "id=value, ..." properties) is read in the
// single-line text object form into a private instance of the table's class;
// the usual ParamInterface operations read and change the values; update() and
// the destructor write them back (all with names; with defaults kept, fields
// equal to their defaults and "x"/"o" fields are left out). The table may be
// any static table: the values live in a ParamObject over a private copy of it.
#pragma once

#include "foundation/param/param.h"
#include "foundation/text/sstring.h"

class ParamObject;

class SyntParam : public Param {
 public:
  // text, when given, is read now and written back on destruction; it must
  // outlive this object.
  SyntParam(const ParamEntry* table, SString* text, bool handleDefaults);
  // Shares the string; own table and copies of the values.
  SyntParam(const SyntParam& other);
  SyntParam& operator=(const SyntParam&) = delete;
  ~SyntParam() override;

  // Writes the values to out, or to the attached string when out is null.
  void update(SString* out = nullptr);
  // Reads the values from in, or from the attached string when in is null.
  void reload(SString* in = nullptr);

 private:
  // A fresh instance of the private table holding its defaults (null for a table without values).
  ParamObject* newInstanceWithDefaults();

  ParamObject* values = nullptr;    // owned
  ParamObject* defaults = nullptr;  // owned, or null
  ParamEntry* privateTable = nullptr;  // owned; texts shared with the source table
  SString* text;                       // not owned
};
