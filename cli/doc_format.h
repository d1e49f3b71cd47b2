// cli/doc_format.h - DocFormat, a set of printf formats that shapes the class reference texts, and the built-in sets.
//
// Every slot is optional: a null slot switches its part of the text off. The
// sets are constant records; a browser only points to them.
#pragma once

#include <cstdint>

struct DocFormat {
  enum TextMode : int32_t { PLAIN_TEXT = 0, HTML = 1 };

  const char* rangeSeparator = nullptr;    // on both sides of ".." in ranges
  const char* enumItemPrefix = nullptr;    // before each enumerated value
  const char* returnsFormat = nullptr;     // (return text), after a procedure's signature
  const char* defaultFormat = nullptr;     // (default value), appended to a range
  const char* rangeFormat = nullptr;       // (range), after the type and identifier
  const char* nameFormat = nullptr;        // (member name), after the member line
  const char* helpFormat = nullptr;        // (converted help), after the name
  const char* lineFormat = nullptr;        // (whole member text)
  const char* classLinkFormat = nullptr;   // (lower-case class name, class name) of an object field
  const char* contextLinkFormat = nullptr; // (lower-case names, names) of an availability line
  const char* deprecatedFormat = nullptr;  // (line so far) of a deprecated member
  const char* plainFormat = nullptr;       // (line so far) of any other member
  const char* readOnlyIdFormat = nullptr;  // (identifier) of a read-only member
  const char* functionFormat = nullptr;    // (identifier, argument list) of a procedure
  const char* idFormat = nullptr;          // (identifier)
  const char* indexFormat = nullptr;       // (member index text, line)
  int32_t textMode = PLAIN_TEXT;           // how help texts are converted
  const DocFormat* typeFormat = nullptr;   // set for argument and return types; null: this set
  const char* classHeaderFormat = nullptr;       // (class name), first line of a class text
  const char* classDescriptionFormat = nullptr;  // (converted description)
  const char* membersFormat = nullptr;           // (member count, member lines)
  const DocFormat* memberFormat = nullptr;       // set for each member line of a class text
  const char* groupHeaderFormat = nullptr;       // (group name, group position)
  const char* availabilityFormat = nullptr;      // (context names)
  const char* contextItemFormat = nullptr;       // (child context name)
  const char* linkFormat = nullptr;              // (URL, URL) in help texts

  enum Style { PLAIN, ANSI };
  // Complete texts of classes and members.
  static const DocFormat& classText(Style style);
  // Short labels of search results.
  static const DocFormat& label(Style style);
  // Type words alone ("int: 0 .. 1 (false/true)", "function").
  static const DocFormat& typeName();
  // The member formatter's set when it is given none.
  static const DocFormat& fallback();
};
