// tests/desktop/render/gl/shader_sources_test.cpp - shader files, the loader and factory lists, and named programs.
#include "desktop/render/gl/glsl_file_loader.h"

#include "desktop/render/gl/gl_named_shaders.h"
#include "desktop/render/gl/gl_program.h"
#include "desktop/render/gl/gl_program_factory.h"
#include "desktop/render/gl/gl_program_gl.h"
#include "desktop/render/gl/glc_compat_fixed_loader.h"
#include "desktop/render/gl/glc_program.h"
#include "desktop/render/gl/glc_target.h"
#include "foundation/log/log.h"
#include "tests/foundation/memory_files.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using Texts = ShaderLoaderGL::VertexAndFragmentSource;

// Feeds shader texts from an in-memory file system through the loaders, then checks which factory
// turns a source into a program and how named programs are stored. A name goes in, a ShaderSource
// with attributes comes out, and the cast here reaches the two section texts; it gives null for a
// null source as well as for a source of another kind. The factory list and the named programs are
// reached through statics, so they outlive the test that fills them.
const Texts* texts(const ShaderSource& s) { return dynamic_cast<const Texts*>(s.get()); }

TEST(ShaderFiles, HeaderAttributesAndTheTwoSections) {
  MemoryFileSystem fs;
  // Each header line tries one rule. Names and values are trimmed, a line without an equals sign
  // or without a name before it is dropped, and the value starts after the first equals sign. So
  // "a=b=c" gives "b=c" until the later line for a replaces it with "replaced=twice".
  fs.files["shaders/blur.glsl"] =
      " glcompat_attrs = 5 \n"
      "=ignored\n"
      "no equals sign\n"
      "a=b=c\n"
      "a = replaced=twice\n"
      "[VERTEX]\n"
      "  attribute vec4 a_vert;\n"
      "key = not a header line\n"
      "   [FRAGMENT]  \n"
      "void main() {}\n"
      "[VERTEX]\n"
      "// back in the vertex text\n";
  ShaderSource source = GLSLFileLoader::instance().load("blur");
  ASSERT_NE(texts(source), nullptr);
  EXPECT_EQ(source->name, "blur");
  EXPECT_EQ(source->attributes, (std::map<std::string, std::string>{{"glcompat_attrs", "5"}, {"a", "replaced=twice"}}));
  // Inside a section the lines are kept as they are, leading blanks included, and an equals sign
  // no longer makes an attribute. The second [VERTEX] appends to the text gathered before it
  // instead of starting over.
  EXPECT_EQ(texts(source)->vertex, "  attribute vec4 a_vert;\nkey = not a header line\n// back in the vertex text\n");
  EXPECT_EQ(texts(source)->fragment, "void main() {}\n");

  // With no second line for a, the value cut at the first equals sign stays visible.
  fs.files["shaders/first.glsl"] = "a=b=c\n";
  EXPECT_EQ(GLSLFileLoader::instance().load("first")->attributes.at("a"), "b=c");
  fs.files["shaders/bare.glsl"] = "just text\n";
  ShaderSource bare = GLSLFileLoader::instance().load("bare");
  ASSERT_NE(texts(bare), nullptr) << "a file without markers gives empty texts";
  EXPECT_EQ(texts(bare)->vertex, "");
  EXPECT_EQ(GLSLFileLoader::instance().load("nothere"), nullptr);
}

TEST(ShaderFiles, IncludesAreExpandedRelativeToTheShaderDirectory) {
  MemoryFileSystem fs;
  fs.files["shaders/lit.glsl"] = "[VERTEX]\n#include \"common/light.glsl\"\nvoid main() {}\n";
  // The included text has no newline at its end, yet the expected result has one before the
  // "//back to" line.
  fs.files["shaders/common/light.glsl"] = "vec4 light() { return vec4(1.0); }";
  ShaderSource source = GLSLFileLoader::instance().load("lit");
  ASSERT_NE(texts(source), nullptr);
  EXPECT_EQ(texts(source)->vertex,
            "//including \"common/light.glsl\"\nvec4 light() { return vec4(1.0); }\n//back to \"lit.glsl\"\n"
            "void main() {}\n");
}

