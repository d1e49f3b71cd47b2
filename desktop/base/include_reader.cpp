// desktop/base/include_reader.cpp - reading through the stack of included files.
#include "desktop/base/include_reader.h"

#include "foundation/files/virt_file.h"
#include "foundation/files/virt_file_system.h"
#include "foundation/text/trim.h"

IncludeReader::~IncludeReader() {
  while (!stack.empty()) closeTop();
}

void IncludeReader::closeTop() {
  fclose(stack.back().file);
  stack.pop_back();
}

bool IncludeReader::open(const std::string& name) {
  if (isOpen(name) || int(stack.size()) >= kMaxDepth || linesRead >= kMaxLines) return false;
  std::string path = baseDir.empty() ? name : baseDir + "/" + name;
  VirtFILE* file = Vfopen(path.c_str(), "rb");
  if (!file) return false;
  stack.push_back({name, file});
  return true;
}

bool IncludeReader::isOpen(const std::string& name) const {
  for (const Entry& e : stack)
    if (e.name == name) return true;
  return false;
}

bool IncludeReader::atEnd() {
  for (auto e = stack.rbegin(); e != stack.rend(); ++e)
    if (!e->file->Veof()) return false;
  return true;
}

std::string IncludeReader::readLine() {
  if (stack.empty()) return "";
  if (stack.back().file->Veof()) {
    closeTop();
    if (stack.empty()) return "";
    return "//back to \"" + stack.back().name + "\"";
  }
  std::string line = ::readLine(stack.back().file);
  linesRead++;
  std::string t = trim(line);
  if (t.rfind("#include", 0) == 0) {
    size_t open = t.find('"');
    size_t close = open == std::string::npos ? open : t.find('"', open + 1);
    if (close != std::string::npos && close > open + 1) {
      std::string name = t.substr(open + 1, close - open - 1);
      if (this->open(name)) return "//including \"" + name + "\"";
      return "//failed to include \"" + name + "\"";
    }
  }
  return line;
}
