// cli/row_format.h - RowFormat, fixed-width text rows (and their header) from objects' fields, for text listings.
//
// A script defines the columns once (a field of the objects' class and a
// width each), then formats any number of objects of that class. Each owner
// (the console, every network client) keeps its own RowFormat, so one
// listing's columns never change another's. Every field is read by index
// through the object's own class and only inside its table: an index the
// class lacks, a value that is not an object and a header without a prepared
// class give empty texts.
//
// Scripts choose the sizes, so they are bounded: a column is at most
// MAX_WIDTH wide (a wider one is clamped), there are at most MAX_COLUMNS
// columns, and a row stops at MAX_ROW_BYTES; each logs once where it happens.
// A row of the console or a client also asks its machine whether the running
// line may go on (its time limit), so no listing keeps the others waiting.
#pragma once

#include "foundation/param/param.h"
#include "foundation/text/sstring.h"
#include "foundation/value/ext_object.h"
#include <cstdint>
#include <vector>

class VMachine;

class RowFormat {
 public:
  static constexpr int32_t MAX_WIDTH = 10000;
  static constexpr int MAX_COLUMNS = 1000;
  static constexpr int MAX_ROW_BYTES = 16 << 20;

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
  // skipped; a piece without "/" gives a column of width 0. Past MAX_COLUMNS
  // the rest is dropped.
  void prepare(const ExtObject& object, const SString& descriptions);
  // The object's row; empty when it is not an object.
  SString format(const ExtObject& object) const;
  void clear() { columns.clear(); }
  // Negative width: that many characters at least, never cut. False, with
  // an error, when there are MAX_COLUMNS columns already.
  bool addColumn(int32_t fieldIndex, int32_t width);
  // The prepared class's field names formatted as a row; empty before any prepare.
  SString header() const;
  const std::vector<Column>& getColumns() const { return columns; }

  // The script object RowFormat, bound to this one.
  Param& getParam() { return param; }
  static const ParamEntry* getParamTable();

  SString fieldSeparator{" "};
  SString fillCharacter;  // its first byte pads; empty: blanks
  // The machine whose running line a row belongs to (not owned); null: none asked.
  VMachine* vm = nullptr;

 private:
  // names: the fields' names (labels) instead of their values.
  SString row(ParamInterface& fields, bool names) const;

  std::vector<Column> columns;
  // Kept whole, so the class it names stays valid until the next prepare.
  ExtObject preparedClass;
  Param param;
};
