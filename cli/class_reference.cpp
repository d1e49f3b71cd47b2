// cli/class_reference.cpp - the class reference texts: a class with all its members, one member, converted help texts.
#include "cli/class_reference.h"

#include "cli/doc_format.h"
#include "foundation/param/param_entry.h"
#include "foundation/param/param_interface.h"
#include "foundation/text/string_printf.h"
#include "script/vm_code.h"
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// An enumeration longer than this is cut: a type text from a script file may
// give any range, and the list is for reading.
constexpr int MAX_ENUM_ENTRIES = 1000;

// The formats are our own constant sets, never outside text, so they may be
// handed to printf; the texts they receive go in as arguments only.
std::string formatWith(const char* format, const std::string& text) { return stringPrintf(format, text.c_str()); }
// The format takes a first and b second, both as strings. They are passed as C strings because a
// std::string cannot go through printf arguments.
std::string formatWith(const char* format, const std::string& a, const std::string& b) {
  return stringPrintf(format, a.c_str(), b.c_str());
}

// Building a std::string from a null pointer is undefined, so optional texts and separators of a
// format set go through here.
std::string str(const char* text) { return text ? text : ""; }

std::string lowerCase(const std::string& text) {
  std::string out = text;
  // tolower is undefined for negative values, which a plain char can have for non-ASCII bytes,
  // hence the cast.
  for (char& c : out) c = (char)tolower((unsigned char)c);
  return out;
}

// Reduces a text to a link key: "Foo Bar-2" becomes "foobar2".
std::string lowerAlphanumeric(const std::string& text) {
  std::string out;
  for (char c : text)
    if (isalnum((unsigned char)c))
      out += (char)tolower((unsigned char)c);
  return out;
}

// found tells how many values the type text gave: from 2 on the range is known, from 3 on the
// default as well. With fewer than 2 the result stays empty.
std::string integerRange(const DocFormat& set, const char* type) {
  int32_t min = 0, max = 0, def = 0;
  int found = ParamInterface::getMinMaxIntFromTypeDef(type, min, max, def);
  std::string range;
  std::string separator = str(set.rangeSeparator);
  if (found >= 2)
    range = std::to_string(min) + separator + ".." + separator + std::to_string(max);
  const char* names = strchr(type, '~');
  bool defaultShown = false;
  if (names && found >= 2) {
    std::vector<std::string> list;
    // Each '~' starts a name that runs to the next '~' or the end, so "~Off~On" gives "Off" and
    // "On".
    for (const char* p = names; p; p = strchr(p + 1, '~')) {
      const char* next = strchr(p + 1, '~');
      list.emplace_back(p + 1, next ? (size_t)(next - p - 1) : strlen(p + 1));
    }
    int entries = 0;
    // The counter is 64 bits wide because max may be the largest 32-bit value, and a 32-bit
    // counter would overflow on stepping past it.
    for (int64_t v = min; v <= max && entries < MAX_ENUM_ENTRIES; v++, entries++) {
      range += str(set.enumItemPrefix) + std::to_string(v) + " = ";
      // Names belong to values counted from 0, not from min: with a range of 1 to 2 and "~a~b~c",
      // 1 is "b" and 2 is "c". Values without a name, negative ones included, are listed with the
      // number alone.
      if (v >= 0 && v < (int64_t)list.size())
        range += list[(size_t)v];
      if (found >= 3 && v == def) {
        range += " (default)";
        defaultShown = true;
      }
    }
  } else if (found >= 2 && min == 0 && max == 1) {
    range += " (false/true)";
  }
  // Reached for a default not marked in the list, for example one beyond the entries that were cut
  // off, so it is still told.
  if (found >= 3 && !defaultShown && set.defaultFormat)
    range += formatWith(set.defaultFormat, std::to_string(def));
  return range;
}

std::string floatRange(const DocFormat& set, const char* type) {
  // A set without a default format gets no float range at all, not even the limits.
  if (!set.defaultFormat)
    return std::string();
  double min = 0, max = 0, def = 0;
  int found = ParamInterface::getMinMaxDoubleFromTypeDef(type, min, max, def);
  std::string range;
  if (found >= 2) {
    std::string separator = str(set.rangeSeparator);
    range = stringPrintf("%g", min) + separator + ".." + separator + stringPrintf("%g", max);
  }
  if (found >= 3)
    range += formatWith(set.defaultFormat, SString::valueOf(def).c_str());
  return range;
}

