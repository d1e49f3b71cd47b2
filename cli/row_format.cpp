// cli/row_format.cpp - RowFormat, fixed-width text rows (and their header) from objects' fields, for text listings.
#include "cli/row_format.h"

#include "foundation/log/log.h"
#include "foundation/param/member_offset.h"
#include "foundation/param/param_entry.h"
#include "foundation/value/ext_value.h"
#include "script/vmachine.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

RowFormat* self(void* object) { return static_cast<RowFormat*>(object); }

// Arguments come last first.
void p_prepare(void* object, ExtValue* a, ExtValue* result) {
  // The signature is p(o,s), so with two arguments the object, given first, is a[1] and the text
  // is a[0].
  self(object)->prepare(a[1].getObject(), a[0].getString());
  result->setNull();
}

void p_format(void* object, ExtValue* a, ExtValue* result) { result->setString(self(object)->format(a[0].getObject())); }

void p_clear(void* object, ExtValue*, ExtValue* result) {
  self(object)->clear();
  result->setNull();
}

void p_addColumn(void* object, ExtValue* a, ExtValue* result) {
  // The result of addColumn is dropped, so a script learns of a refused column only from the log.
  self(object)->addColumn(a[1].getInt(), a[0].getInt());
  result->setNull();
}

void get_header(void* object, ExtValue* result) { result->setString(self(object)->header()); }

// A row that stops growing at MAX_ROW_BYTES, with one error.
class BoundedRow {
 public:
  // False once the row is full: what did not fit is dropped.
  bool add(const char* bytes, int n) {
    // Not negative, since text grows only through add. A piece that exactly fills the room still
    // returns true; the next non-empty one logs the error.
    int room = RowFormat::MAX_ROW_BYTES - text.len();
    if (n <= room) {
      text.append(bytes, n);
      return true;
    }
    // Fills the row to exactly MAX_ROW_BYTES. Callers stop at the first false, which is what keeps
    // it to one error per row.
    text.append(bytes, room);
    logPrintf("RowFormat", "format", LOG_ERROR, "row longer than %d bytes; cut there", RowFormat::MAX_ROW_BYTES);
    return false;
  }
  // Appends in blocks of up to 256 bytes, so wide padding needs no buffer of its own size: 600
  // copies go in as 256, 256 and 88.
  bool addCopies(char c, int n) {
    char block[256];
    memset(block, c, sizeof block);
    for (; n > 0; n -= (int)sizeof block)
      if (!add(block, std::min(n, (int)sizeof block)))
        return false;
    return true;
  }
  SString text;
};

// False once the row is full.
bool fit(BoundedRow& out, const SString& value, const RowFormat::Column& column, char fill) {
  // Widths count bytes, not characters, so a multi-byte character takes several places and can be
  // cut in the middle.
  int n = value.len();
  if (column.width > n)
    return out.add(value.c_str(), n) && out.addCopies(fill, column.width - n);
  // With "abcdef", width 3 gives "abc" and width -3 the whole value. Width 0 also truncates, so
  // such a column shows nothing of its value.
  if (column.truncate && column.width != n)
    return out.add(value.c_str(), column.width);
  return out.add(value.c_str(), n);
}

// The column for a width, its magnitude clamped to MAX_WIDTH (clamped then set).
RowFormat::Column columnFor(int32_t fieldIndex, int32_t width, bool& clamped) {
  // The absolute value of the smallest int has no int: it is the widest too.
  int32_t magnitude = width >= 0 ? width : (width == INT32_MIN ? INT32_MAX : -width);
  clamped = magnitude > RowFormat::MAX_WIDTH;
  // The sign survives only as the truncate flag: -12000 becomes width 10000, truncate false,
  // clamped true.
  return RowFormat::Column{fieldIndex, std::min(magnitude, RowFormat::MAX_WIDTH), width >= 0};
}

// A decimal width; no number gives 0, a number beyond int stays at its end.
int32_t widthFromText(const char* text) {
  // Parsing stops at the first non-digit, so "20x" gives 20. The comparisons below matter where
  // long is wider than 32 bits.
  long width = strtol(text, nullptr, 10);
  return width > INT32_MAX ? INT32_MAX : width < INT32_MIN ? INT32_MIN : (int32_t)width;
}

constexpr ParamEntry rowFormatTable[] = {
    {"RowFormat", 1, 7, "RowFormat",
     "Used for creating simple listings of objects (in command line applications). There is only one shared "
     "RowFormat object. In order to use RowFormat you should first configure it, by adding column definitions "
     "(prepare or addColumn), i.e. defining column names and widths. Then, the \"format\" method can be invoked "
     "on a number of objects (of the same class) returning the formatted rows of the table.\n\nExample:\n"
     "RowFormat.clear();\nRowFormat.prepare(Genotype.*,\"name/20,strsiz/5,nnsiz/5,fit/6\");\n"
     "CLI.println(RowFormat.format(Genotype.*));",
     0, nullptr, nullptr, nullptr},
    {"prepare", 0, 0, "prepare", "p(o,s column descriptions)", 0, p_prepare, nullptr,
     "Adds a number of columns, described as FIELD_NAME/WIDTH, columns are separated by \",\" (comma). Existing "
     "column definitions are not removed. Usually you will need to call \"clear()\" before \"prepare\"."},
    {"format", 0, 0, "format", "p s(o)", 0, p_format, nullptr,
     "Returns the formatted string taking data from the supplied object."},
    {"clear", 0, 0, "clear", "p()", 0, p_clear, nullptr, "Remove all existing column definitions."},
    {"addColumn", 0, 0, "addColumn", "p(d field index,d column width)", 0, p_addColumn, nullptr,
     "Low level call, adds a single column. \"prepare\" is better."},
    {"fillchar", 0, 0, "fill character", "s", MEMBER_OFFSET(RowFormat, fillCharacter), nullptr, nullptr,
     "The characted used for padding the columns contents"},
    {"fieldsep", 0, 0, "field separator", "s", MEMBER_OFFSET(RowFormat, fieldSeparator), nullptr, nullptr,
     "The character used for separating columns"},
    {"header", 0, PARAM_READONLY, "header", "s", 0, get_header, nullptr,
     "Contains the field names with the same formatting applied (i.e. with fill and separators)"},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// Ties the 7 in the table's first row to the seven entries before the null row, so a new entry
// needs that number raised too.
static_assert(paramFieldCountMatches(rowFormatTable));

}  // namespace

