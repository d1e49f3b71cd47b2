// cli/class_browser.cpp - ClassBrowser, a ranked search of the script reference (code contexts, classes, members) and its texts.
#include "cli/class_browser.h"

#include "cli/class_reference.h"
#include "foundation/param/param_entry.h"
#include "foundation/param/param_interface.h"
#include "foundation/value/ext_value.h"
#include "script/vm_code.h"
#include <algorithm>
#include <cctype>
#include <cstring>
#include <strings.h>

namespace {

// Null names, ids and type texts become empty ones, so strcasecmp, strchr and a look at the first
// character work on them without a check of their own.
const char* str(const char* text) { return text ? text : ""; }

// An empty q is in every non-empty text and in no empty one.
bool containsNoCase(const char* text, const char* q) {
  if (!text || !*text)
    return false;
  size_t n = strlen(q);
  // strncasecmp stops at the end of the text, so a q longer than what is left simply fails to
  // match and nothing past the terminator is read.
  for (const char* p = text; *p; p++)
    if (strncasecmp(p, q, n) == 0)
      return true;
  return false;
}

// Only text may be null here; q goes straight to strcasecmp, so callers pass a second name through
// str first.
bool equalsNoCase(const char* text, const char* q) { return strcasecmp(str(text), q) == 0; }

// The cast relies on the constructor, which binds this browser to the table as the script object.
ClassBrowser* self(void* object) { return static_cast<ClassBrowser*>(object); }

// Arguments come last first.
void p_search(void* object, ExtValue* a, ExtValue* result) { result->setInt(self(object)->search(a[0].getString())); }
void get_resultCount(void* object, ExtValue* result) { result->setInt(self(object)->resultCount()); }
void p_getType(void* object, ExtValue* a, ExtValue* result) { result->setInt(self(object)->getType(a[0].getInt())); }
void p_getTypeName(void* object, ExtValue* a, ExtValue* result) {
  result->setString(self(object)->getTypeName(a[0].getInt()));
}
void p_getLabel(void* object, ExtValue* a, ExtValue* result) {
  result->setString(self(object)->getLabel(a[0].getInt()));
}
void p_getText(void* object, ExtValue* a, ExtValue* result) { result->setString(self(object)->getText(a[0].getInt())); }

// The 6 in the first row is the number of entries between that row and the null row at the end.
// Adding or removing an entry means changing it too, or the static_assert below stops the build.
constexpr ParamEntry classBrowserTable[] = {
    {"ClassBrowser", 1, 6, "ClassBrowser", "Object reference, can be used to provide online hints.", 0, nullptr,
     nullptr, nullptr},
    {"search", 0, 0, "search", "p d(s Text)", 0, p_search, nullptr,
     "Searches the class reference and returns the number of  hits (results). getXXX(item) function can be used "
     "to retrieve the results."},
    {"resultCount", 0, PARAM_READONLY, "result count", "d", 0, get_resultCount, nullptr, nullptr},
    {"getType", 0, 0, "get result type", "p d(d item)", 0, p_getType, nullptr,
     "0 = Unknown\n1 = Context\n2 = Class\n3 = Member\n4 = Integer field\n5 = Float field\n6 = String field\n"
     "7 = Object field\n8 = Function"},
    {"getTypeName", 0, 0, "get result type as string", "p s(d item)", 0, p_getTypeName, nullptr, nullptr},
    {"getLabel", 0, 0, "get result label", "p s(d item)", 0, p_getLabel, nullptr,
     "Short texual label of the search result."},
    {"getText", 0, 0, "get result text", "p s(d item)", 0, p_getText, nullptr, "Complete result text."},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(classBrowserTable));

}  // namespace

const ParamEntry* ClassBrowser::getParamTable() { return classBrowserTable; }

// A null root is accepted: search then returns 0 and no result can be read.
ClassBrowser::ClassBrowser(const VMCode* root)
    : labelFormat(&DocFormat::label(DocFormat::PLAIN)),
      textFormat(&DocFormat::classText(DocFormat::PLAIN)),
      root(root),
      param(classBrowserTable, this) {}

