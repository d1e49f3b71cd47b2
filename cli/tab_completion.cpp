// cli/tab_completion.cpp - the shell's completion candidates: file names and the names of script objects and members.
#include "cli/tab_completion.h"

#include "foundation/param/param_interface.h"
#include "script/vm_code.h"
#include <cstring>
#include <dirent.h>
#include <memory>
#include <string>

// Collects completion candidates by matching the typed word against directory entries or script
// object names. Both public functions split the word at its last separator, a slash here and a dot
// in completeCodeName, then append the matches to the caller's vector without clearing or sorting
// it. Here "src/ma" searches "src/" for names beginning with "ma" and puts "src/" back in front of
// each. completeCodeName leaves the walk through the code tree to addCodeNames.
void completeFileName(const SString& word, std::vector<SString>& candidates) {
  std::string text(word.c_str(), (size_t)word.len());
  size_t slash = text.rfind('/');
  std::string directory, shown, prefix;
  if (slash == std::string::npos) {
    directory = ".";
    prefix = text;
  } else {
    directory = shown = text.substr(0, slash + 1);
    prefix = text.substr(slash + 1);
  }
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(directory.c_str()), closedir);
  if (!dir)
    return;
  while (const dirent* entry = readdir(dir.get())) {
    const char* name = entry->d_name;
    // Skipping names with a leading dot also drops "." and "..". An empty prefix matches every
    // other entry.
    if (name[0] == '.' || strncmp(name, prefix.c_str(), prefix.size()) != 0)
      continue;
    candidates.push_back(SString((shown + name).c_str()));
  }
}

namespace {

void addCodeNames(const VMCode& code, const std::string& word, const std::string& object, const std::string& member,
                  bool withMember, std::vector<SString>& candidates) {
  // Without a member part the object's name needs only to begin with the word; with one it must
  // equal the object part exactly, and the prefix test moves to the member ids.
  for (const VMObjectRef& ref : code.getObjects()) {
    const char* name = ref.object ? ref.object->getName() : nullptr;
    if (!name)
      continue;
    if (!withMember) {
      if (strncmp(name, word.c_str(), word.size()) == 0)
        candidates.push_back(SString(name));
    } else if (object == name) {
      int count = ref.object->getPropCount();
      for (int i = 0; i < count; i++) {
        const char* id = ref.object->getId(i);
        if (id && strncmp(id, member.c_str(), member.size()) == 0)
          candidates.push_back(SString((object + "." + id).c_str()));
      }
    }
  }
  for (int c = 0; c < code.getChildren().size(); c++)
    addCodeNames(*code.getChildren().get(c), word, object, member, withMember, candidates);
}

}  // namespace

void completeCodeName(const SString& word, const VMCode& root, std::vector<SString>& candidates) {
  std::string text(word.c_str(), (size_t)word.len());
  // Splitting at the last dot makes "a.b.c" object "a.b" with member prefix "c".
  size_t dot = text.rfind('.');
  std::string object = dot == std::string::npos ? text : text.substr(0, dot);
  std::string member = dot == std::string::npos ? std::string() : text.substr(dot + 1);
  if (object.empty())
    return;
  addCodeNames(root, text, object, member, dot != std::string::npos, candidates);
}
