// tests/desktop/render/gl/glc_compat_fixed_loader_test.cpp - the generated variant texts, their loader, and every variant compiled by Mesa.
#include "desktop/render/gl/glc_compat_fixed_loader.h"

#include "desktop/render/gl/front_facing_fallback.h"
#include "desktop/render/gl/gl_program.h"
#include "desktop/render/gl/gl_shader_gl.h"
#include "desktop/render/gl/glc_program.h"
#include "desktop/render/gl/glc_target.h"
#include "foundation/log/log.h"
#include "tests/foundation/memory_files.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using C = GLCompatConstants;
using Texts = ShaderLoaderGL::VertexAndFragmentSource;

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The texts use u_projmodmat and u_color without declaring them, so they do not compile by
// themselves; the program has to supply the declarations.
TEST(FixedShaderTexts, MaskZeroIsTheBareColouredVertex) {
  EXPECT_EQ(generateFixedVertexShader(0, false),
            "attribute vec4 a_vert;\nvoid main()\n{\ngl_Position = u_projmodmat * a_vert;\n}\n");
  EXPECT_EQ(generateFixedFragmentShader(0, false), "void main()\n{\n vec4 c=u_color;\ngl_FragColor=c;\n}\n");
}

TEST(FixedShaderTexts, EachBitAddsItsLinesInOrder) {
  struct Case {
    int mask;
    const char* vertex;    // the whole text
    const char* fragment;  // the whole text
  };
  // Whole texts are compared, so the order of the lines counts too. Array colours arrive as 0 to
  // 255 and are divided in the vertex text. Fog is a share between start and end: with 10 and 20,
  // a z of 15 gives 0.5. The specular part is added after the light is multiplied in, so the light
  // does not scale it. The clip distance travels in a varying under the name gl_ClipDistance, and
  // the fragment text discards whatever is below 0 before it works out a colour.
  const Case cases[] = {
      {C::FEATURE_COLOR_ARRAY,
       "attribute vec4 a_vert;\nattribute vec4 a_color;\nvarying vec4 v_color;\nvoid main()\n{\n"
       "gl_Position = u_projmodmat * a_vert;\nv_color=a_color/255.0;\n}\n",
       "varying vec4 v_color;\nvoid main()\n{\n vec4 c=v_color;\ngl_FragColor=c;\n}\n"},
      {C::FEATURE_TEXTURE | C::FEATURE_ALPHA_TEST,
       "attribute vec4 a_vert;\nattribute vec4 a_texcoord;\nvarying vec2 v_texcoord;\nvoid main()\n{\n"
       "gl_Position = u_projmodmat * a_vert;\nv_texcoord=vec2(u_texmat*vec4(a_texcoord));\n}\n",
       "varying vec2 v_texcoord;\nvoid main()\n{\n vec4 c=u_color;\nc*=texture2D(u_tex,v_texcoord);\n"
       "if (c.a<u_alphathreshold) discard;\ngl_FragColor=c;\n}\n"},
      {C::FEATURE_FOG,
       "attribute vec4 a_vert;\nvarying float v_fog;\nvoid main()\n{\ngl_Position = u_projmodmat * a_vert;\n"
       "v_fog=clamp((gl_Position.z-u_fogstart)/(u_fogend-u_fogstart),0.0,1.0);\n}\n",
       "varying float v_fog;\nvoid main()\n{\n vec4 c=u_color;\nc.rgb=mix(c.rgb,u_fogcolor.rgb,v_fog);\n"
       "gl_FragColor=c;\n}\n"},
      {C::FEATURE_LIGHTING | C::FEATURE_SPECULAR,
       "attribute vec4 a_vert;\nvarying vec4 v_light;\nattribute vec3 a_norm;\nvarying vec4 v_specular;\n"
       "void main()\n{\ngl_Position = u_projmodmat * a_vert;\nvec3 ecnormal=u_rotmat*a_norm;\n"
       "v_light=max(dot(u_lightdir,ecnormal),0.0)*u_diffuse+u_ambient;\n"
       "vec3 hv=normalize(-normalize(vec3(u_modmat*a_vert))+u_lightdir);\n"
       "v_specular=u_speccolor*pow(max(dot(hv,ecnormal),0.0),u_shininess);\n}\n",
       "varying vec4 v_light;\nvarying vec4 v_specular;\nvoid main()\n{\n vec4 c=u_color;\nc*=v_light;\n"
       "c+=v_specular;\ngl_FragColor=c;\n}\n"},
      {C::FEATURE_CLIP_PLANE,
       "attribute vec4 a_vert;\n#ifndef OPENGL_ES\nvarying highp float v_clip[1];\n#define gl_ClipDistance v_clip\n"
       "#endif\nvoid main()\n{\ngl_Position = u_projmodmat * a_vert;\n"
       "gl_ClipDistance[0] = dot(u_clipPlane,u_modmat * a_vert);\n}\n",
       "#ifndef OPENGL_ES\nvarying highp float v_clip[1];\n#define gl_ClipDistance v_clip\n#endif\nvoid main()\n{\n"
       "if (gl_ClipDistance[0]<0.0) discard;\n vec4 c=u_color;\ngl_FragColor=c;\n}\n"},
  };
  for (const Case& c : cases) {
    // The second argument matters only to two-sided lighting; false stands for a driver that knows
    // gl_FrontFacing.
    EXPECT_EQ(generateFixedVertexShader(c.mask, false), c.vertex) << c.mask;
    EXPECT_EQ(generateFixedFragmentShader(c.mask, false), c.fragment) << c.mask;
  }
}

