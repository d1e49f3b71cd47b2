// cli/row_format.h - RowFormat, fixed-width text rows (and their header) from objects' fields, for text listings.
//
// A script defines the columns once (a field of the objects' class and a
// width each), then formats any number of objects of that class. Each owner
// (the console, every network client) keeps its own RowFormat, so one
// listing's columns never change another's. Every field is read by index
// through the object's own class and only inside its table: an index the
// class lacks, a value that is not an object and a header without a prepared
// class give empty texts.
#pragma once

#include "foundation/param/param.h"
#include "foundation/text/sstring.h"
#include "foundation/value/ext_object.h"
#include <cstdint>
#include <vector>

class RowFormat {
 public:
  struct Column {
    int32_t fieldIndex;
    int32_t width;  // >= 0
    bool truncate;  // false when the width was given negative: the value is never cut
  };

  RowFormat();
  RowFormat(const RowFormat&) = delete;
  RowFormat& operator=(const RowFormat&) = delete;

  // Appends the columns of "FIELD/WIDTH,..." for the object's class, which
  // becomes the prepared class (the header's). Pieces naming no field are
  // skipped; a piece without "/" gives a column of width 0.
  void prepare(const ExtObject& object, const SString& descriptions);
  // The object's row; empty when it is not an object.
  SString format(const ExtObject& object) const;
  void clear() { columns.clear(); }
  // Negative width: that many characters at least, never cut.
  void addColumn(int32_t fieldIndex, int32_t width);
  // The prepared class's field names formatted as a row; empty before any prepare.
  SString header() const;
  const std::vector<Column>& getColumns() const { return columns; }

  // The script object RowFormat, bound to this one.
  Param& getParam() { return param; }
  static const ParamEntry* getParamTable();

  SString fieldSeparator{" "};
  SString fillCharacter;  // its first byte pads; empty: blanks

 private:
  // names: the fields' names (labels) instead of their values.
  SString row(ParamInterface& fields, bool names) const;
  void fit(SString& out, const SString& value, const Column& column) const;

  std::vector<Column> columns;
  // Kept whole, so the class it names stays valid until the next prepare.
  ExtObject preparedClass;
  Param param;
};
