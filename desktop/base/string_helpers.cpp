// desktop/base/string_helpers.cpp - splitting, replacing, escaping and URL coding of texts.
#include "desktop/base/string_helpers.h"

#include "foundation/files/app_directories.h"

std::vector<std::string>& splitStringInto(const std::string& s, char delimiter, std::vector<std::string>& out,
                                          int maxParts) {
  if (maxParts == 1) {
    out.push_back(s);
    return out;
  }
  size_t pos = 0;
  int pieces = 0;
  while (pos < s.size()) {
    size_t end = s.find(delimiter, pos);
    if (end == std::string::npos) end = s.size();
    out.push_back(s.substr(pos, end - pos));
    pos = end + 1;  // past the delimiter (or past the end)
    if (maxParts >= 2 && ++pieces == maxParts - 1) {
      out.push_back(pos < s.size() ? s.substr(pos) : std::string());
      break;
    }
  }
  return out;
}

std::vector<std::string> splitString(const std::string& s, char delimiter, int maxParts) {
  std::vector<std::string> out;
  splitStringInto(s, delimiter, out, maxParts);
  return out;
}

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
  if (from.empty()) return;  // would match everywhere, forever
  size_t pos = 0;
  while ((pos = s.find(from, pos)) != std::string::npos) {
    s.replace(pos, from.size(), to);
    pos += to.size();
  }
}

std::string htmlEscape(const std::string& text) {
  std::string s = text;
  replaceAll(s, "&", "&amp;");  // first, so the entities below keep their ampersands
  replaceAll(s, "<", "&lt;");
  replaceAll(s, ">", "&gt;");
  replaceAll(s, "\n", "<br>");
  replaceAll(s, "-", "&ndash;");
  return s;
}

std::string makeSafeFileName(const std::string& name) {
  std::string s = name;
  for (const char* unsafe : {":", ";", "*", " ", "/", "\\"}) replaceAll(s, unsafe, "_");
  return s;
}

std::string& ensureTrailingSlash(std::string& dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

std::string documentsPath(const std::string& name, bool inDocuments) {
  return inDocuments ? getDocumentsPath(name.c_str()) : name;
}

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool isAsciiAlnum(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// -1 for a character that is no hexadecimal digit.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string urlEncode(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (isAsciiAlnum(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHexDigits[c >> 4];
      out += kHexDigits[c & 15];
    }
  }
  return out;
}

std::string urlDecode(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); i++) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += char(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}
