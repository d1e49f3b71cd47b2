// tests/foundation/temp_dir.h - a fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class TempDir {
 public:
  // Made under $ZYLO_TEST_TMP when set, else under /tmp.
  TempDir() {
    const char* base = getenv("ZYLO_TEST_TMP");
    std::string root = base && *base ? base : "/tmp";
    std::filesystem::create_directories(root);
    std::string pattern = root + "/zylo-XXXXXX";
    if (mkdtemp(pattern.data()))
      dir = std::filesystem::canonical(pattern).string();
  }
  ~TempDir() {
    std::error_code ignored;
    if (!dir.empty()) {
      // A test may leave a read-only folder behind; make it removable first.
      // Links are skipped: the mode change would land on what they point at.
      for (auto& entry : std::filesystem::recursive_directory_iterator(dir, ignored))
        if (!entry.is_symlink(ignored))
          std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                       std::filesystem::perm_options::add, ignored);
      std::filesystem::remove_all(dir, ignored);
    }
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return dir; }
  // path() + "/" + name
  std::string operator/(const std::string& name) const { return dir + "/" + name; }
  // Writes a file (parents created) and returns its full path.
  std::string write(const std::string& name, const std::string& content) const {
    std::string full = *this / name;
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    std::ofstream(full, std::ios::binary) << content;
    return full;
  }

 private:
  std::string dir;
};

// The whole content of the file at path; empty when it cannot be read.
inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
