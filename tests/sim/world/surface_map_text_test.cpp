// tests/sim/world/surface_map_text_test.cpp - the map texts of block and height-field grounds: syntax, scaling, items and errors.
#include "foundation/log/log.h"
#include "sim/world/block_surface.h"
#include "sim/world/map_surface.h"
#include "tests/test_support.h"
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Coordinates count cells of the whole stored grid, border included. getMapCell hands out an
// untyped pointer, so the cast has to match the surface: a BlockSurface cell is a MapBlock.
double blockZ(BlockSurface& s, int x, int y) { return static_cast<MapBlock*>(s.getMapCell(x, y))->z; }
// The same lookup for a height field, whose cells are bare doubles; using this cast on a block
// surface would read the wrong type.
double vertexZ(MapSurface& s, int x, int y) { return *static_cast<double*>(s.getMapCell(x, y)); }

// One text is given to both surfaces, and the two accept flags can differ: "-" and "|" pass as
// block items but are errors in a height field. When className is null, message is null too and is
// not looked at.
struct Case {
  const char* text;
  bool blocksAccept, fieldAccept;
  const char* className;  // of the expected error, null for none
  const char* message;
};

TEST(SurfaceMapText, AcceptsAndRejectsWithTheExpectedMessages) {
  const Case cases[] = {
      {"", false, false, nullptr, nullptr},
      {"x 1 1 5", false, false, nullptr, nullptr},
      {"R 2 2", false, false, nullptr, nullptr},
      {"m 2", false, false, nullptr, nullptr},
      {"m 0 2 55", false, false, nullptr, nullptr},
      {"m 2 -1 55", false, false, nullptr, nullptr},
      {"m 2.5 2 5555", false, false, "ExtValue", "Could not parse '2.5'"},
      {"r 4 4 seven", false, false, "ExtValue", "Could not parse 'seven'"},
      {"m 2 2 555", false, false, "Surface.setMap", "Not enough items"},
      {"m 2 2 55555", true, true, nullptr, nullptr},
      {"m 2 2 5,5 5\t5", true, true, nullptr, nullptr},
      {"m 2 2 5a55", false, false, "Surface.setMap", "Invalid item: \"a55\""},
      {"M 2 2 1.5 - 3 4", true, false, "MapSurface.setMap", "Invalid item: \"-\""},
      {"m 3 1 5|7", true, false, "MapSurface.setMap", "Invalid item: \"|7\""},
      {"M 1 1 x", false, false, "Surface.setMap", "Invalid item: \"x\""},
      {"mq 1 1 5", true, true, "Surface.setMap", "invalid scaling expression: \"q\""},
      {"m*x 1 1 5", true, true, "Surface.setMap", "invalid scaling expression: \"*x\""},
      {"m 1001 1 5", false, false, "Surface.setMap", "exceeds the limit"},
      {"r 5 1001", false, false, "Surface.setMap", "exceeds the limit"},
      {"r 1000 1", true, true, nullptr, nullptr},
  };
  // New surfaces for each case keep cells from an earlier accepted text from hiding a rejection
  // that failed to clear them.
  for (const Case& c : cases) {
    // Built before the surfaces, so it catches what both of them log, at debug level and above.
    // The checks below therefore see the messages of the two setMap calls together.
    LogCapture log;
    BlockSurface blocks;
    MapSurface field;
    EXPECT_EQ(blocks.setMap(SString(c.text), 20), c.blocksAccept) << c.text;
    EXPECT_EQ(field.setMap(SString(c.text), 20), c.fieldAccept) << c.text;
    // A case without a class name demands complete silence, also when the text is refused: "m 2"
    // returns false from both surfaces and logs nothing.
    if (!c.className) {
      EXPECT_TRUE(log.entries().empty()) << c.text << "\n" << log.text();
      continue;
    }
    bool found = false;
    // The class name is searched as a part of "object.method", so "Surface.setMap" fits both
    // BlockSurface.setMap and MapSurface.setMap. One matching error from either surface is enough,
    // which suits texts that only one of them rejects.
    for (const LogCapture::Entry& e : log.entries())
      if ((e.object + "." + e.method).find(c.className) != std::string::npos && e.level == LOG_ERROR &&
          e.text.find(c.message) != std::string::npos)
        found = true;
    EXPECT_TRUE(found) << c.text << "\n" << log.text();
    // A rejected text leaves no cells.
    if (!c.blocksAccept) {
      EXPECT_EQ(blocks.getMapXSize(), 0) << c.text;
    }
    if (!c.fieldAccept) {
      EXPECT_EQ(field.getMapCell(0, 0), nullptr) << c.text;
    }
  }
}

