// tests/foundation/param/param_entry_test.cpp - the compile-time check of a static table's field count.
#include "foundation/param/param_entry.h"

#include <gtest/gtest.h>
#include <iterator>

namespace {

// Builds small constant tables, right and wrong, and checks which of them paramFieldCountMatches
// accepts. The helpers make one row each, and a header row carries the group count and the field
// count. The expected results fit one sum: rows, less the groups (the header is the first group's
// row), less the end marker, less the uncounted rows, equals the header's field count. The first
// table has 5 - 2 - 1 = 2 fields.
constexpr ParamEntry kEnd = {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr};
constexpr ParamEntry field(const char* id) { return {id, 0, 0, id, "d", 0, nullptr, nullptr, nullptr}; }
constexpr ParamEntry header(int groups, int fields) {
  return {"Main", groups, fields, "Sample", nullptr, 0, nullptr, nullptr, nullptr};
}
constexpr ParamEntry group(const char* id) { return {id, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr}; }

constexpr ParamEntry twoGroupsTwoFields[] = {header(2, 2), group("Other"), field("a"), field("b"), kEnd};
constexpr ParamEntry countTooLow[] = {header(1, 1), field("a"), field("b"), kEnd};
constexpr ParamEntry countTooHigh[] = {header(1, 3), field("a"), field("b"), kEnd};
constexpr ParamEntry groupRowNotCounted[] = {header(2, 3), group("Other"), field("a"), field("b"), kEnd};
constexpr ParamEntry noEndMarker[] = {header(1, 2), field("a"), field("b")};
// The sum alone would accept this table, as 5 - 1 - 1 = 3 agrees with the header; only the null id
// in the middle gives it away.
constexpr ParamEntry endMarkerInside[] = {header(1, 3), field("a"), kEnd, field("b"), kEnd};
constexpr ParamEntry noGroup[] = {header(0, 2), field("a"), field("b"), kEnd};
constexpr ParamEntry emptyTable[] = {header(1, 0), kEnd};
// Four rows leave two fields, but the header counts one. It passes only when the caller declares
// one uncounted row.
constexpr ParamEntry oneUncounted[] = {header(1, 1), field("a"), field("hidden"), kEnd};

// The check is meant for static_assert: a table that fails it does not compile.
static_assert(paramFieldCountMatches(twoGroupsTwoFields));
// The negated assertion shows that a mismatch yields false during compilation too.
static_assert(!paramFieldCountMatches(countTooLow));

}  // namespace

TEST(ParamEntry, FieldCountMatchesOnlyWhenTheHeaderCountsEveryFieldRow) {
  struct Case {
    const ParamEntry* table;
    std::size_t rows, uncounted;
    bool matches;
    const char* note;
  };
  const Case cases[] = {
      {twoGroupsTwoFields, std::size(twoGroupsTwoFields), 0, true, "group rows are not fields"},
      {emptyTable, std::size(emptyTable), 0, true, "no fields"},
      {countTooLow, std::size(countTooLow), 0, false, "a row added without its count"},
      {countTooHigh, std::size(countTooHigh), 0, false, "a row removed without its count"},
      {groupRowNotCounted, std::size(groupRowNotCounted), 0, false, "a group row counted as a field"},
      {noEndMarker, std::size(noEndMarker), 0, false, "no end marker"},
      {endMarkerInside, std::size(endMarkerInside), 0, false, "a row without id before the end"},
      {noGroup, std::size(noGroup), 0, false, "a header without groups"},
      {oneUncounted, std::size(oneUncounted), 1, true, "a row kept past the fields on purpose"},
      {oneUncounted, std::size(oneUncounted), 0, false, "the same row not declared"},
      {emptyTable, std::size(emptyTable), 2, false, "more uncounted rows than the table has"},
  };
  // The row count is passed along because a pointer in Case no longer carries the array's length.
  for (const Case& c : cases) EXPECT_EQ(paramFieldCountMatches(c.table, c.rows, c.uncounted), c.matches) << c.note;
}
