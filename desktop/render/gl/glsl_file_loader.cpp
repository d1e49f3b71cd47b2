// desktop/render/gl/glsl_file_loader.cpp - reading a shader file into its header attributes and two sections.
#include "desktop/render/gl/glsl_file_loader.h"

#include "desktop/base/include_reader.h"
#include "foundation/text/trim.h"

// Parses one shader file line by line, with the section pointer as the parser's only state. While
// it is null, lines are header attributes; from the first marker on, each non-marker line is
// appended to the text it points at. A file that cannot be opened gives null, so loadFirst asks
// the next loader.
std::shared_ptr<ShaderLoader::Source> GLSLFileLoader::load(const std::string& name) {
  IncludeReader reader;
  reader.baseDir = directory;
  if (!reader.open(name + ".glsl")) return nullptr;
  auto source = std::make_shared<ShaderLoaderGL::VertexAndFragmentSource>();
  source->name = name;
  std::string* section = nullptr;
  while (!reader.atEnd()) {
    std::string line = reader.readLine();
    std::string t = trim(line);
    if (t == "[VERTEX]") {
      section = &source->vertex;
    } else if (t == "[FRAGMENT]") {
      section = &source->fragment;
    } else if (section) {
      *section += line + "\n";
    } else {
      size_t eq = t.find('=');
      // A repeated key keeps its last value; "a = b = c" stores "b = c" under "a".
      if (eq != std::string::npos && eq > 0) source->attributes[trim(t.substr(0, eq))] = trim(t.substr(eq + 1));
    }
  }
  return source;
}

GLSLFileLoader& GLSLFileLoader::instance() {
  static GLSLFileLoader loader;
  return loader;
}