TEST(FixedShaderTexts, TwoSidedLightingTellsTheFacesApartByTheFallbackAnswer) {
  const int mask = C::FEATURE_LIGHTING | C::FEATURE_TWO_SIDED;
  // Both forms pick v_light or v_light2 by face. Without the fallback gl_FrontFacing decides; with
  // it the vertex text writes alpha 1 into the front colour and 0 into the back colour, and the
  // fragment text reads the face from gl_Color.a.
  for (bool fallback : {false, true}) {
    std::string vertex = generateFixedVertexShader(mask, fallback);
    std::string fragment = generateFixedFragmentShader(mask, fallback);
    EXPECT_TRUE(contains(vertex, "varying vec4 v_light2;\n"));
    EXPECT_TRUE(contains(fragment, "varying vec4 v_light2;\n"));
    EXPECT_TRUE(contains(vertex, "v_light2=max(dot(u_lightdir,-ecnormal),0.0)*u_diffuse+u_ambient;\n"));
    EXPECT_EQ(contains(vertex, "gl_FrontColor.a=1.0; gl_BackColor.a=0.0;\n"), fallback);
    EXPECT_EQ(contains(fragment, "c*=(gl_Color.a!=0.0)?v_light:v_light2;\n"), fallback);
    EXPECT_EQ(contains(fragment, "c*=gl_FrontFacing?v_light:v_light2;\n"), !fallback);
    // The one-sided line has to give way to the choice, or the light would be multiplied in twice.
    EXPECT_FALSE(contains(fragment, "c*=v_light;\n"));
  }
  // The plain forms follow the one test of the driver.
  bool fallback = frontFacingFallback();
  // Called with the mask alone, the generators ask frontFacingFallback() themselves, so their text
  // depends on the driver; the other tests of texts pass the answer to stay independent of it.
  EXPECT_EQ(generateFixedVertexShader(mask), generateFixedVertexShader(mask, fallback));
  EXPECT_EQ(generateFixedFragmentShader(mask), generateFixedFragmentShader(mask, fallback));
}

TEST(FixedShaderTexts, BitsThatChangeOneLineOrNothing) {
  const int lit = C::FEATURE_LIGHTING;
  std::string plain = generateFixedVertexShader(lit, false);
  std::string normalized = generateFixedVertexShader(lit | C::FEATURE_NORMALIZE, false);
  // The expected text is the plain one with a single line exchanged. If that line were missing,
  // find would give npos and replace would throw, so the test cannot pass by accident.
  std::string expected = plain;
  const std::string from = "vec3 ecnormal=u_rotmat*a_norm;\n";
  expected.replace(expected.find(from), from.size(), "vec3 ecnormal=normalize(u_rotmat*a_norm);\n");
  EXPECT_EQ(normalized, expected) << "normalize changes only the line of the eye-space normal";
  EXPECT_EQ(generateFixedFragmentShader(lit | C::FEATURE_NORMALIZE, false), generateFixedFragmentShader(lit, false));
  // These two bits take part in the mask, and so in the program's name, but leave both texts as
  // they are.
  for (int bit : {C::FEATURE_VARIANT, C::FEATURE_TANGENT}) {
    const int mask = C::FEATURE_LIGHTING | C::FEATURE_TEXTURE;
    EXPECT_EQ(generateFixedVertexShader(mask | bit, false), generateFixedVertexShader(mask, false)) << bit;
    EXPECT_EQ(generateFixedFragmentShader(mask | bit, false), generateFixedFragmentShader(mask, false)) << bit;
  }
  EXPECT_FALSE(contains(generateFixedVertexShader(C::FEATURE_TANGENT, false), "a_tang"));
}