// The generated fixed-function variants (priority 5) come before the files (10).
TEST(ShaderFiles, LoadSourceAsksTheLoadersInPriorityOrder) {
  MemoryFileSystem fs;
  // The decoy stands under the generated name, so a file loader asked too early would show up in
  // the count of opened files and in the text.
  fs.files["shaders/glc_fixed_3.glsl"] = "a file that must never be read";
  ShaderSource fixedSource = GLProgram::loadSource("glc_fixed_3");
  ASSERT_NE(fixedSource, nullptr);
  EXPECT_EQ(fixedSource->attributes.at("glcompat_attrs"), "3");
  ASSERT_NE(texts(fixedSource), nullptr);
  EXPECT_EQ(texts(fixedSource)->vertex, generateFixedVertexShader(3));
  EXPECT_EQ(fs.opened, 0) << "no file is opened for a generated name";

  LogCapture log;
  EXPECT_EQ(GLProgram::loadSource("nothere"), nullptr);
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].object, "GLProgram");
  EXPECT_EQ(log.entries()[0].method, "loadSource");
  EXPECT_EQ(log.entries()[0].level, LOG_ERROR);
  EXPECT_EQ(log.entries()[0].text, "\"nothere\" could not be loaded\n");
}

// Makes a bare program, tagged with its factory's name, for sources with its key.
class KeyFactory : public GLProgramFactoryBase {
 public:
  // A type of its own lets madeBy recognise these programs with a dynamic_cast. The tag is kept as
  // a bare pointer, which suits the string literals passed in.
  struct Tagged : GLProgram {
    Tagged(const char* t) : GLProgram(&GLCTarget::instance()), tag(t) {}
    const char* tag;
  };
  KeyFactory(const char* key, const char* tag) : key(key), tag(tag) {}
  GLProgram* create(const ShaderSource& source) override {
    // The presence of the key decides, not its value, so an empty "class_mixedtexture" still
    // matches. Null passes the source on to the next factory.
    return source->attributes.count(key) ? new Tagged(tag) : nullptr;
  }

 private:
  const char* key;
  const char* tag;
};

std::string madeBy(std::map<std::string, std::string> attributes) {
  auto source = std::make_shared<Texts>();
  source->attributes = std::move(attributes);
  GLProgram* program = GLProgramFactoryBase::createProgram(source);
  if (!program) return "<none>";
  auto* tagged = dynamic_cast<KeyFactory::Tagged*>(program);
  // The tag is copied into a string before the decref, since the program may be gone after it.
  std::string tag = tagged                                ? tagged->tag
                    : dynamic_cast<GLCProgram*>(program)  ? "GLCProgram"
                    : dynamic_cast<GLProgramGL*>(program) ? "GLProgramGL"
                                                          : "?";
  program->decref();
  return tag;
}

TEST(ProgramFactories, AClassKeyBeforeCompatibilityBeforeThePlainProgram) {
  // The factories are registered by address and stay listed after the test returns, so they have
  // to be static.
  static KeyFactory mixed("class_mixedtexture", "mixed"), olderSame("same", "older"), newerSame("same", "newer");
  // The initialiser of a static runs once, so repeating the test in one process does not register
  // the factories a second time.
  static bool registered = [] {
    GLProgramFactoryBase::registerFactory(&mixed, 1);
    GLProgramFactoryBase::registerFactory(&olderSame, 3);
    GLProgramFactoryBase::registerFactory(&newerSame, 3);
    return true;
  }();
  ASSERT_TRUE(registered);
  // Both keys are present, and the factory registered with priority 1 is asked before the one for
  // compatibility attributes.
  EXPECT_EQ(madeBy({{"class_mixedtexture", ""}, {"glcompat_attrs", "5"}}), "mixed");
  EXPECT_EQ(madeBy({{"glcompat_attrs", "5"}}), "GLCProgram");
  EXPECT_EQ(madeBy({{"same", "1"}}), "newer") << "equal priorities: the newest first";
  EXPECT_EQ(madeBy({}), "GLProgramGL");
  EXPECT_EQ(GLProgramFactoryBase::createProgram(nullptr), nullptr);
}

TEST(NamedShaders, MadeOnceFromTheirFileAndAskedAgainWhenMissing) {
  MemoryFileSystem fs;
  fs.files["shaders/plain.glsl"] = "[VERTEX]\nvoid main() { gl_Position = vec4(0.0); }\n[FRAGMENT]\nvoid main() {}\n";
  GLNamedShaders& named = GLNamedShaders::instance();
  GLProgram* program = named.program("plain");
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(named.program("plain"), program);
  // One opened file after two requests shows that the second was answered from the stored program.
  EXPECT_EQ(fs.opened, 1);
  EXPECT_NE(dynamic_cast<GLProgramGL*>(program), nullptr);
  {
    LogCapture log;
    EXPECT_EQ(named.program("absent"), nullptr);
    EXPECT_EQ(named.program("absent"), nullptr);
    EXPECT_EQ(log.entries().size(), 2u) << "asked, and logged, each time";
  }
  // The instance outlives the test. With "plain" still stored, a repeated run would open no file
  // and the count of 1 would fail.
  named.clear();
}

}  // namespace
