// cli/doc_format.cpp - the built-in DocFormat sets, plain and with ANSI terminal attributes.
#include "cli/doc_format.h"

namespace {

// The functionFormat here has no placeholders, so a function type shows as the bare word, while
// the other sets format two strings into theirs.
constexpr DocFormat makeTypeName() {
  DocFormat f;
  f.rangeSeparator = " ";
  f.enumItemPrefix = "\n  * ";
  f.defaultFormat = ", default=%s";
  f.rangeFormat = ": %s";
  f.nameFormat = "\t- %s";
  f.functionFormat = "function";
  f.classHeaderFormat = "%s class";
  return f;
}
// Must be defined before the sets below, which store its address in typeFormat. Static storage
// makes that address usable in a constant expression.
constexpr DocFormat typeNameSet = makeTypeName();

// Leaves helpFormat, returnsFormat and rangeFormat at their defaults, unlike makeClassText. The
// lineFormat turns a member text "x" into " - x" with a line end.
constexpr DocFormat makeMemberLine(DocFormat::Style style) {
  DocFormat f;
  f.rangeSeparator = " ";
  f.enumItemPrefix = "\n  * ";
  f.defaultFormat = ", default=%s";
  f.nameFormat = "\t - %s";
  f.lineFormat = " - %s\n";
  f.typeFormat = &typeNameSet;
  // Code 31 is red, 1 bold and 2 faint. Each string ends with the reset code 0, without which the
  // attribute would run on into the text that follows. Placeholders keep the same number and order
  // as in the plain branch, so both styles take the same arguments.
  if (style == DocFormat::ANSI) {
    f.deprecatedFormat = "\033[31mDEPRECATED\033[0m %s";
    f.functionFormat = "\033[2mfunction\033[0m %s(\033[2m%s\033[0m)";
    f.idFormat = "\033[1m%s\033[0m";
  } else {
    f.deprecatedFormat = "[DEPRECATED] %s";
    f.functionFormat = "function %s(%s)";
  }
  return f;
}
constexpr DocFormat memberLinePlain = makeMemberLine(DocFormat::PLAIN);
constexpr DocFormat memberLineAnsi = makeMemberLine(DocFormat::ANSI);

// Neither classHeaderFormat ends its line, while availabilityFormat starts with a comma and closes
// with a blank line, so the two read as one sentence: "CLI class, available in: ...".
constexpr DocFormat makeClassText(DocFormat::Style style) {
  DocFormat f;
  f.rangeSeparator = " ";
  f.enumItemPrefix = "\n  * ";
  f.returnsFormat = ", %s";
  f.defaultFormat = ", default=%s";
  f.rangeFormat = ": %s";
  f.helpFormat = "%s";
  f.plainFormat = "%s\n\n";
  f.typeFormat = &typeNameSet;
  f.classDescriptionFormat = "%s\n\n";
  f.contextItemFormat = " - %s\n";
  if (style == DocFormat::ANSI) {
    f.nameFormat = "\033[1m%s\033[0m\n";
    f.deprecatedFormat = "\033[31mDEPRECATED\033[0m %s\n\n";
    f.functionFormat = "\033[2mfunction\033[0m %s(\033[2m%s\033[0m)";
    f.idFormat = "\033[1m%s\033[0m";
    f.classHeaderFormat = "\033[1m%s\033[0m class";
    // The count comes first and the finished member text second; swapping the placeholders would
    // mismatch the arguments.
    f.membersFormat = "\033[2mThis class has %d members:\033[0m\n%s";
    // Points to the member set of the same style, so the list inside a class text matches its
    // surroundings. Those sets must be defined above.
    f.memberFormat = &memberLineAnsi;
    f.groupHeaderFormat = "\033[4m%s:\033[0m\n";
    f.availabilityFormat = "\033[2m, available in: %s\033[0m\n\n";
    // Blue and underlined. Only this branch sets a linkFormat, so plain class texts leave web
    // links unmarked.
    f.linkFormat = "\033[4;34m%s\033[24;0m";
  } else {
    // Plain means free of escape codes, not pure ASCII: the name stands between two arrow
    // characters.
    f.nameFormat = "\u25BA %s \u25C4\n";
    f.deprecatedFormat = "[DEPRECATED] %s\n\n";
    f.functionFormat = "function %s(%s)";
    f.classHeaderFormat = "%s class";
    f.membersFormat = "This class has %d members:\n%s";
    f.memberFormat = &memberLinePlain;
    f.groupHeaderFormat = "=== %s ===\n";
    f.availabilityFormat = ", available in: %s\n\n";
  }
  return f;
}
constexpr DocFormat classTextPlain = makeClassText(DocFormat::PLAIN);
constexpr DocFormat classTextAnsi = makeClassText(DocFormat::ANSI);

// Enum items start at the left margin here, while the sets above indent them by two spaces.
constexpr DocFormat makeLabel(DocFormat::Style style) {
  DocFormat f;
  f.rangeSeparator = " ";
  f.enumItemPrefix = "\n* ";
  f.nameFormat = "\t- %s";
  f.typeFormat = &typeNameSet;
  if (style == DocFormat::ANSI) {
    f.deprecatedFormat = "\033[31mDEPRECATED\033[0m %s";
    f.functionFormat = "\033[2mfunction\033[0m %s(\033[2m%s\033[0m)";
    f.idFormat = "\033[1m%s\033[0m";
    f.classHeaderFormat = "\033[1m%s\033[0m class";
  } else {
    f.deprecatedFormat = "[DEPRECATED] %s";
    f.functionFormat = "function %s(%s)";
    f.classHeaderFormat = "%s class";
  }
  return f;
}
constexpr DocFormat labelPlain = makeLabel(DocFormat::PLAIN);
constexpr DocFormat labelAnsi = makeLabel(DocFormat::ANSI);

// Exists in one style without escape codes, so describeMember with a null set adds no terminal
// attributes.
constexpr DocFormat makeFallback() {
  DocFormat f;
  f.rangeSeparator = " ";
  f.enumItemPrefix = "\n* ";
  f.returnsFormat = ", ";
  f.defaultFormat = ", ";
  f.rangeFormat = "%s\n";
  f.nameFormat = " - %s";
  f.helpFormat = "Description: %s";
  f.deprecatedFormat = "[DEPRECATED] %s";
  f.functionFormat = "function %s(%s)";
  f.classHeaderFormat = "%s - class.\n\n";
  return f;
}
constexpr DocFormat fallbackSet = makeFallback();

}  // namespace

// Any style other than ANSI gives the plain set. The references point to constants that last as
// long as the program, so callers may keep them and have nothing to free.
const DocFormat& DocFormat::classText(Style style) { return style == ANSI ? classTextAnsi : classTextPlain; }
const DocFormat& DocFormat::label(Style style) { return style == ANSI ? labelAnsi : labelPlain; }
const DocFormat& DocFormat::typeName() { return typeNameSet; }
const DocFormat& DocFormat::fallback() { return fallbackSet; }
