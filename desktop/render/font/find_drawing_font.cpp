// desktop/render/font/find_drawing_font.cpp - family groups to font files through fc-match, run with fork and exec over a pipe.
#include "desktop/render/font/find_drawing_font.h"

#include "desktop/render/font/sgf_drawing_font_ft.h"
#include <cstdio>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

// Turns a list of font families into one drawing font with a face per group. The list is split at
// semicolons into patterns, each pattern is resolved to a file by a child process, and the files
// are loaded in list order. The calling thread waits for one child per group.
const char* const DEFAULT_FONT_FAMILIES = "Ubuntu,Roboto,sans-serif,Tahoma,Verdana,Helvetica,Arial;UnDotum;Noto Color Emoji";

namespace {

bool isOutlineFontFile(const std::string& path) {
  size_t dot = path.rfind('.');
  size_t slash = path.rfind('/');
  // A dot before the last slash belongs to a directory name, not to an extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  const char* ext = path.c_str() + dot;
  // A collection (.ttc) opens as its first face, like a single font file.
  return strcasecmp(ext, ".ttf") == 0 || strcasecmp(ext, ".otf") == 0 || strcasecmp(ext, ".ttc") == 0;
}

}  // namespace

// "A,B;;C" in bold gives "A,B:style=Bold" and "C:style=Bold". Null selects the default list, while
// an empty string gives no pattern and so no font.
std::vector<std::string> fontPatterns(const char* families, bool bold) {
  std::string list = families ? families : DEFAULT_FONT_FAMILIES;
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(';', start);
    if (end == std::string::npos) end = list.size();
    if (end > start) out.push_back(list.substr(start, end - start) + (bold ? ":style=Bold" : ""));
    start = end + 1;
  }
  return out;
}

std::string findFontFile(const std::string& pattern) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return {};
  }
  if (child == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    // The pattern is one argument, never seen by a shell.
    execlp("fc-match", "fc-match", "-s", "-f", "%{file}\\n", pattern.c_str(), static_cast<char*>(nullptr));
    static const char message[] = "could not find a truetype font, make sure fontconfig is installed and configured\n";
    ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    (void)written;
    // _exit skips the exit handlers and stdio buffers copied from the parent, which must not run
    // or be flushed twice.
    _exit(127);
  }
  // The parent's write end must go first, or the read below would never see end of file.
  close(fds[1]);
  std::string found;
  if (FILE* out = fdopen(fds[0], "r")) {
    std::string line;
    int c;
    while (found.empty() && (c = std::fgetc(out)) != EOF) {
      if (c != '\n') {
        line += static_cast<char>(c);
        continue;
      }
      while (!line.empty() && line.back() == '\r') line.pop_back();
      if (isOutlineFontFile(line)) found = line;
      line.clear();
    }
    // Closing before waitpid matters: reading may stop at the first match, and a child still
    // writing to a full pipe would otherwise block forever. The wait then reaps it.
    std::fclose(out);
  } else {
    close(fds[0]);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return found;
}

SGFDrawingFont_FT* findDrawingFont(const char* families, int pixelSize, bool bold) {
  SGFDrawingFont_FT* font = nullptr;
  for (const std::string& pattern : fontPatterns(families, bold)) {
    std::string file = findFontFile(pattern);
    if (!font) {
      font = new SGFDrawingFont_FT(file, pixelSize);
      font->bold = bold;
    } else {
      font->addFace(file, pixelSize);
    }
  }
  // A group without a file does not end the search, so failure is judged only after every group
  // was tried.
  if (font && font->faces.empty()) {
    delete font;
    font = nullptr;
  }
  return font;
}