TEST(FixedShaderLoader, AnswersOnlyTheVariantNames) {
  MemoryFileSystem fs;
  // A decoy at the path where a variant's file would be; if the loader read files for variant
  // names, this text would turn up.
  fs.files["shaders/glc_fixed_5.glsl"] = "[VERTEX]\nnot the generated text\n";
  ShaderSource source = GLProgram::loadSource("glc_fixed_1029");
  // The pointer is only borrowed from source, which has to stay alive as long as texts is used.
  auto* texts = dynamic_cast<const Texts*>(source.get());
  ASSERT_NE(texts, nullptr);
  EXPECT_EQ(texts->name, "glc_fixed_1029");
  EXPECT_EQ(texts->attributes, (std::map<std::string, std::string>{{"glcompat_attrs", "1029"}}));
  EXPECT_EQ(texts->vertex, generateFixedVertexShader(1029));
  EXPECT_EQ(texts->fragment, generateFixedFragmentShader(1029));

  ShaderSource five = GLCompatFixedLoader::instance().load("glc_fixed_5");
  ASSERT_NE(five, nullptr);
  EXPECT_EQ(dynamic_cast<const Texts*>(five.get())->vertex, generateFixedVertexShader(5));
  EXPECT_EQ(fs.opened, 0) << "a variant name never opens a shader file";
  // The bare prefix has no digits and counts as mask 0.
  EXPECT_EQ(GLCompatFixedLoader::instance().load("glc_fixed_")->attributes.at("glcompat_attrs"), "0");
  EXPECT_EQ(GLCompatFixedLoader::instance().load("quickblurh"), nullptr);
  // One character short of "glc_fixed" and two short of the full prefix: null means the name is
  // not one of this loader's.
  EXPECT_EQ(GLCompatFixedLoader::instance().load("glc_fixe"), nullptr);
}

TEST(FixedShaderLoader, VariantNamesAndMasks) {
  EXPECT_EQ(GLCTarget::fixedProgramName(1029), "glc_fixed_1029");
  EXPECT_EQ(GLCTarget::fixedProgramName(0), "glc_fixed_0");
  struct Case {
    const char* name;
    bool fixed;
    int mask;
  };
  // The prefix must stand at the very start, so "xglc_fixed_5" is refused. The number is read up
  // to the first character that is not a digit: "glc_fixed_5x" gives 5.
  const Case cases[] = {{"glc_fixed_", true, 0},  {"glc_fixed_1029", true, 1029}, {"glc_fixed_5x", true, 5},
                        {"glc_fixe", false, 0},   {"xglc_fixed_5", false, 0},     {"", false, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(GLCTarget::isFixedProgramName(c.name), c.fixed) << c.name;
    if (c.fixed) {
      EXPECT_EQ(GLCTarget::fixedProgramMask(c.name), c.mask) << c.name;
    }
  }
  // "short" has 5 characters and the prefix 10, so a name too short to hold a number gives 0.
  EXPECT_EQ(GLCTarget::fixedProgramMask("short"), 0);
}

// Masks the emulation can choose: never the tangent bit, and specular,
// two-sided and normalize only with lighting.
bool choosable(int mask) {
  if (mask & C::FEATURE_TANGENT) return false;
  const int litOnly = C::FEATURE_SPECULAR | C::FEATURE_TWO_SIDED | C::FEATURE_NORMALIZE;
  // Specular alone has a bit from litOnly but no lighting, so it is refused; specular with
  // lighting passes, and so does a mask with none of the four bits.
  return (mask & C::FEATURE_LIGHTING) || !(mask & litOnly);
}

TEST(FixedVariants, EveryChoosableMaskCompilesAndLinks) {
  // A target of its own keeps these hundreds of programs out of the shared instance.
  auto target = std::make_unique<GLCTarget>();
  LogCapture log;
  int linked = 0;
  for (int mask = 0; mask < C::FIXED_PROGRAM_COUNT; mask++) {
    if (!choosable(mask)) continue;
    GLCProgram* program = target->fixedProgram(mask);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->features, mask);
    // Linked directly, without going through the target's use, so no variant becomes the active
    // program.
    program->ensureLinked();
    EXPECT_EQ(program->status, GLProgram::LINKED) << "mask " << mask;
    if (program->status == GLProgram::LINKED) linked++;
    // Every variant computes its position from a_vert, so that always has a location. No generated
    // text declares a_tang, so its location stays -1.
    EXPECT_GE(program->a_vert.location, 0) << mask;
    EXPECT_EQ(program->a_tang.location, -1) << mask;
  }
  // Six bits are free without lighting (colour array, texture, alpha test, fog, clip plane,
  // variant): 2^6 = 64. Lighting adds three more choices: 64 × 8 = 512. A new feature bit changes
  // this number.
  EXPECT_EQ(linked, 576) << "64 masks without lighting, 512 with it";
  // Stricter than the link state: a variant that links but logs something fails here as well.
  EXPECT_TRUE(log.entries().empty()) << log.text();
  target->releaseFixedPrograms();
}

