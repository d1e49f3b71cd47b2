// foundation/param/param.cpp - Param, a SimpleAbstractParam over one static property table.
#include "foundation/param/param.h"

#include <cstring>

Param::Param(const ParamEntry* table, void* object, const char* name)
    : SimpleAbstractParam(object, name ? name : tableClassName(table)), table(table) {}

int Param::getGroupCount() { return table ? table[0].group : 0; }

const char* Param::getLongName() {
  if (table && table[0].help) return table[0].help;
  return SimpleAbstractParam::getLongName();
}

const char* Param::getDescription() { return table ? table[0].type : nullptr; }

const char* Param::getGroupName(int g) { return g >= 0 && g < getGroupCount() ? table[g].id : nullptr; }

int Param::getGroupMember(int g, int n) {
  int count = getPropCount();
  if (g == 0 && getGroupCount() <= 1) return n >= 0 && n < count ? n : -9999;
  for (int i = 0; i < count; i++) {
    const ParamEntry* entry = getEntry(i);
    if (!entry->id) break;
    if (entry->group == g && n-- == 0) return i;
  }
  return -9999;
}

const void* Param::getPlainField(int i, char& letter) {
  const ParamEntry* entry = getEntry(i);
  if (!entry || !object || entry->function.getter || !entry->type) return nullptr;
  letter = entry->type[0];
  return letter == 'd' || letter == 'f' ? static_cast<const char*>(object) + entry->offset : nullptr;
}

void Param::call(int i, ExtValue* arguments, ExtValue* result) {
  if (const ParamEntry* entry = Param::getEntry(i))
    callEntry(i, entry, arguments, result);
  else
    SimpleAbstractParam::call(i, arguments, result);  // which reports the index
}

const ParamEntry* Param::getProcedureRow(int i) {
  const ParamEntry* entry = getEntry(i);
  if (!entry || !entry->type || entry->type[0] != 'p') return nullptr;
  return entry->function.classProcedure || entry->function.procedure ? entry : nullptr;
}

const ParamEntry* Param::getGetterRow(int i) {
  const ParamEntry* entry = getEntry(i);
  if (!entry || !object || !entry->function.getter || !entry->type) return nullptr;
  switch (entry->type[0]) {
    case 'd':
    case 'f':
    case 's':
    case 'o':
    case 'x': return entry;
    default: return nullptr;
  }
}

bool Param::setsDirectly(int i) {
  const ParamEntry* entry = getEntry(i);
  if (!entry || !object || (entry->flags & PARAM_READONLY) || !entry->type) return false;
  // A bare letter: nothing to clamp to.
  if ((entry->type[0] != 'd' && entry->type[0] != 'f') || entry->type[1]) return false;
  // A setter is called through the getter row, which only a getter makes.
  return (entry->setter != nullptr) == (entry->function.getter != nullptr);
}

int Param::findIdN(const char* text, int n) {
  if (!table || !text || n <= 0) return ParamInterface::findIdN(text, n);
  const ParamEntry* rows = &table[table[0].group];
  int count = getPropCount();
  for (int i = 0; i < count; i++) {
    const char* id = rows[i].id;
    if (!id) break;
    if (id[0] == text[0] && idIsPrefix(id, text, n)) return i;
  }
  return -1;
}