// Calls describeMember for a bare type, and describeMember may come back here for a function type.
// This ends because each piece passed on is shorter than the type text it was cut from.
std::string typeWordOf(const DocFormat& set, const std::string& type) {
  const DocFormat& typeSet = set.typeFormat ? *set.typeFormat : set;
  SString word = describeMember(&typeSet, nullptr, nullptr, 0, nullptr, type.c_str(), nullptr);
  return word.c_str();
}

// "(TYPE NAME,...)" -> "word NAME, ..." and the return part.
void procedureSignature(const DocFormat& set, const char* type, std::string& arguments, std::string& returns) {
  // For "p d(s Text)" the arguments become "string Text" and the return part says "returns int",
  // apart from what the format sets add. Without an opening bracket both stay empty.
  const char* open = strchr(type, '(');
  if (!open)
    return;
  const char* close = strchr(open, ')');
  std::string list(open + 1, close ? (size_t)(close - open - 1) : strlen(open + 1));
  size_t start = 0;
  while (!list.empty() && start <= list.size()) {
    size_t comma = list.find(',', start);
    std::string piece = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    size_t blank = piece.find(' ');
    if (!arguments.empty())
      arguments += ", ";
    if (blank == std::string::npos) {
      arguments += typeWordOf(set, piece);
    } else {
      std::string name = piece.substr(blank + 1);
      // Blanks inside an argument name become underscores, so "d item no" reads as one name,
      // item_no, after its type.
      std::replace(name.begin(), name.end(), ' ', '_');
      arguments += typeWordOf(set, piece.substr(0, blank)) + " " + name;
    }
    if (comma == std::string::npos)
      break;
    start = comma + 1;
  }
  if (set.returnsFormat) {
    const char* r = type + 1;
    while (*r == ' ') r++;
    // The text between the 'p' and the bracket is the return type. The loop above stops at the
    // bracket at the latest, so the length cannot be negative; zero means that nothing is
    // returned.
    std::string result(r, (size_t)(open - r));
    returns = formatWith(set.returnsFormat, result.empty() ? "doesn't return a value" : "returns " + typeWordOf(set, result));
  }
}

void highlightLinks(const DocFormat& set, std::string& text) {
  if (!set.linkFormat)
    return;
  const char* scheme = text.find("http://") != std::string::npos ? "http://" : "https://";
  size_t at = 0;
  while ((at = text.find(scheme, at)) != std::string::npos) {
    // A link ends at white space, a quote or '<', so a tag that follows it directly is not taken
    // into it.
    size_t end = at;
    while (end < text.size() && !isspace((unsigned char)text[end]) && text[end] != '\'' && text[end] != '"' &&
           text[end] != '<')
      end++;
    std::string link = text.substr(at, end - at);
    std::string shown = formatWith(set.linkFormat, link, link);
    text.replace(at, end - at, shown);
    // Continues behind the inserted text. The formatted link may contain the address again, and
    // searching from its start would find and wrap it without end.
    at += shown.size();
  }
}

std::string htmlToPlain(const char* help) {
  std::string out;
  for (const char* p = help; *p;) {
    if (*p == '&') {
      // Each entity is decoded once and then skipped: "&amp;lt;" becomes "&lt;" and not "<". An
      // '&' that starts none of these three is copied as it is.
      if (!strncmp(p, "&gt;", 4)) {
        out += '>';
        p += 4;
      } else if (!strncmp(p, "&lt;", 4)) {
        out += '<';
        p += 4;
      } else if (!strncmp(p, "&amp;", 5)) {
        out += '&';
        p += 5;
      } else {
        out += *p++;
      }
    } else if (*p == '<') {
      const char* tag = p + 1;
      // The slash is skipped, so closing tags are handled like opening ones. Tags not named here,
      // such as the leading "<html>", vanish without a trace.
      if (*tag == '/')
        tag++;
      if (*tag == 'p' || !strncmp(tag, "br", 2) || !strncmp(tag, "tr", 2))
        out += '\n';
      else if (!strncmp(tag, "td", 2))
        out += ' ';
      else if (!strncmp(tag, "li", 2))
        out += "\n* ";
      const char* end = strchr(p, '>');
      // A tag that is not closed swallows the rest of the text.
      p = end ? end + 1 : p + strlen(p);
    } else if (*p == '\n') {
      // In HTML a line break in the source has no meaning of its own; breaks in the result come
      // from the tags above.
      p++;
    } else {
      out += *p++;
    }
  }
  return out;
}

std::string plainToHtml(const char* help) {
  std::string out;
  for (const char* p = help; *p; p++) {
    switch (*p) {
      case '\t': out += "&nbsp;&nbsp;&nbsp;&nbsp;"; break;
      case '\n':
      case '\r': out += "<BR/>\n"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += *p;
    }
  }
  return out;
}