// Existing results stay as they are, because texts are built at each call: the next getLabel or
// getText already uses the new style. getTypeName has its own format set and does not follow the
// style.
void ClassBrowser::setStyle(DocFormat::Style style) {
  labelFormat = &DocFormat::label(style);
  textFormat = &DocFormat::classText(style);
}

// Drops exact repeats only, with class, member and context all the same. One class met in two
// contexts gives two results here, which removeDuplicates later merges by name.
void ClassBrowser::add(const Result& r) {
  if (std::find(results.begin(), results.end(), r) == results.end())
    results.push_back(r);
}

// Both kinds of search come through here, so an excluded object lists no members for
// "Class.member" either.
void ClassBrowser::collectMembers(ParamInterface* theClass, const VMCode& context, const char* q) {
  if (std::find(excluded.begin(), excluded.end(), theClass) != excluded.end())
    return;
  int count = theClass->getPropCount();
  for (int i = 0; i < count; i++) {
    const char* type = str(theClass->getType(i));
    // For an integer type the text from the first '~' on holds the names of its values, so a
    // member can be found by the name of one of its values.
    const char* names = type[0] == 'd' ? strchr(type, '~') : nullptr;
    if (containsNoCase(theClass->getId(i), q) || containsNoCase(theClass->getFieldName(i), q) ||
        (names && containsNoCase(names, q)))
      add(Result{theClass, i, &context});
  }
}

// The class is tested by name and its members are searched either way, so a member can be found
// although its class name does not match.
void ClassBrowser::collectClass(ParamInterface* theClass, const VMCode& context, const char* q) {
  if (containsNoCase(theClass->getName(), q))
    add(Result{theClass, -1, &context});
  collectMembers(theClass, context, q);
}

// The results keep the address of each context, so the tree must be walked by reference and not
// through copies.
void ClassBrowser::collect(const VMCode& context, const char* q) {
  if (containsNoCase(context.name, q))
    add(Result{nullptr, -1, &context});
  for (const VMObjectRef& ref : context.getObjects())
    if (ref.object)
      collectClass(ref.object, context, q);
  const PtrListTempl<VMCode*>& children = context.getChildren();
  for (int c = 0; c < children.size(); c++)
    if (const VMCode* child = children.get(c))
      collect(*child, q);
}

namespace {

enum Kind { MEMBER_KIND = 0, CLASS_KIND = 1, CONTEXT_KIND = 2 };  // the order of equal scores

}  // namespace

// Puts the best matches first and also brings results with equal names next to each other, which
// removeDuplicates depends on.
void ClassBrowser::sortResults(const char* q) {
  auto kind = [](const Result& r) { return !r.theClass ? CONTEXT_KIND : r.member < 0 ? CLASS_KIND : MEMBER_KIND; };
  // Exact names score 6, 5 and 4 for context, class and member, partial ones 3, 2 and 1. Searching
  // "name" gives a member "name" 4 and a member "rename" 1. A member found through its field name
  // or a value name alone scores 0 and comes last.
  auto score = [&](const Result& r) {
    switch (kind(r)) {
      case CONTEXT_KIND:
        return equalsNoCase(r.context->name, q) ? 6 : containsNoCase(r.context->name, q) ? 3 : 0;
      case CLASS_KIND:
        return equalsNoCase(r.theClass->getName(), q) ? 5 : containsNoCase(r.theClass->getName(), q) ? 2 : 0;
      default: {
        const char* id = r.theClass->getId(r.member);
        return equalsNoCase(id, q) ? 4 : containsNoCase(id, q) ? 1 : 0;
      }
    }
  };
  std::sort(results.begin(), results.end(), [&](const Result& a, const Result& b) {
    int sa = score(a), sb = score(b);
    if (sa != sb)
      return sa > sb;
    Kind ka = kind(a), kb = kind(b);
    if (ka != kb)
      return ka < kb;
    if (ka == MEMBER_KIND) {
      // Members are ordered by id first and, when the ids are equal, by class name in the last
      // line of this comparison. Without that second key, equal pairs of class and member could
      // end up apart and survive removeDuplicates.
      int c = strcasecmp(str(a.theClass->getId(a.member)), str(b.theClass->getId(b.member)));
      if (c != 0)
        return c < 0;
    }
    if (ka == CONTEXT_KIND)
      return strcasecmp(str(a.context->name), str(b.context->name)) < 0;
    return strcasecmp(str(a.theClass->getName()), str(b.theClass->getName())) < 0;
  });
}

