// viewer/style/gl_constants.cpp - GL, the script class of the OpenGL values that style scripts pass to VertexBuilder and Material.
#include "viewer/style/gl_constants.h"

#include "foundation/param/member_offset.h"
#include "foundation/param/param_entry.h"
#include <GL/gl.h>
#include <array>

namespace {

// ORDER GL_CONSTANTS: one line per member, its id and value.
constexpr struct {
  // Serves as both the member's script name and its help text.
  const char* id;
  int32_t value;
} constants[GL::COUNT] = {
    {"POINTS", GL_POINTS},
    {"LINES", GL_LINES},
    {"LINE_LOOP", GL_LINE_LOOP},
    {"LINE_STRIP", GL_LINE_STRIP},
    {"TRIANGLES", GL_TRIANGLES},
    {"TRIANGLE_STRIP", GL_TRIANGLE_STRIP},
    {"TRIANGLE_FAN", GL_TRIANGLE_FAN},
    {"QUADS", GL_QUADS},
    {"QUAD_STRIP", GL_QUAD_STRIP},
    {"TEXTURE_2D", GL_TEXTURE_2D},
    {"CULL_FACE", GL_CULL_FACE},
    {"COLOR_MATERIAL", GL_COLOR_MATERIAL},
    {"BLEND", GL_BLEND},
    {"ALPHA_TEST", GL_ALPHA_TEST},
    {"LIGHTING", GL_LIGHTING},
    {"AMBIENT", GL_AMBIENT},
    {"DIFFUSE", GL_DIFFUSE},
    {"AMBIENT_AND_DIFFUSE", GL_AMBIENT_AND_DIFFUSE},
    {"SPECULAR", GL_SPECULAR},
    {"EMISSION", GL_EMISSION},
};

// Scripts can read these members but not assign them.
constexpr int32_t CONSTANT = PARAM_READONLY | PARAM_CARRIED200;

// Builds the table at compile time: one class row, COUNT member rows and one end row, so 22 rows
// for 20 constants.
constexpr std::array<ParamEntry, GL::COUNT + 2> makeTable() {
  std::array<ParamEntry, GL::COUNT + 2> table{};
  table[0] = {"GL", 1, GL::COUNT, "GL", "OpenGL constants used in GeomBuilder and Material functions.", 0, nullptr,
              nullptr, nullptr};
  // Row i + 1 describes values[i] by its offset and needs no getter. LINE_LOOP has i = 2, so it
  // takes row 3 and lies 8 bytes into values.
  for (int i = 0; i < GL::COUNT; i++)
    table[i + 1] = {constants[i].id, 0, CONSTANT, constants[i].id, "d",
                    MEMBER_OFFSET(GL, values) + i * static_cast<intptr_t>(sizeof(int32_t)), nullptr, nullptr, nullptr};
  return table;  // the last row stays the zero end marker
}

}  // namespace

const ParamEntry* GL::getParamTable() {
  static constexpr std::array<ParamEntry, COUNT + 2> table = makeTable();
  static_assert(paramFieldCountMatches(table.data(), table.size(), 0));
  return table.data();
}

// Fills values from the same list that makeTable walks, so a name and its number cannot drift
// apart. The param keeps this object's address, which is why a GL cannot be copied.
GL::GL() : param(getParamTable(), this) {
  for (int i = 0; i < COUNT; i++) values[i] = constants[i].value;
}