const ParamEntry* RowFormat::getParamTable() { return rowFormatTable; }

RowFormat::RowFormat() : param(rowFormatTable, this) {}

// The index is not checked here, because the class is unknown until an object is formatted; row()
// copes with one outside the class's fields.
bool RowFormat::addColumn(int32_t fieldIndex, int32_t width) {
  if ((int)columns.size() >= MAX_COLUMNS) {
    logPrintf("RowFormat", "addColumn", LOG_ERROR, "already %d columns (the limit); column refused", MAX_COLUMNS);
    return false;
  }
  bool clamped;
  columns.push_back(columnFor(fieldIndex, width, clamped));
  if (clamped)
    logPrintf("RowFormat", "addColumn", LOG_WARN, "column width %d beyond the limit of %d; clamped", width, MAX_WIDTH);
  return true;
}

// Names become indexes here, once, against this object's class. Rows later use only the index, so
// an object of another class shows whatever field it has there. A value that is not an object
// leaves the columns and the prepared class as they were.
void RowFormat::prepare(const ExtObject& object, const SString& descriptions) {
  Param temp;
  ParamInterface* fields = object.getParamInterface(temp);
  if (!fields)
    return;
  // Set even if no piece names a field. clear() leaves it in place, so columns added afterwards
  // with addColumn still get a header from this class.
  preparedClass = object;
  int clampedCount = 0;
  const char* text = descriptions.c_str();
  while (*text) {
    const char* end = strchr(text, ',');
    int pieceLength = end ? (int)(end - text) : (int)strlen(text);
    SString piece(text, pieceLength);
    int slash = piece.indexOf('/');
    // For "name/20" slash is 4: the first 4 bytes are looked up as the field and "20" is parsed as
    // the width.
    int field = slash >= 0 ? fields->findIdN(piece.c_str(), slash) : fields->findId(piece.c_str());
    if (field >= 0) {
      // Tested only for pieces that name a field, so unknown names after the last allowed column
      // cause no error.
      if ((int)columns.size() >= MAX_COLUMNS) {
        logPrintf("RowFormat", "prepare", LOG_ERROR, "%d columns (the limit) reached; the rest dropped from \"%.40s\"",
                  MAX_COLUMNS, text);
        break;
      }
      bool clamped;
      columns.push_back(columnFor(field, slash >= 0 ? widthFromText(piece.c_str() + slash + 1) : 0, clamped));
      // Adds 0 or 1; the total is reported once after the loop instead of once per column.
      clampedCount += clamped;
    }
    // Steps over the piece and then its comma, so a trailing comma ends the loop without another
    // piece.
    text += pieceLength;
    if (*text == ',')
      text++;
  }
  if (clampedCount > 0)
    logPrintf("RowFormat", "prepare", LOG_WARN, "%d column width(s) beyond the limit of %d; clamped", clampedCount,
              MAX_WIDTH);
}

// Header and value rows share this path, so padding, cutting and separators line up. Every early
// exit returns the part built so far, not an empty text.
SString RowFormat::row(ParamInterface& fields, bool names) const {
  BoundedRow out;
  char fill = fillCharacter.len() > 0 ? fillCharacter.c_str()[0] : ' ';
  int fieldCount = fields.getPropCount();
  for (size_t c = 0; c < columns.size(); c++) {
    // A field's text may take long (a converted genotype), and its line has a time limit.
    if (vm && !vm->keepWorking())
      break;
    const Column& column = columns[c];
    // A negative index adds neither text nor padding, only its separator; one past the last field
    // is padded as an empty value.
    if (column.fieldIndex >= 0) {
      SString value;
      // Procedures have no value to show.
      if (column.fieldIndex < fieldCount) {
        if (names) {
          const char* name = fields.getFieldName(column.fieldIndex);
          value = name ? name : "";
        } else if (const char* type = fields.getType(column.fieldIndex); type && type[0] != 'p') {
          // Reached only for a non-null type that does not start with 'p'; otherwise value stays
          // empty and the column is just padded. The header still names such a field.
          value = fields.getText(column.fieldIndex);
        }
      }
      if (!fit(out, value, column, fill))
        break;
    }
    // Separators go between columns, not after the last: "ab" and "cd" at widths 4 and 3 with the
    // default separator give "ab  " + " " + "cd ".
    if (c + 1 < columns.size() && !out.add(fieldSeparator.c_str(), fieldSeparator.len()))
      break;
  }
  return out.text;
}

SString RowFormat::format(const ExtObject& object) const {
  Param temp;
  ParamInterface* fields = object.getParamInterface(temp);
  return fields ? row(*fields, false) : SString();
}

SString RowFormat::header() const {
  Param temp;
  ParamInterface* fields = preparedClass.getParamInterface(temp);
  return fields ? row(*fields, true) : SString();
}
