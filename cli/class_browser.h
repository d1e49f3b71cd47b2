// cli/class_browser.h - ClassBrowser, a ranked search of the script reference (code contexts, classes, members) and its texts.
//
// Searches from a root code context, depth first through its children: the
// contexts, the classes of their objects and those classes' members. Results
// are ranked (exact names first) and listed once each; the accessors give a
// result's kind, a short label and the complete reference text, shaped by the
// browser's two format sets (plain or with ANSI attributes). Each owner (the
// console, every network client) keeps its own browser: a search changes only
// that browser's results. Classes and contexts are only pointed to; they
// belong to the Simulator and its codes. Each accessor first checks that the
// result's context is still below the root, its class still in that context
// and its member still in the class's table.
#pragma once

#include "cli/doc_format.h"
#include "foundation/param/param.h"
#include "foundation/text/sstring.h"
#include <cstdint>
#include <vector>

class ParamInterface;
class VMCode;

class ClassBrowser {
 public:
  enum ResultType {
    UNKNOWN = 0,
    CONTEXT = 1,
    CLASS = 2,
    MEMBER = 3,
    INTEGER_FIELD = 4,
    FLOAT_FIELD = 5,
    STRING_FIELD = 6,
    OBJECT_FIELD = 7,
    FUNCTION = 8,
  };

  // Plain label and text sets at first.
  explicit ClassBrowser(const VMCode* root);
  ClassBrowser(const ClassBrowser&) = delete;
  ClassBrowser& operator=(const ClassBrowser&) = delete;

  void setStyle(DocFormat::Style style);
  // The object's class is still found; its members are not searched.
  void exclude(ParamInterface* object) { excluded.push_back(object); }

  // "Class.member" lists the matching members of the classes whose names
  // contain "Class"; anything else finds contexts, classes and members whose
  // names contain the text (letter case ignored). Returns the result count.
  int search(const SString& text);
  int resultCount() const { return (int)results.size(); }
  // An index outside the results gives UNKNOWN and "?" texts.
  ResultType getType(int item) const;
  SString getTypeName(int item) const;
  SString getLabel(int item) const;
  SString getText(int item) const;

  // The script object ClassBrowser, bound to this one.
  Param& getParam() { return param; }
  static const ParamEntry* getParamTable();

 private:
  struct Result {
    ParamInterface* theClass;  // null: a context result
    int member;                // -1: the class itself
    const VMCode* context;
    bool operator==(const Result& other) const {
      return theClass == other.theClass && member == other.member && context == other.context;
    }
  };

  void add(const Result& result);
  void collect(const VMCode& context, const char* q);
  void collectClass(ParamInterface* theClass, const VMCode& context, const char* q);
  void collectMembers(ParamInterface* theClass, const VMCode& context, const char* q);
  void sortResults(const char* q);
  void removeDuplicates();
  // Null outside the list or when the result's context, class or member is gone.
  const Result* result(int item) const;
  bool stillThere(const Result& r) const;
  SString contextText(const VMCode& context) const;

  const DocFormat* labelFormat;
  const DocFormat* textFormat;
  std::vector<ParamInterface*> excluded;
  const VMCode* root;
  std::vector<Result> results;
  Param param;
};
