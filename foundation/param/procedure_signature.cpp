// foundation/param/procedure_signature.cpp - the argument counts that procedure rows declare.
#include "foundation/param/procedure_signature.h"

#include "foundation/param/param_interface.h"
#include <algorithm>
#include <cstring>

// Counts the arguments in procedure type texts, merges the counts of rows that share an id into
// one range, and words the message for a call that does not fit it. A count of -1 means that
// nothing is declared, and one such row makes the whole range -1 to -1.
int procedureArgumentCount(const char* type) {
  const char* open = type ? strchr(type, '(') : nullptr;
  if (!open) return -1;
  int count = 0;
  bool item = false;
  for (const char* p = open + 1; *p && *p != ')'; p++) {
    if (*p == ',') {
      count++;
      item = false;
    } else if (*p != ' ') {
      item = true;
    }
  }
  // There is one more item than commas: "(a, b)" has one comma and gives 2, while "( )" has
  // neither and gives 0.
  return count + ((item || count > 0) ? 1 : 0);
}

ArgumentRange procedureArguments(ParamInterface* object, const char* id) {
  ArgumentRange range;
  if (!object || !id) return range;
  bool found = false;
  for (int i = 0, count = object->getPropCount(); i < count; i++) {
    const char* rowId = object->getId(i);
    if (!rowId || strcmp(rowId, id) != 0) continue;
    const char* type = object->getType(i);
    int declared = type && type[0] == 'p' ? procedureArgumentCount(type) : -1;
    if (declared < 0) return ArgumentRange();
    // The first row sets both ends and later rows widen them, so rows with 3 and 2 arguments give
    // 2 to 3.
    range.fewest = found ? std::min(range.fewest, declared) : declared;
    range.most = found ? std::max(range.most, declared) : declared;
    found = true;
  }
  return range;
}

SString argumentMismatch(const char* className, const char* id, const ArgumentRange& declared, int given) {
  SString counts = SString::valueOf(declared.fewest);
  if (declared.most > declared.fewest) counts += SString(" to ") + SString::valueOf(declared.most);
  SString text;
  text.sprintf("%s.%s() takes %s argument%s, %d given", className ? className : "", id ? id : "", counts.c_str(),
               declared.most == 1 ? "" : "s", given);
  return text;
}