// Compares names, not pointers, so two objects of the same class name count as one. It must run
// after sortResults, since std::unique merges neighbours only.
void ClassBrowser::removeDuplicates() {
  auto sameKey = [](const Result& a, const Result& b) {
    if ((a.theClass == nullptr) != (b.theClass == nullptr) || (a.member < 0) != (b.member < 0))
      return false;
    // A context has no class to ask for a name, so it is settled before theClass is used. The test
    // above has made sure that both results are of the same kind.
    if (!a.theClass)
      return equalsNoCase(a.context->name, str(b.context->name));
    if (!equalsNoCase(a.theClass->getName(), str(b.theClass->getName())))
      return false;
    return a.member < 0 || equalsNoCase(a.theClass->getId(a.member), str(b.theClass->getId(b.member)));
  };
  results.erase(std::unique(results.begin(), results.end(), sameKey), results.end());
}

int ClassBrowser::search(const SString& text) {
  results.clear();
  if (!root)
    return 0;
  // The first dot divides the text: "a.b.c" looks for members containing "b.c" in classes
  // containing "a". With a dot at the very start there is no class part, and ".x" is searched as a
  // whole.
  int dot = text.indexOf('.');
  if (dot >= 1) {
    SString classPart = text.substr(0, dot), memberPart = text.substr(dot + 1);
    collect(*root, classPart.c_str());
    sortResults(classPart.c_str());
    // Merging classes of the same name at this point keeps their members from being listed once
    // for each object.
    removeDuplicates();
    // The matching classes are copied out because collectMembers appends to results, which must be
    // emptied first and cannot be walked while it grows.
    std::vector<Result> classes;
    for (const Result& r : results)
      if (r.theClass && r.member < 0)
        classes.push_back(r);
    results.clear();
    // After "Neuro." the member part is empty, and an empty text is found in any non-empty id or
    // field name, so such a search lists the members of the class.
    for (const Result& r : classes) collectMembers(r.theClass, *r.context, memberPart.c_str());
    sortResults(memberPart.c_str());
  } else {
    collect(*root, text.c_str());
    sortResults(text.c_str());
    removeDuplicates();
  }
  return resultCount();
}

namespace {

// Compares addresses without reading target, so the pointer may belong to a context that no longer
// exists.
bool reaches(const VMCode& from, const VMCode* target) {
  if (&from == target)
    return true;
  const PtrListTempl<VMCode*>& children = from.getChildren();
  for (int c = 0; c < children.size(); c++)
    if (const VMCode* child = children.get(c); child && reaches(*child, target))
      return true;
  return false;
}

}  // namespace

// Scripts may run between a search and its accessors: a context made for one
// evaluation is gone afterwards, an object may leave its code and a run-time
// table may shrink. Such a result is treated as one outside the list.
bool ClassBrowser::stillThere(const Result& r) const {
  // This has to be the first check: r.context may be used below only once it has been found in the
  // tree. The same goes for r.theClass, which is asked for its member count only after it was
  // found among the context's objects.
  if (!root || !reaches(*root, r.context))
    return false;
  if (!r.theClass)
    return true;
  const std::vector<VMObjectRef>& objects = r.context->getObjects();
  if (std::none_of(objects.begin(), objects.end(), [&](const VMObjectRef& o) { return o.object == r.theClass; }))
    return false;
  // A class result has member -1 and so passes even when the table is empty.
  return r.member < r.theClass->getPropCount();
}

// The bounds are tested before the vector is indexed. The returned pointer leads into results, so
// it holds only until the next search.
const ClassBrowser::Result* ClassBrowser::result(int item) const {
  if (item < 0 || item >= resultCount() || !stillThere(results[(size_t)item]))
    return nullptr;
  return &results[(size_t)item];
}