TEST(SurfaceMapText, ScalingAppliesToEveryHeight) {
  struct Scaled {
    const char* text;
    double z;
  };
  // With a small "m" an item is a digit counted from 5, with a capital "M" it is the number
  // itself; the factor comes before the offset. "m*2+1 1 1 6" gives (6 - 5) * 2 + 1 = 3, and
  // "M*0.5-2 1 1 8" gives 8 * 0.5 - 2 = 2.
  const Scaled cases[] = {
      {"m 1 1 6", 1},          {"m*2 1 1 6", 2},       {"m*2+1 1 1 6", 3},    {"m-1 1 1 6", 0},
      {"M*0.5-2 1 1 8", 2},    {"M+1.5 1 1 -3", -1.5}, {"mq 1 1 9", 4},       {"m*x 1 1 9", 4},
      {"m*2+1z 1 1 6", 3},  // the factor and offset read before the bad text stay
  };
  for (const Scaled& c : cases) {
    // Takes the errors logged for texts such as "mq 1 1 9", which are accepted with the bad
    // scaling left out; this test looks only at the heights.
    LogCapture log;
    BlockSurface blocks;
    MapSurface field;
    ASSERT_TRUE(blocks.setMap(SString(c.text), 20)) << c.text;
    ASSERT_TRUE(field.setMap(SString(c.text), 20)) << c.text;
    // The only item of a 1 by 1 map lies behind the border, which is two cells wide for blocks and
    // one vertex wide for the height field: hence (2, 2) here and (1, 1) below.
    EXPECT_DOUBLE_EQ(blockZ(blocks, 2, 2), c.z) << c.text;
    EXPECT_DOUBLE_EQ(vertexZ(field, 1, 1), c.z) << c.text;
  }
}

TEST(SurfaceMapText, ItemsStartAtTheNorthWestCornerAndGoRowByRow) {
  BlockSurface blocks;
  MapSurface field;
  // Two rows of three: the first row is the northern one.
  ASSERT_TRUE(blocks.setMap(SString("m 3 2 123 456"), 20));
  // Here the six digits stand without the space that parts the rows in the block text. Both must
  // give the same layout, since rows are cut by the width and not by white space.
  ASSERT_TRUE(field.setMap(SString("m 3 2 123456"), 20));
  const int expected[2][3] = {{1, 2, 3}, {4, 5, 6}};  // [north..south][west..east]
  for (int row = 0; row < 2; row++)
    for (int col = 0; col < 3; col++) {
      // Rows run down from the north while y grows towards it, so the first row has the highest y.
      // Item 4 (row 1, col 0) is block (2, 2) and vertex (1, 1), with height 4 - 5 = -1.
      EXPECT_DOUBLE_EQ(blockZ(blocks, 2 + col, 3 - row), expected[row][col] - 5) << row << "," << col;
      EXPECT_DOUBLE_EQ(vertexZ(field, 1 + col, 2 - row), expected[row][col] - 5) << row << "," << col;
    }
  // The border is counted on both sides: blocks have 3 + 2 * 2 = 7 by 2 + 2 * 2 = 6 cells, the
  // height field 3 + 2 = 5 by 2 + 2 = 4 vertices.
  EXPECT_EQ(blocks.getMapXSize(), 7);
  EXPECT_EQ(blocks.getMapYSize(), 6);
  EXPECT_EQ(field.getMapXSize(), 5);
  EXPECT_EQ(field.getMapYSize(), 4);
}