// index is the member's place in the class table, through which its name, type, flags and help are
// fetched later. It must survive sorting, as the place in the vector changes.
struct MemberRef {
  int index;
  const char* id;
  bool procedure;
};

// Fields come before functions, then ids go by strcmp, so capitals precede small letters. Equal
// members compare as false in both directions, as std::sort requires.
bool compareMembers(const MemberRef& a, const MemberRef& b) {
  if (a.procedure != b.procedure)
    return !a.procedure;
  return strcmp(a.id ? a.id : "", b.id ? b.id : "") < 0;
}

std::string availability(const DocFormat& set, const VMCode& context) {
  std::string names = str(context.name);
  if (!context.name) {
    const PtrListTempl<VMCode*>& children = context.getChildren();
    for (int c = 0; c < children.size(); c++)
      if (const char* child = children.get(c)->name; child && set.contextItemFormat)
        names += formatWith(set.contextItemFormat, child);
  }
  if (names.empty())
    names = "???";
  if (set.contextLinkFormat)
    names = formatWith(set.contextLinkFormat, lowerAlphanumeric(names), names);
  return formatWith(set.availabilityFormat, names);
}

// The set needs a memberFormat, which describeClass checks before calling.
std::string memberLines(const DocFormat& set, ParamInterface& theClass) {
  const DocFormat* lineSet = set.memberFormat;
  int count = theClass.getPropCount();
  std::vector<MemberRef> members;
  for (int i = 0; i < count; i++) {
    const char* id = theClass.getId(i);
    const char* type = theClass.getType(i);
    bool repeated = false;
    // A member counts as repeated only if both id and type text agree, and the first one is kept.
    // Two functions of one name with different arguments are therefore both listed.
    for (const MemberRef& m : members)
      if (!strcmp(str(m.id).c_str(), str(id).c_str()) && !strcmp(str(theClass.getType(m.index)).c_str(), str(type).c_str()))
        repeated = true;
    if (!repeated)
      members.push_back(MemberRef{i, id, type && type[0] == 'p'});
  }
  auto line = [&](const MemberRef& m) {
    std::string indexText = std::to_string(m.index);
    return std::string(describeMember(lineSet, nullptr, m.id, theClass.getFlags(m.index),
                                      theClass.getFieldName(m.index), theClass.getType(m.index),
                                      theClass.getHelp(m.index), indexText.c_str())
                           .c_str());
  };
  std::string out;
  // Without group headers there is a single sorted list, fields first.
  if (!set.groupHeaderFormat) {
    std::sort(members.begin(), members.end(), compareMembers);
    for (const MemberRef& m : members) out += line(m);
    return out;
  }
  int groups = theClass.getGroupCount();
  struct List {
    std::string name;
    std::vector<MemberRef> members;
    bool sorted;
  };
  std::vector<List> lists;
  for (int g = 0; g < groups; g++) {
    // A single group is titled "Fields" and sorted by id. With several groups each has its own
    // name and keeps the order of the class table.
    List list{groups == 1 ? "Fields" : str(theClass.getGroupName(g)), {}, groups == 1};
    for (const MemberRef& m : members)
      if (!m.procedure && theClass.getGroup(m.index) == g)
        list.members.push_back(m);
    lists.push_back(list);
  }
  // Functions are gathered in one list at the end, whatever group they belong to.
  List functions{"Functions", {}, true};
  for (const MemberRef& m : members)
    if (m.procedure)
      functions.members.push_back(m);
  lists.push_back(functions);
  int position = 0;
  for (List& list : lists) {
    if (list.members.empty())
      continue;
    if (list.sorted)
      std::sort(list.members.begin(), list.members.end(), compareMembers);
    // The position advances only for lists that are written, so the headers are numbered from 0
    // without gaps.
    out += stringPrintf(set.groupHeaderFormat, list.name.c_str(), position++);
    for (const MemberRef& m : list.members) out += line(m);
  }
  return out;
}

}  // namespace

// Help starting with "<html>" is taken as HTML, anything else as plain text, and it is converted
// only if the set wants the other kind. For a text mode other than the two handled here the result
// is empty.
SString convertHelp(const DocFormat& set, const char* help) {
  if (!help)
    return SString();
  bool html = !strncmp(help, "<html>", 6);
  std::string out;
  if (set.textMode == DocFormat::PLAIN_TEXT) {
    out = html ? htmlToPlain(help) : help;
    highlightLinks(set, out);
  } else if (set.textMode == DocFormat::HTML) {
    if (html) {
      // Skips the six characters of "<html>", which only mark the kind of text.
      out = help + 6;
    } else {
      out = plainToHtml(help);
      // Links are added after the conversion; done before, the tags a link format brings in would
      // themselves be escaped.
      highlightLinks(set, out);
    }
  }
  return SString(out.c_str(), (int)out.size());
}

