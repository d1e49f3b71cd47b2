// script/classes/string_object.cpp - StringObject, the script class String: a stateless library of text functions.
#include "script/classes/string_object.h"

#include "foundation/value/ext_value.h"
#include "foundation/log/logger_to_memory.h"
#include "foundation/param/param_entry.h"
#include "foundation/text/sstring.h"
#include "foundation/text/text_diff.h"
#include "script/value_serializer.h"
#include "script/classes/vector_object.h"
#include <cctype>
#include <cstdint>
#include <string>

namespace {

// Arguments arrive last first: arg(arguments, count, k) is argument k of count, from 0.
const ExtValue& arg(const ExtValue* arguments, int count, int k) { return arguments[count - 1 - k]; }

// SString::substr with positions in 64 bits, so that no sum of script numbers overflows.
SString substring(const SString& text, int64_t first, int64_t count) {
  // The part of the range before the text uses up count: for "abcdef", first -2 and count 5 become
  // 0 and 3, giving "abc".
  if (first < 0) {
    count += first;
    first = 0;
  }
  if (count <= 0 || first >= text.len()) return SString();
  // Comparing with the remaining length avoids forming first + count. For "abcdef", first 4 and
  // count 10 are cut to 2, giving "ef". Both numbers now lie within the text's length, so the
  // casts to int lose nothing.
  if (count > text.len() - first) count = text.len() - first;
  return text.substr(static_cast<int>(first), static_cast<int>(count));
}

void p_len(void*, ExtValue* a, ExtValue* result) { result->setInt(a[0].getString().len()); }

void p_replace(void*, ExtValue* a, ExtValue* result) {
  SString input = arg(a, 3, 0).getString();
  SString search = arg(a, 3, 1).getString();
  SString substitute = arg(a, 3, 2).getString();
  // An empty search text has no length to step over, so the loop below could not advance past a
  // match.
  if (search.len() == 0) {
    result->setString(input);
    return;
  }
  SString out;
  int pos = 0;
  // The search resumes in input after the match, so matches never overlap and inserted text is not
  // searched again: replacing "aa" by "b" in "aaa" gives "ba".
  for (int found; (found = input.indexOf(search, pos)) >= 0; pos = found + search.len()) {
    out.append(input.c_str() + pos, found - pos);
    out += substitute;
  }
  // Copies what follows the last match, or the whole input when there was none, since pos is then
  // still 0.
  out.append(input.c_str() + pos, input.len() - pos);
  result->setString(out);
}

// The words between separators; mergeSeparators drops the empty words between
// adjacent separators but keeps a leading one.
void splitInto(ExtValue* a, ExtValue* result, bool mergeSeparators) {
  const ExtValue& textValue = arg(a, 2, 0);
  // A null text gives null, not a Vector with one empty word.
  if (textValue.isNull()) {
    result->setNull();
    return;
  }
  SString text = textValue.getString();
  SString separator = arg(a, 2, 1).getString();
  VectorObject* words = new VectorObject;
  // The result holds the Vector before any word is added, so the raw pointer words stays valid
  // while the loop fills it.
  result->setObject(VectorObject::makeDynamicObject(words));
  int pos = 0;
  // An empty separator skips the loop and the whole text becomes the only word. For "a--b" and
  // "-", the second match has found == pos == 2: split adds an empty word there, split2 does not.
  // In "-a" the match at 0 adds an empty first word in both forms.
  if (separator.len() > 0)
    for (int found; (found = text.indexOf(separator, pos)) >= 0; pos = found + separator.len())
      if (!mergeSeparators || found > pos || found == 0) words->add(ExtValue(text.substr(pos, found - pos)));
  // Runs unconditionally, so a separator at the end leaves an empty last word even when merging:
  // "a-" gives ["a",""].
  words->add(ExtValue(text.substr(pos)));
}

void p_split(void*, ExtValue* a, ExtValue* result) { splitInto(a, result, false); }
void p_split2(void*, ExtValue* a, ExtValue* result) { splitInto(a, result, true); }

// The text of argument k: a string's own, read in place (a copy allocates), else converted into temp.
const SString& textArg(const ExtValue* arguments, int count, int k, SString& temp) {
  const ExtValue& value = arg(arguments, count, k);
  if (const SString* text = value.getStringPtr()) return *text;
  // The returned reference may be to temp, so the caller has to keep temp alive, and unchanged,
  // for as long as it uses the text.
  temp = value.getString();
  return temp;
}

void p_indexOf(void*, ExtValue* a, ExtValue* result) {
  // Each argument has its own buffer because both references are in use at once; with a shared
  // one, converting the second argument could overwrite the first.
  SString text, search;
  const SString& in = textArg(a, 2, 0, text);
  result->setInt(in.indexOf(textArg(a, 2, 1, search)));
}
// Two texts need no conversion.
bool quick_indexOf(void*, ExtValue* a, ExtValue* result) {
  const SString* in = arg(a, 2, 0).getStringPtr();
  const SString* sought = arg(a, 2, 1).getStringPtr();
  // Returns false with result untouched, leaving the call to p_indexOf, which converts its
  // arguments.
  if (!in || !sought) return false;
  result->setInt(in->indexOf(*sought));
  return true;
}

void p_indexOfStart(void*, ExtValue* a, ExtValue* result) {
  SString text, search;
  const SString& in = textArg(a, 3, 0, text);
  const SString& sought = textArg(a, 3, 1, search);
  result->setInt(in.indexOf(sought, arg(a, 3, 2).getInt()));
}

void p_substrToEnd(void*, ExtValue* a, ExtValue* result) {
  SString text = arg(a, 2, 0).getString();
  // The text's length serves as an upper bound for the count, and substring cuts it: for "abcdef"
  // and 3, the 6 becomes 3 and the result is "def".
  result->setString(substring(text, arg(a, 2, 1).getInt(), text.len()));
}

// Two rows share the id substr, and a script call by id always reaches this
// first one, with two arguments or three: the machine does not say how many.
// A string before the last argument marks the two-argument form (text, first).
void p_substr(void* object, ExtValue* a, ExtValue* result) {
  // With (text, first) a[1] is the text; with (text, first, count) it is first, which therefore
  // must not be passed as a string. The test has to come before a[2] is read, since the
  // two-argument form has no such argument.
  if (a[1].getType() == TypeString) {
    p_substrToEnd(object, a, result);
    return;
  }
  result->setString(substring(arg(a, 3, 0).getString(), arg(a, 3, 1).getInt(), arg(a, 3, 2).getInt()));
}

void p_left(void*, ExtValue* a, ExtValue* result) {
  // A negative number gives an empty string, and one beyond the length gives the whole text.
  result->setString(substring(arg(a, 2, 0).getString(), 0, arg(a, 2, 1).getInt()));
}

void p_right(void*, ExtValue* a, ExtValue* result) {
  SString text = arg(a, 2, 0).getString();
  // Held in 64 bits so that the subtraction below cannot overflow, even for the lowest int. For
  // "abcdef" and 10 the start is -4, which substring turns into start 0 and count 6, the whole
  // text.
  int64_t n = arg(a, 2, 1).getInt();
  result->setString(substring(text, text.len() - n, n));
}

void p_trim(void*, ExtValue* a, ExtValue* result) { result->setString(a[0].getString().trim()); }

void p_startsWith(void*, ExtValue* a, ExtValue* result) {
  SString text = arg(a, 2, 0).getString(), part = arg(a, 2, 1).getString();
  // A part longer than the text is compared with a shorter piece and fails; an empty part matches
  // every text.
  result->setInt(substring(text, 0, part.len()) == part);
}

void p_endsWith(void*, ExtValue* a, ExtValue* result) {
  SString text = arg(a, 2, 0).getString(), part = arg(a, 2, 1).getString();
  // When part is longer than the text the start is negative and the piece comes out shorter than
  // part: "ab" against "xab" starts at -1, yields "ab" and gives 0.
  result->setInt(substring(text, int64_t(text.len()) - part.len(), part.len()) == part);
}

// The script's "%" operator: a Vector supplies one value per conversion.
void p_format(void*, ExtValue* a, ExtValue* result) {
  // modulo replaces the value it is called on, so it works on a local value and the argument keeps
  // its format.
  ExtValue text(arg(a, 2, 0).getString());
  text.modulo(arg(a, 2, 1));
  *result = text;
}

void p_parseInt(void*, ExtValue* a, ExtValue* result) {
  result->setInt(ExtValue::textToInt(a[0].getString().c_str(), true));
}

void p_parseFloat(void*, ExtValue* a, ExtValue* result) {
  result->setDouble(ExtValue::textToDouble(a[0].getString().c_str()));
}

void p_parseNumber(void*, ExtValue* a, ExtValue* result) {
  SString text = a[0].getString();
  ExtValue number;
  const char* end = number.parseNumber(text.c_str(), TypeNull);
  // The number has to take up the whole text: parsing "12ab" stops before the terminator and gives
  // null, as does a text where no number is found.
  if (end && *end == 0)
    *result = number;
  else
    result->setNull();
}

void p_code(void*, ExtValue* a, ExtValue* result) {
  SString text = a[0].getString();
  // The byte is read as signed, so codes above 127 come out negative: byte 160 gives -96. An empty
  // string gives 0.
  result->setInt(text.len() > 0 ? static_cast<signed char>(text.c_str()[0]) : 0);
}

void p_char(void*, ExtValue* a, ExtValue* result) {
  int32_t n = a[0].getInt();
  // Codes outside 1 to 255 give an empty string. Zero is among them, as it is the byte that ends a
  // C string.
  result->setString(n >= 1 && n <= 255 ? SString(static_cast<char>(n)) : SString());
}

SString mapBytes(const SString& text, int (*map)(int)) {
  // Built from pointer and length, so the copy does not stop at a zero byte inside the text.
  std::string bytes(text.c_str(), text.len());
  // toupper and tolower are defined only for EOF and values that fit an unsigned char, so a
  // negative char must be converted first. Bytes are mapped one at a time, so a character stored
  // in several bytes is not treated as a unit.
  for (char& c : bytes) c = static_cast<char>(map(static_cast<unsigned char>(c)));
  return SString(bytes.data(), static_cast<int>(bytes.size()));
}

void p_toUpper(void*, ExtValue* a, ExtValue* result) { result->setString(mapBytes(a[0].getString(), toupper)); }
void p_toLower(void*, ExtValue* a, ExtValue* result) { result->setString(mapBytes(a[0].getString(), tolower)); }

void p_serialize(void*, ExtValue* a, ExtValue* result) { result->setString(ValueSerializer::serialize(a[0], ValueSerializer::Serialization)); }

void p_toJSON(void*, ExtValue* a, ExtValue* result) {
  SString text = ValueSerializer::serialize(a[0], ValueSerializer::Json);
  // A bare value is put into an array so that the output has an array or object at the top: 5
  // becomes [5].
  if (!text.startsWith("[") && !text.startsWith("{")) {
    SString enclosed("[");
    enclosed += text;
    enclosed += ']';
    text = enclosed;
  }
  result->setString(text);
}

void p_deserialize(void*, ExtValue* a, ExtValue* result) {
  // end will point into this string's buffer, so text has to live until the trailing characters
  // have been checked.
  SString text = a[0].getString();
  ExtValue value;
  const char* end;
  SString failure;
  {
    // The reader's messages become the Error's text instead of being printed.
    LoggerToMemory catcher(LOGGER_ENABLE | MEMORY_KEEP_ALL, 2);
    end = value.deserialize(text.c_str());
    // Copied out while the catcher still exists; it is gone at the end of this block, before the
    // Error is made.
    failure = catcher.getMessages();
  }
  // A null end means the reader failed, and the collected messages go into the Error.
  if (!end) {
    SString message("Deserialization failed: ");
    message += failure;
    result->setError(message);
    return;
  }
  while (isspace(static_cast<unsigned char>(*end))) end++;
  // Whitespace after the value is accepted, anything else is not: "5 " gives 5, while "5 x" gives
  // an Error and the value read is dropped.
  if (*end)
    result->setError("Extra characters after deserialization");
  else
    *result = value;
}

void p_hash(void*, ExtValue* a, ExtValue* result) {
  // A hash with its top bit set shows up as a negative script integer: 0xFFFFFFFF becomes -1.
  result->setInt(static_cast<int32_t>(a[0].getString().hash()));
}

// Common runs become strings, each differing run a [only in first, only in second] Vector.
void p_diff(void*, ExtValue* a, ExtValue* result) {
  SString first = arg(a, 2, 0).getString(), second = arg(a, 2, 1).getString();
  // Filled with pairs of bytes, an operation and a character: '=' marks a character in both texts,
  // '>' one only in the first, and any other operation one only in the second.
  std::string script;
  // When no script could be made the result is null, which a caller can tell from an empty Vector.
  if (!diffStrings(first.c_str(), second.c_str(), script)) {
    result->setNull();
    return;
  }
  VectorObject* parts = new VectorObject;
  result->setObject(VectorObject::makeDynamicObject(parts));
  // Text collects either in common or in the two difference strings, never in both, because each
  // kind is flushed before the other grows.
  SString common, onlyFirst, onlySecond;
  auto flushCommon = [&] {
    // Does nothing when empty, so the loop can call it for each differing character without adding
    // empty strings to the Vector.
    if (common.len() > 0) parts->add(ExtValue(common));
    common = "";
  };
  auto flushDifference = [&] {
    // One empty side is fine and stays in the pair, as in ["","t"]; only when both are empty is
    // there no run to add.
    if (onlyFirst.len() == 0 && onlySecond.len() == 0) return;
    VectorObject* pair = new VectorObject;
    // This value holds the pair while it is filled and until parts has taken it.
    ExtValue pairValue(VectorObject::makeDynamicObject(pair));
    pair->add(ExtValue(onlyFirst));
    pair->add(ExtValue(onlySecond));
    parts->add(pairValue);
    onlyFirst = "";
    onlySecond = "";
  };
  // Steps by whole pairs. For "ab" and "ac" the pairs are '=' with a, '>' with b and another
  // operation with c, which gives ["a",["b","c"]]. The order of b and c within the run makes no
  // difference, as each goes to its own string.
  for (size_t k = 0; k + 1 < script.size(); k += 2) {
    char op = script[k], c = script[k + 1];
    if (op == '=') {
      flushDifference();
      common += c;
    } else {
      flushCommon();
      (op == '>' ? onlyFirst : onlySecond) += c;
    }
  }
  // The last run has no change of kind after it to flush it. At most one of these two calls adds
  // anything, so their order does not matter.
  flushCommon();
  flushDifference();
}

// The SString helpers that change a copy in place.
template <bool (SString::*helper)()>
void p_textHelper(void*, ExtValue* a, ExtValue* result) {
  // The helper works on this copy, so the script's argument is unchanged. Its bool result is not
  // used: the text is returned as the helper left it.
  SString text = a[0].getString();
  (text.*helper)();
  result->setString(text);
}

void get_serializationPrefix(void*, ExtValue* result) { result->setString("@Serialized:"); }
void get_escape(void*, ExtValue* result) { result->setString(SString('\x1b')); }
// A single byte of value 160, not the two-byte UTF-8 form of this character.
void get_nonBreakingSpace(void*, ExtValue* result) { result->setString(SString('\xa0')); }

// Help text for the format row. The conversions themselves are done by ExtValue::modulo, so a
// change there has to be repeated here by hand.
const char formatHelp[] =
    "Formatted string conversion, works like the sprintf function in the C standard library.\n"
    "The '%' operator is a shortcut: String.format(format, value) gives the same as format % value.\n"
    "\n"
    "Each conversion has the form %[-][+][0][width[.precision]]type\n"
    "  -         left adjust (the default is right adjust)\n"
    "  +         always print the sign, also for positive numbers\n"
    "  0         fill with zeros instead of spaces\n"
    "  width     the minimum number of characters\n"
    "  precision the number of digits after the decimal point\n"
    "  type:\n"
    "    d       integer\n"
    "    x, X    integer in hexadecimal, lower or upper case\n"
    "    f, g    floating point number\n"
    "    e       floating point number in exponential notation\n"
    "    c       character of the given code\n"
    "    t       time (a number of seconds since the Epoch, as Math.time gives)\n"
    "    %%      a literal '%'\n"
    "\n"
    "To format several values at once, pass a vector: String.format(\"%d and %d\", [1, 2]).\n"
    "The chained form format % value1 % value2 % value3 applies '%' once per value, in three phases:\n"
    "the first fills the first conversion and copies the rest of the format unchanged,\n"
    "the second fills the next remaining conversion of that result, and the third the one after it.\n"
    "\n"
    "Examples:\n"
    "  String.format(\"|%07.2f|\", Math.pi)  gives |0003.14|\n"
    "  String.format(\"%04x\", 255)          gives 00ff\n"
    "  String.format(\"%d%%\", 50)           gives 50%\n"
    "  String.format(\"%s=%d\", [\"x\", 5])    gives x=5\n"
    "  (\"%d+%d\" % 1) % 2                  gives 1+2\n"
    "  String.format(\"%t\", Math.time)      gives the current local time\n"
    "  String.format(\"%T\", Math.time)      gives the current local date and time";

// The parameter list in a row and the count its function passes to arg() must agree: replace lists
// three parameters and reads arg(a, 3, k). With a wrong count the function would read the wrong
// arguments. The three-argument substr row has to stay ahead of the two-argument one, since
// p_substr is the function that tells the two forms apart.
constexpr ParamEntry stringTable[] = {
    {"String", 1, 31, "String", "String functions library.", 0, nullptr, nullptr, nullptr},
    {"len", 0, 0, "String length", "p d(s)", 0, p_len, nullptr, "String.len(\"abcdef\")==6"},
    {"replace", 0, 0, "Replace", "p s(s input_string,s search,s substitute)", 0, p_replace, nullptr,
     "String.replace(\"abcdef\", \"cd\", \"X\")==\"abXef\""},
    {"split", 0, 0, "Split", "p oVector(s text to split,s word separator)", 0, p_split, nullptr,
     "return the vector of substrings, cut at separator positions.\n"
     "subsequent separators give empty words:\n"
     "String.split(\"word1---word2-word3\",\"-\") == [\"word1\",\"\",\"\",\"word2\",\"word3\"]"},
    {"split2", 0, 0, "Split, merging separators first", "p oVector(s text to split,s word separator)", 0,
     p_split2, nullptr,
     "return the vector of substrings, cut at separator positions.\n"
     "subsequent separators are treated as one:\n"
     "String.split2(\"word1---word2-word3\",\"-\") == [\"word1\",\"word2\",\"word3\"]"},
    {"indexOf", 0, 0, "Search for substring", "p d(s,s substring)", 0, {p_indexOf, quick_indexOf}, nullptr,
     "String.indexOf(\"abcdef\", \"cd\")==2\nString.indexOf(\"abcdef\", \"dc\")==-1"},
    {"indexOfStart", 0, 0, "Search for substring", "p d(s,s substring,d start index)", 0, p_indexOfStart, nullptr,
     "String.indexOfStart(\"abcdef\", \"cd\", 1)==2\nString.indexOfStart(\"abcdef\", \"cd\", 3)==-1"},
    {"substr", 0, 0, "Substring", "p s(s,d first character,d number of characters)", 0, p_substr, nullptr,
     "String.substr(\"abcdef\", 3, 2)==\"de\""},
    {"substr", 0, 0, "substring", "p s(s,d first character)", 0, p_substrToEnd, nullptr,
     "String.substr(\"abcdef\", 3)==\"def\""},
    {"left", 0, 0, "Left substring", "p s(s,d number of characters)", 0, p_left, nullptr,
     "String.left(\"abcdef\", 3)==\"abc\""},
    {"right", 0, 0, "Right substring", "p s(s,d number of characters)", 0, p_right, nullptr,
     "String.right(\"abcdef\", 3)==\"def\""},
    {"trim", 0, 0, "Removes whitespace from both sides of a string.", "p s(s)", 0, p_trim, nullptr, nullptr},
    {"startsWith", 0, 0, "Test if starts with substring", "p d(s string,s substring)", 0, p_startsWith, nullptr,
     nullptr},
    {"endsWith", 0, 0, "Test if ends with substring", "p d(s string,s substring)", 0, p_endsWith, nullptr, nullptr},
    {"format", 0, 0, "Formatted string conversion", "p s(s format_string,x value_or_vector)", 0, p_format, nullptr,
     formatHelp},
    {"parseInt", 0, 0, "Parse integer", "p d(s)", 0, p_parseInt, nullptr,
     "If the supplied string is not an integer, returns 0 and posts an error message."},
    {"parseFloat", 0, 0, "Parse floating point", "p f(s)", 0, p_parseFloat, nullptr,
     "If the supplied string is not a number, returns 0.0 and posts an error message."},
    {"parseNumber", 0, 0, "Parse integer or floating point", "p x(s)", 0, p_parseNumber, nullptr,
     "Returns an integer, a floating point, or null if the string cannot be parsed as a number.\n"
     "The 'typeof' operator can be used to distinguish between an integer and a floating point value:\n"
     "typeof(String.parseNumber(\"qwerty\")) == \"null\"\n"
     "typeof(String.parseNumber(\"1234\")) == \"int\"\n"
     "typeof(String.parseNumber(\"3.14\")) == \"float\""},
    {"code", 0, 0, "ASCII code of the character", "p d(s)", 0, p_code, nullptr, nullptr},
    {"char", 0, 0, "Character from ASCII", "p s(d)", 0, p_char, nullptr, nullptr},
    {"toUpper", 0, 0, "Make uppercase version", "p s(s)", 0, p_toUpper, nullptr, nullptr},
    {"toLower", 0, 0, "Make lowercase version", "p s(s)", 0, p_toLower, nullptr, nullptr},
    {"serialize", 0, 0, "Serialize", "p s(x)", 0, p_serialize, nullptr,
     "Converts to textual representation, preserving object hierarchy."},
    {"deserialize", 0, 0, "Deserialize", "p x(s)", 0, p_deserialize, nullptr,
     "Extracts objects from textual representation. Error object is returned if deserialization fails.\n"
     "var x = String.deserialize(text);\n"
     "if (typeof(x) == \"Error\")\n"
     "  Simulator.print(\"Could not deserialize: \" + x.message);"},
    {"toJSON", 0, 0, "JSON serialization", "p s(x)", 0, p_toJSON, nullptr,
     "Exports to JSON format, preserving object hierarchy (excluding recursion)."},
    {"hash", 0, 0, "Compute 32-bit hash", "p d(s)", 0, p_hash, nullptr, nullptr},
    {"diff", 0, 0, "Calculate string difference", "p oVector(s,s)", 0, p_diff, nullptr,
     "Returns the vector of minimal differences between two strings. The vector contains either 2-element "
     "subvectors with differing substrings, e.g. [\"abc\",\"x\"], or strings, e.g. \"common\".\n"
     "String.diff(\"thisisatest\",\"testing123testing\") == "
     "[\"t\",[\"hi\",\"e\"],\"s\",[\"\",\"t\"],\"i\",[\"sa\",\"ng123\"],\"test\",[\"\",\"ing\"]]\n"
     "Use this function for short strings, as it requires 4*length(string1)*length(string2) bytes of memory."},
    {"urlEncode", 0, 0, "URL encode", "p s(s)", 0, p_textHelper<&SString::urlEncode>, nullptr, nullptr},
    {"urlDecode", 0, 0, "URL decode", "p s(s)", 0, p_textHelper<&SString::urlDecode>, nullptr, nullptr},
    {"quoteEof", 0, 0, "quote eof", "p s(s)", 0, p_textHelper<&SString::quoteEof>, nullptr,
     "Add leading backslash to lines containing just 'eof' (or previously quoted 'eof') (for use in the network "
     "protocol implementation)"},
    {"unquoteEof", 0, 0, "unquote eof", "p s(s)", 0, p_textHelper<&SString::unquoteEof>, nullptr,
     "Remove one level of backslash quoting from lines containing quoted 'eof' (for use in the network protocol "
     "implementation)"},
    {"SERIALIZATION_PREFIX", 0, PARAM_READONLY, "Serialization prefix", "s", 0, get_serializationPrefix, nullptr,
     "String prefix used in the Zylotica file format to indicate object fields that contain serialized objects."},
    // Beyond the member count: kept with the table, never listed or found by id.
    {"ESC", 0, PARAM_READONLY, "Escape character", "s", 0, get_escape, nullptr, nullptr},
    {"NBSP", 0, PARAM_READONLY, "Non-breaking space character", "s", 0, get_nonBreakingSpace, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// The first row declares 31 members, len to SERIALIZATION_PREFIX; the 2 allows for the rows kept
// beyond that count. A new member goes before ESC and raises the 31.
static_assert(paramFieldCountMatches(stringTable, 2));  // ESC and NBSP

}  // namespace

// The object is its own class description: it passes itself to Param as the object the members are
// called on. Only the pointer is handed over, while the base is still being built, and the
// functions in the table read nothing through it.
StringObject::StringObject() : Param(stringTable, this) {}