TEST(FixedVariants, TheFallbackFormsCompileToo) {
  // Mesa knows gl_FrontFacing, so the loader would never hand out these forms here; they are
  // generated with true and compiled by hand, once bare and once with most other features.
  for (int extra : {0, C::FEATURE_SPECULAR | C::FEATURE_TEXTURE | C::FEATURE_FOG | C::FEATURE_CLIP_PLANE}) {
    const int mask = C::FEATURE_LIGHTING | C::FEATURE_TWO_SIDED | extra;
    auto source = std::make_shared<Texts>();
    // The loader normally writes this attribute; a source made by hand has to carry its mask
    // itself.
    source->attributes["glcompat_attrs"] = std::to_string(mask);
    source->vertex = generateFixedVertexShader(mask, true);
    source->fragment = generateFixedFragmentShader(mask, true);
    // It is only linked and never used, so it can do without a target. Nothing caches it either,
    // so the decref below gives back the one reference.
    auto* program = new GLCProgram(nullptr, ShaderSource(source));
    program->ensureLinked();
    EXPECT_EQ(program->status, GLProgram::LINKED) << mask;
    program->decref();
  }
}

// 261 is 5 + 256, and the extra bit changes no line of the text. The sources are therefore equal,
// yet each mask keeps a program object of its own.
TEST(FixedVariants, FiveAnd261AreCachedApartUnderTheirOwnNames) {
  auto target = std::make_unique<GLCTarget>();
  GLCProgram* five = target->fixedProgram(5);
  GLCProgram* variant = target->fixedProgram(261);
  ASSERT_NE(five, nullptr);
  ASSERT_NE(variant, nullptr);
  EXPECT_NE(five, variant);
  EXPECT_EQ(target->fixedProgram(5), five) << "made once";
  EXPECT_EQ(five->features, 5);
  EXPECT_EQ(variant->features, 261);
  five->ensureLinked();
  variant->ensureLinked();
  EXPECT_EQ(five->vertexShader->source, variant->vertexShader->source);
  EXPECT_EQ(five->fragmentShader->source, variant->fragmentShader->source);
  // The cache is a plain array indexed by the mask, which is why a mask outside it has to be
  // refused before the lookup.
  EXPECT_EQ(target->fixedPrograms[5], five);
  EXPECT_EQ(target->fixedPrograms[261], variant);
  target->releaseFixedPrograms();
  // The slots are cleared along with the release, so the next request cannot get a dead program;
  // five and variant must not be used from here on.
  EXPECT_EQ(target->fixedPrograms[5], nullptr);
  EXPECT_EQ(target->fixedPrograms[261], nullptr);
}

TEST(FixedVariants, AMaskOutsideTheCacheIsRefused) {
  GLCTarget target;
  // The nearest values on either side of the valid range, 0 to FIXED_PROGRAM_COUNT - 1.
  for (int mask : {-1, C::FIXED_PROGRAM_COUNT}) {
    // A new capture for each mask, so the message of the first cannot stand in for that of the
    // second.
    LogCapture log;
    EXPECT_EQ(target.fixedProgram(mask), nullptr);
    EXPECT_TRUE(log.has("GLCTarget", "fixedProgram", LOG_ERROR, "outside")) << mask;
  }
}

TEST(FrontFacing, MesaCompilesGlFrontFacing) {
  LogCapture log;
  // False means that gl_FrontFacing compiles, so the variants made from a mask alone use it on
  // this driver.
  EXPECT_FALSE(frontFacingFallback());
  EXPECT_FALSE(frontFacingFallback()) << "the answer stays";
  EXPECT_FALSE(log.has("", "missing_glFrontFacing", LOG_WARN));
}

}  // namespace