// Builds the line from the inside out. A format that is null in the set leaves its part out or
// unwrapped, which is how one method serves type words, labels and full texts alike.
SString describeMember(const DocFormat* set, const char* className, const char* id, int flags, const char* name,
                       const char* type, const char* help, const char* indexText) {
  const DocFormat& f = set ? *set : DocFormat::fallback();
  if (!type)
    type = "";
  std::string identifier = str(id);
  if (!identifier.empty() && f.idFormat)
    identifier = formatWith(f.idFormat, identifier);
  // The class name is put in front after idFormat was applied, so that format covers the id alone,
  // while the read-only format below covers both.
  if (className)
    identifier = std::string(className) + "." + identifier;
  if ((flags & PARAM_READONLY) && f.readOnlyIdFormat)
    identifier = formatWith(f.readOnlyIdFormat, identifier);

  std::string word, range, line;
  bool procedure = false;
  switch (type[0]) {
    case 'd':
      word = "int";
      range = integerRange(f, type);
      break;
    case 'f':
      word = "float";
      range = floatRange(f, type);
      break;
    case 's': {
      int32_t multiline = 0, maxLength = 0;
      SString def;
      ParamInterface::getMinMaxStringFromTypeDef(type, multiline, maxLength, def);
      word = multiline == 1 ? "multiline string" : "string";
      break;
    }
    case 'o': {
      const char* c = type + 1;
      while (*c == ' ') c++;
      // "o Neuro" gives "Neuro", a bare "o" gives "object". Only a named class is made a link,
      // with its lower-case name as the key.
      word = *c ? c : "object";
      if (*c && f.classLinkFormat)
        word = formatWith(f.classLinkFormat, lowerCase(word), word);
      break;
    }
    case 'x': word = "untyped"; break;
    case 'p': {
      procedure = true;
      std::string arguments, returns;
      procedureSignature(f, type, arguments, returns);
      line = f.functionFormat ? formatWith(f.functionFormat, identifier, arguments) + returns : identifier;
      break;
    }
    // A missing type text was made empty above and ends up here too, so it is reported as well and
    // shown as "member".
    default:
      word = "member";
      fprintf(stderr, "warning: unknown property type: '%s' in %s.%s\n", type, className ? className : "???",
              id ? id : "???");
  }
  // A function line is already complete with arguments and return part, so the type word and range
  // are added for other members only.
  if (!procedure) {
    line = identifier.empty() ? word : word + " " + identifier;
    if (f.rangeFormat && !range.empty())
      line += formatWith(f.rangeFormat, range);
  }
  if (indexText && f.indexFormat)
    line = formatWith(f.indexFormat, indexText, line);
  // The order matters: the deprecated or plain format wraps index, type and identifier, while name
  // and help are added afterwards and stay outside it. lineFormat finally encloses everything.
  const char* wrap = (flags & PARAM_DEPRECATED) ? f.deprecatedFormat : f.plainFormat;
  if (wrap)
    line = formatWith(wrap, line);
  if (name && *name && f.nameFormat)
    line += formatWith(f.nameFormat, name);
  if (help && *help && f.helpFormat)
    line += formatWith(f.helpFormat, convertHelp(f, help).c_str());
  if (f.lineFormat)
    line = formatWith(f.lineFormat, line);
  return SString(line.c_str(), (int)line.size());
}

// The parts come in a fixed order: header, availability, description, members. Each is left out
// when its format is null, so a short format set yields just a class name.
SString describeClass(const DocFormat& set, ParamInterface& theClass, const VMCode* context) {
  std::string out;
  std::string className = str(theClass.getName());
  if (set.classHeaderFormat)
    out += formatWith(set.classHeaderFormat, className);
  if (context && set.availabilityFormat)
    out += availability(set, *context);
  const char* description = theClass.getDescription();
  if (description && *description && set.classDescriptionFormat)
    out += formatWith(set.classDescriptionFormat, convertHelp(set, description).c_str());
  // Both formats are needed: with a null memberFormat the member lines would be built with the
  // fallback set instead.
  if (set.membersFormat && set.memberFormat)
    out += stringPrintf(set.membersFormat, theClass.getPropCount(), memberLines(set, theClass).c_str());
  return SString(out.c_str(), (int)out.size());
}