TEST(SurfaceMapText, RandomMapsRepeatForOneSeed) {
  // Equality is exact, without a tolerance: the same seed has to repeat each height bit for bit
  // apart from the sign of zero.
  struct Heights {
    std::vector<double> blocks, field;
    bool operator==(const Heights& o) const { return blocks == o.blocks && field == o.field; }
  };
  // Copies the heights out because both surfaces end with the call. Cells are stored row by row
  // with x running fastest, so a cell is found again at x + y * width.
  auto build = [](const char* text) {
    BlockSurface blocks;
    MapSurface field;
    EXPECT_TRUE(blocks.setMap(SString(text), 20)) << text;
    EXPECT_TRUE(field.setMap(SString(text), 20)) << text;
    Heights h;
    for (int y = 0; y < blocks.getMapYSize(); y++)
      for (int x = 0; x < blocks.getMapXSize(); x++) h.blocks.push_back(blockZ(blocks, x, y));
    for (int y = 0; y < field.getMapYSize(); y++)
      for (int x = 0; x < field.getMapXSize(); x++) h.field.push_back(vertexZ(field, x, y));
    return h;
  };
  Heights seven = build("r 4 4 7");
  EXPECT_EQ(build("r 4 4 7"), seven);
  EXPECT_FALSE(build("r 4 4 8") == seven);
  EXPECT_EQ(build("r 4 4"), build("r 4 4 0"));
  // 65543 is 65536 + 7, so its low 16 bits are the 7 used above.
  EXPECT_EQ(build("r 4 4 65543"), seven);  // only the low 16 bits count

  // Random blocks are whole steps around level ground; scaling moves only the user's blocks.
  Heights scaled = build("r*0.5+1 4 4 7");
  // Four user blocks and a border of two on each side make 8 cells a side, which is also the row
  // width used in the index below.
  for (int y = 0; y < 8; y++)
    for (int x = 0; x < 8; x++) {
      double z = seven.blocks[x + y * 8];
      bool user = x >= 2 && x <= 5 && y >= 2 && y <= 5;
      EXPECT_EQ(z, std::trunc(z)) << x << "," << y;
      // A user block of height 2 becomes 2 * 0.5 + 1 = 2, and one of height 0 becomes 1. A border
      // block must stay at 0, so neither the factor nor the offset may reach it.
      EXPECT_DOUBLE_EQ(scaled.blocks[x + y * 8], user ? z * 0.5 + 1 : 0) << x << "," << y;
    }
  // The height field's border stays at level ground.
  MapSurface field;
  ASSERT_TRUE(field.setMap(SString("r 6 5 3"), 20));
  // Without this flag a field that came out completely flat would pass the border check.
  bool someBump = false;
  for (int y = 0; y < field.getMapYSize(); y++)
    for (int x = 0; x < field.getMapXSize(); x++) {
      bool border = x == 0 || y == 0 || x == field.getMapXSize() - 1 || y == field.getMapYSize() - 1;
      if (border) {
        EXPECT_EQ(vertexZ(field, x, y), 0) << x << "," << y;
      }
      if (!border && vertexZ(field, x, y) != 0) someBump = true;
    }
  EXPECT_TRUE(someBump);
}

}  // namespace

// Heights of a small random field as the cell-by-cell bumps made them: the
// corner sums give the same landscape (to rounding).
TEST(SurfaceMapText, RandomFieldBumpsGiveTheSameLandscape) {
  // Indexed [y][x] over the whole grid, so the outer ring of zeros is the border around the 9 by 5
  // user vertices. The values belong to seed 3 and change with any change to the order or use of
  // the random numbers.
  const double expected[7][11] = {
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {0, -0.039399999999999998, -0.078799999999999995, -0.10506666666666668, -0.10506666666666668, 0.071233333333333315, 0.26066666666666666, 0.43696666666666656, 0.30006666666666665, 0.15003333333333332, 0},
      {0, -0.15759999999999999, -0.31519999999999998, -0.44653333333333339, -0.44653333333333339, -0.015133333333333368, 0.89263333333333328, 1.3240333333333332, 1.0502333333333331, 0.30006666666666665, 0},
      {0, -0.19699999999999998, -0.51219999999999999, -0.66980000000000006, -0.66980000000000006, -0.21213333333333337, 0.85323333333333318, 1.3108999999999997, 1.0502333333333331, 0.30006666666666665, 0},
      {0, -0.15759999999999999, -0.31519999999999998, -0.44653333333333328, -0.44653333333333328, -0.16516666666666668, 0.14246666666666666, 0.42383333333333323, 0.30006666666666665, 0.15003333333333332, 0},
      {0, -0.039399999999999998, -0.078799999999999995, -0.10506666666666668, -0.10506666666666668, -0.078799999999999995, -0.039399999999999998, -0.013133333333333332, 0, 0, 0},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  MapSurface field;
  ASSERT_TRUE(field.setMap(SString("r 9 5 3"), 20));
  ASSERT_EQ(field.getMapXSize(), 11);
  ASSERT_EQ(field.getMapYSize(), 7);
  // The tolerance allows for sums made in another order, which may differ in the last bits.
  for (int y = 0; y < 7; y++)
    for (int x = 0; x < 11; x++) EXPECT_NEAR(vertexZ(field, x, y), expected[y][x], 1e-12) << x << "," << y;
}

// A large random field costs time in proportion to its cells (the bumps once
// cost about the square of the cell count: a minute for this map under the sanitizers).
TEST(SurfaceMapText, ALargeRandomFieldIsBuilt) {
  MapSurface field;
  // Sizes and seed may be written in hexadecimal and parted by line feeds. 0x29e is 670 and 0x03ae
  // is 942, both under the limit of 1000 a side; the border adds 2 to each, giving 672 and 944.
  ASSERT_TRUE(field.setMap(SString("r \n0x29e 0x03ae\n0x01"), 20));
  EXPECT_EQ(field.getMapXSize(), 672);
  EXPECT_EQ(field.getMapYSize(), 944);
  // Samples 10 rows of 8 vertices instead of checking all 634368, which keeps the test short. A
  // NaN or an infinity at a sampled vertex fails it.
  for (int y = 0; y < field.getMapYSize(); y += 97)
    for (int x = 0; x < field.getMapXSize(); x += 89) EXPECT_TRUE(std::isfinite(vertexZ(field, x, y)));
}
