// cli/class_reference.h - the class reference texts: a class with all its members, one member, converted help texts.
//
// The DocFormat set decides every part of a text (see doc_format.h); parts
// whose slots are empty are left out.
#pragma once

#include "foundation/text/sstring.h"

struct DocFormat;
class ParamInterface;
class VMCode;

// The member: the class name prefixes the identifier when given; any text but
// the type may be null. An unknown type letter gives the word "member" and a
// warning on standard error. Null set: the fallback set.
SString describeMember(const DocFormat* set, const char* className, const char* id, int flags, const char* name,
                       const char* type, const char* help, const char* indexText = nullptr);

// Header, where the class is available (context given), description and the
// member lines (by group, or all sorted).
SString describeClass(const DocFormat& set, ParamInterface& theClass, const VMCode* context);

// Help text as the set's text mode shows it: mode 0 turns "<html>" texts into
// plain text, mode 1 gives HTML; with a linkFormat, web links are highlighted.
SString convertHelp(const DocFormat& set, const char* help);
