// desktop/gui/doc/gui_doc_parser.cpp - reading markup and plain text into document nodes: tags, attributes, comments, text and entities.
#include "desktop/gui/doc/gui_doc_node.h"

#include <cctype>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

struct Entity {
  std::string_view name, replacement;
};

constexpr Entity ENTITIES[] = {
    {"nbsp", "\xC2\xA0"}, {"lt", "<"}, {"gt", ">"}, {"amp", "&"}, {"ndash", "\xE2\x80\x93"},
};

// Unknown names, numeric references included, stand for nothing.
std::string_view entityText(std::string_view name) {
  for (const Entity& e : ENTITIES)
    if (e.name == name) return e.replacement;
  return {};
}

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isLineBreak(char c) { return c == '\t' || c == '\n' || c == '\r'; }
// What ends a tag's name and separates its attributes.
bool isTagSpace(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

std::string lowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The open elements while parsing: the stack, and the tag new content goes into.
struct OpenElements {
  explicit OpenElements(GUIDocNodeTag* root) : root(root), current(root) {}

  // Pops up to and including the innermost open tag of that name; without one, closes everything.
  void close(const std::string& name) {
    while (!stack.empty()) {
      GUIDocNodeTag* t = stack.back();
      stack.pop_back();
      if (t->text == name) {
        current = t->parent;
        return;
      }
    }
    current = root;
  }
  // False at the depth limit: the tag then stays empty.
  bool open(GUIDocNodeTag* tag) {
    if (stack.size() >= static_cast<size_t>(GUIDocNodeTag::MAX_DEPTH)) return false;
    stack.push_back(tag);
    current = tag;
    return true;
  }
  void popTop() {
    stack.pop_back();
    current = stack.empty() ? root : stack.back();
  }

  GUIDocNodeTag* root;
  GUIDocNodeTag* current;
  std::vector<GUIDocNodeTag*> stack;
};

// attributes -> { space* name '=' ( '"' bytes '"' | bytes ) } space* '>'
// p is after the tag's name. Answers the byte after the closing '>', or
// null when the input ends first. closes: the '>' ended a name that reached it after a '/'.
const char* readAttributes(const char* p, GUIDocNodeTag* tag, bool& closes) {
  closes = false;
  for (;;) {
    while (isTagSpace(*p)) p++;
    if (!*p) return nullptr;
    if (*p == '>') return p + 1;
    const char* name = p;
    while (*p && *p != '=' && *p != '>') p++;
    if (!*p) return nullptr;
    if (*p == '>') {  // a name without '=' is dropped
      closes = p[-1] == '/';
      return p + 1;
    }
    const std::string_view attrName(name, static_cast<size_t>(p - name));
    p++;
    const char* value = p;
    if (*p == '"') {
      value = ++p;
      while (*p && *p != '"') p++;
      if (!*p) return nullptr;
      tag->setAttribute(std::string(attrName), std::string(value, p));
      p++;
      continue;
    }
    while (*p && !isTagSpace(*p) && *p != '>') p++;
    if (!*p) return nullptr;
    tag->setAttribute(std::string(attrName), std::string(value, p));
    if (*p == '>') return p + 1;  // a value ending in '/' keeps it and closes nothing
  }
}

}  // namespace

// document -> { text | '<!--' bytes '-->' | '</' name bytes '>' | '<' name attributes }
GUIDocNodeTag* GUIDocNodeTag::parseMarkup(const char* markup) {
  auto* root = new GUIDocNodeTag;
  if (!markup) return root;
  OpenElements open(root);
  const char* p = markup;
  const char* textStart = p;
  for (;;) {
    if (!*p) {
      open.current->appendText(textStart, p);
      return root;
    }
    if (*p != '<') {
      p++;
      continue;
    }
    open.current->appendText(textStart, p);
    p++;
    if (std::strncmp(p, "!--", 3) == 0) {
      const char* close = std::strstr(p + 3, "-->");
      if (!close) return root;  // an unterminated comment swallows the rest
      p = textStart = close + 3;
      continue;
    }
    const char* nameStart = p;
    while (*p && !isTagSpace(*p) && *p != '>') p++;
    if (!*p) return root;  // "<" or an unfinished tag at the end
    std::string_view name(nameStart, static_cast<size_t>(p - nameStart));
    if (!name.empty() && name[0] == '/') {
      open.close(lowerCase(name.substr(1)));
      while (*p && *p != '>') p++;
      if (!*p) return root;
      p = textStart = p + 1;
      continue;
    }
    const bool selfClosing = *p == '>' && !name.empty() && name.back() == '/';
    if (selfClosing) name.remove_suffix(1);
    auto* tag = new GUIDocNodeTag(lowerCase(name));
    open.current->addChild(tag);
    const bool opened = !selfClosing && open.open(tag);
    bool closes = false;
    p = readAttributes(p, tag, closes);
    if (!p) return root;
    if (closes && opened) open.popTop();
    textStart = p;
  }
}

void GUIDocNodeTag::appendText(const char* begin, const char* end) {
  if (begin >= end) return;
  const bool before = isSpace(*begin), after = isSpace(end[-1]);
  while (begin < end && isSpace(*begin)) begin++;
  while (end > begin && isSpace(end[-1])) end--;
  std::string out;
  out.reserve(static_cast<size_t>(end - begin));
  for (const char* p = begin; p < end;) {
    if (isLineBreak(*p)) {
      while (p < end && isLineBreak(*p)) p++;
      out += ' ';
    } else if (*p == '&') {
      const char* nameEnd = static_cast<const char*>(std::memchr(p + 1, ';', static_cast<size_t>(end - p - 1)));
      if (!nameEnd) nameEnd = end;
      out += entityText(std::string_view(p + 1, static_cast<size_t>(nameEnd - p - 1)));
      p = nameEnd < end ? nameEnd + 1 : end;
    } else {
      out += *p++;
    }
  }
  if (out.empty() && !before && !after) return;
  auto* node = new GUIDocNodeText(std::move(out));
  node->spaceBefore = before;
  node->spaceAfter = after;
  addChild(node);
}

GUIDocNodeTag* GUIDocNodeTag::fromPlainText(const char* text) {
  auto* root = new GUIDocNodeTag;
  if (!text) return root;
  for (const char* p = text; *p;) {
    const char* lineEnd = std::strchr(p, '\n');
    const char* next = lineEnd ? lineEnd + 1 : p + std::strlen(p);
    if (!lineEnd) lineEnd = next;
    const char* cut = lineEnd > p && lineEnd[-1] == '\r' && *lineEnd == '\n' ? lineEnd - 1 : lineEnd;
    root->addChild(new GUIDocNodeText(std::string(p, cut)));
    root->addChild(new GUIDocNodeTag("br"));
    p = next;
  }
  return root;
}

GUIDocNodeTag* GUIDocNodeTag::parse(const char* markup) {
  if (!markup || !*markup) return nullptr;
  GUIDocNodeTag* root = parseMarkup(markup);
  root->liftVoidContent();
  root->applyHeadAndBody();
  root->removeIgnoredTags();
  root->fixTables();
  return root;
}
