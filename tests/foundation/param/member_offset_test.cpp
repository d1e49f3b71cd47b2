// tests/foundation/param/member_offset_test.cpp - member byte positions for table rows in classes with a base.
#include "foundation/param/member_offset.h"

#include "foundation/param/param.h"
#include "foundation/text/sstring.h"
#include <gtest/gtest.h>

namespace {

struct Base {
  virtual ~Base() = default;
  int32_t tag = 0;
};
struct Point {
  double x = 0, y = 0;
};
// Polymorphic and with a base, as the tables' element classes are.
struct Element : Base {
  SString label;
  Point where;
  double weights[3] = {};
};

ptrdiff_t byteOf(const Element& e, const void* member) {
  return static_cast<const char*>(member) - reinterpret_cast<const char*>(&e);
}

}  // namespace

TEST(MemberOffset, IsTheBytePositionInAPolymorphicClass) {
  constexpr intptr_t label = MEMBER_OFFSET(Element, label);
  constexpr intptr_t y = MEMBER_OFFSET(Element, where.y);
  constexpr intptr_t weight2 = MEMBER_OFFSET(Element, weights[2]);
  Element e;
  EXPECT_EQ(label, byteOf(e, &e.label));
  EXPECT_EQ(y, byteOf(e, &e.where.y));
  EXPECT_EQ(weight2, byteOf(e, &e.weights[2]));

  // A row with that offset reaches the member.
  const ParamEntry table[] = {
      {"Element", 1, 2, "Element", nullptr, 0, nullptr, nullptr, nullptr},
      {"y", 0, 0, "y", "f", y, nullptr, nullptr, nullptr},
      {"w2", 0, 0, "w2", "f", weight2, nullptr, nullptr, nullptr},
      {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
  };
  Param param(table, &e);
  param.setDouble(0, 2.5);
  param.setDouble(1, -4.0);
  EXPECT_EQ(e.where.y, 2.5);
  EXPECT_EQ(e.weights[2], -4.0);
  EXPECT_EQ(e.weights[1], 0.0);
}