ClassBrowser::ResultType ClassBrowser::getType(int item) const {
  const Result* r = result(item);
  if (!r)
    return UNKNOWN;
  if (!r->theClass)
    return CONTEXT;
  if (r->member < 0)
    return CLASS;
  // The first letter of the type text decides. A letter not listed here, or a missing type text,
  // gives plain MEMBER.
  switch (str(r->theClass->getType(r->member))[0]) {
    case 'd': return INTEGER_FIELD;
    case 'f': return FLOAT_FIELD;
    case 's': return STRING_FIELD;
    case 'o': return OBJECT_FIELD;
    case 'p': return FUNCTION;
    default: return MEMBER;
  }
}

SString ClassBrowser::getTypeName(int item) const {
  const Result* r = result(item);
  if (!r)
    return SString("?");
  if (!r->theClass)
    return SString("code context");
  // Without a context describeClass leaves out the availability part.
  if (r->member < 0)
    return describeClass(DocFormat::typeName(), *r->theClass, nullptr);
  // With no id, name or help given, what remains of the description is the type itself.
  return describeMember(&DocFormat::typeName(), nullptr, nullptr, 0, nullptr, r->theClass->getType(r->member),
                        nullptr);
}

SString ClassBrowser::getLabel(int item) const {
  const Result* r = result(item);
  if (!r)
    return SString("?");
  if (!r->theClass)
    return SString(r->context->name ? r->context->name : "???");
  if (r->member < 0)
    return describeClass(*labelFormat, *r->theClass, r->context);
  ParamInterface& c = *r->theClass;
  // Help is passed as null to keep the label short; getText makes the same call with the help text
  // and the larger format set.
  return describeMember(labelFormat, c.getName(), c.getId(r->member), c.getFlags(r->member),
                        c.getFieldName(r->member), c.getType(r->member), nullptr);
}

SString ClassBrowser::getText(int item) const {
  const Result* r = result(item);
  if (!r)
    return SString("?");
  if (!r->theClass)
    return r->context ? contextText(*r->context) : SString("???");
  if (r->member < 0)
    return describeClass(*textFormat, *r->theClass, r->context);
  ParamInterface& c = *r->theClass;
  return describeMember(textFormat, c.getName(), c.getId(r->member), c.getFlags(r->member),
                        c.getFieldName(r->member), c.getType(r->member), c.getHelp(r->member));
}

namespace {

// Goes through all levels below the context. An unnamed child gets no line of its own, but its
// children are still listed.
void listDescendants(const VMCode& context, SString& out) {
  const PtrListTempl<VMCode*>& children = context.getChildren();
  for (int c = 0; c < children.size(); c++) {
    const VMCode* child = children.get(c);
    if (!child)
      continue;
    if (child->name) {
      out += " - ";
      out += child->name;
      out += "\n";
    }
    listDescendants(*child, out);
  }
}

}  // namespace

SString ClassBrowser::contextText(const VMCode& context) const {
  SString out(str(context.name));
  out += " - code context.";
  // The parents are gone through once beforehand, so that the "Inherits from" heading appears only
  // if at least one of them has a name to put under it.
  bool namedParent = false;
  for (const VMCode* p = context.getParent(); p; p = p->getParent())
    if (p->name)
      namedParent = true;
  if (namedParent) {
    out += " Inherits from:\n";
    // Starts at the nearest parent and goes up to the root, leaving out unnamed contexts.
    for (const VMCode* p = context.getParent(); p; p = p->getParent())
      if (p->name) {
        out += " - ";
        out += p->name;
        out += "\n";
      }
  }
  out += "\n\n";
  if (!context.getObjects().empty()) {
    out += "Defines:\n";
    for (const VMObjectRef& ref : context.getObjects()) {
      out += " - ";
      out += str(ref.object ? ref.object->getName() : nullptr);
      out += "\n";
    }
    out += "\n";
  }
  if (context.getChildren().size() > 0) {
    out += "Objects defined here are also available for:\n";
    listDescendants(context, out);
  }
  return out;
}
