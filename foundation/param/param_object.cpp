// foundation/param/param_object.cpp - ParamObject, instances of classes whose property tables are built at run time.
#include "foundation/param/param_object.h"

#include "foundation/log/log.h"
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// The letter itself is tested first because strchr also finds the closing zero byte, which would
// make a missing type count as a value.
bool isValueLetter(char letter) { return letter && strchr("dfsox", letter); }

char letterOf(const char* type) { return type ? type[0] : '\0'; }

char* copyText(const char* text) { return text ? strdup(text) : nullptr; }

// An owned table gets its own copy for freeTable to free; otherwise the row borrows the source's
// pointer, which must then stay valid as long as the table.
const char* textOf(const char* text, bool owned) { return owned ? copyText(text) : text; }

bool textsEqual(const char* a, const char* b) { return a == b || (a && b && strcmp(a, b) == 0); }

// Where an ExtValue keeps its payload; the same for every type, as it is one union.
intptr_t payloadOffset() {
  static const intptr_t offset = [] {
    ExtValue probe("");
    // asString gives a reference into the probe, so its distance from the probe's start is the
    // payload's place in an ExtValue.
    return reinterpret_cast<const char*>(&probe.asString()) - reinterpret_cast<const char*>(&probe);
  }();
  return offset;
}

// Both passes of buildTable ask this same filter, so the number of rows counted and the number
// filled agree.
struct BuildFilter {
  bool simpleOnly;
  int skipMask;  // skip and no-storage masks together: a kept value field always gets its slot

  bool keeps(ParamInterface& source, int i) const {
    char letter = letterOf(source.getType(i));
    if (!isValueLetter(letter) && (simpleOnly || letter != 'p')) return false;
    return (source.getFlags(i) & skipMask) == 0;
  }
};

}  // namespace

// --- Tables ---

ParamEntry* ParamObject::buildTable(ParamInterface& source, bool oneGroup, bool simpleOnly, int firstIndex,
                                    int maxCount, bool ownedTexts, int noStorageMask, int skipMask, bool addNew,
                                    const char* className, bool writableCopy) {
  // The "new" row's texts are heap copies, and freeTable frees either all texts of a table or
  // none, so the other rows must own theirs too.
  if (addNew) ownedTexts = true;
  if (firstIndex < 0) firstIndex = 0;
  int propCount = source.getPropCount();
  int groups = oneGroup ? 1 : source.getGroupCount();
  if (groups < 1) groups = 1;  // row 0 is always the header
  BuildFilter filter{simpleOnly, skipMask | noStorageMask};
  bool filtered = simpleOnly || filter.skipMask;

  int fields = 0;
  for (int i = firstIndex; i < propCount && source.getId(i); i++) {
    // maxCount limits the kept fields, not the source indexes looked at, and only in a filtered
    // build; a negative value sets no limit.
    if (filtered && maxCount >= 0 && fields >= maxCount) break;
    if (filter.keeps(source, i)) fields++;
  }

  // Group rows come first, then "new", the fields and an end marker: 2 groups, "new" and 3 fields
  // take 2 + 1 + 3 + 1 = 7 rows.
  int rows = groups + (addNew ? 1 : 0) + fields + 1;
  ParamEntry* table = static_cast<ParamEntry*>(calloc((size_t)rows, sizeof(ParamEntry)));
  if (!table) {
    logPrintf("ParamObject", "buildTable", LOG_CRITICAL, "Out of memory for %d rows", rows);
    return nullptr;
  }
  for (int g = 0; g < groups; g++) table[g].id = textOf(source.getGroupName(g), ownedTexts);
  // Row 0 is both the first group and the header: its group holds the number of rows before the
  // first field, its flags the number of fields with "new" included. All later walks over the
  // table rely on these two counts.
  table[0].group = groups;
  table[0].flags = fields + (addNew ? 1 : 0);
  table[0].name = textOf(className ? className : source.getName(), ownedTexts);
  table[0].type = textOf(source.getDescription(), ownedTexts);
  table[0].help = textOf(source.getLongName(), ownedTexts);

  ParamEntry* row = table + groups;
  if (addNew) {
    SString type;
    const char* sourceName = source.getName();
    type.sprintf("p o%s()", sourceName ? sourceName : "");
    row->id = copyText("new");
    row->name = copyText("create new object");
    row->type = copyText(type.c_str());
    row->function = p_new;
    row++;
  }
  // Only value fields use up a slot. Fields of types d, p and x get slot 0, no slot and slot 1,
  // the numbering createInstance checks.
  int slot = 0;
  int added = 0;
  // Stopping at the first pass's count keeps the writes inside the rows allocated for them.
  for (int i = firstIndex; i < propCount && added < fields && source.getId(i); i++) {
    if (!filter.keeps(source, i)) continue;
    const char* type = source.getType(i);
    char letter = letterOf(type);
    row->id = textOf(source.getId(i), ownedTexts);
    row->name = textOf(source.getFieldName(i), ownedTexts);
    row->type = textOf(type, ownedTexts);
    row->help = textOf(source.getHelp(i), ownedTexts);
    row->group = oneGroup ? 0 : source.getGroup(i);
    row->flags = source.getFlags(i);
    // In a writable copy PARAM_USERREADONLY takes the place of PARAM_READONLY; the other flag bits
    // stay as in the source.
    if (writableCopy && (row->flags & PARAM_READONLY))
      row->flags = (row->flags & ~(PARAM_READONLY | PARAM_USERREADONLY)) | PARAM_USERREADONLY;
    if (isValueLetter(letter)) row->offset = slotOffset(slot++, letter);
    row++;
    added++;
  }
  // The end marker follows the last row written (calloc zeroed it).
  row->flags = ownedTexts ? PARAM_OWNEDTEXTS : 0;
  return table;
}

// The mark sits in the end row, found from the header counts: with 2 group rows and 3 fields it is
// row 5.
bool ParamObject::hasOwnedTexts(const ParamEntry* table) {
  return table && (table[table[0].group + table[0].flags].flags & PARAM_OWNEDTEXTS);
}

void ParamObject::freeTable(ParamEntry* table) {
  if (!table) return;
  // A table with borrowed texts loses only its row array. The counts are read from row 0 before
  // anything is freed, and row 0's id goes with the other group ids.
  if (hasOwnedTexts(table)) {
    int groups = table[0].group, fields = table[0].flags;
    free(const_cast<char*>(table[0].name));
    free(const_cast<char*>(table[0].type));
    free(const_cast<char*>(table[0].help));
    for (int g = 0; g < groups; g++) free(const_cast<char*>(table[g].id));
    for (ParamEntry* row = table + groups; row < table + groups + fields; row++) {
      free(const_cast<char*>(row->id));
      free(const_cast<char*>(row->name));
      free(const_cast<char*>(row->type));
      free(const_cast<char*>(row->help));
    }
  }
  free(table);
}

// Compares what shapes an instance: ids, names, types and offsets of the fields in order. Group
// rows, help and field flags may differ, and each table starts at its own first field row.
bool ParamObject::tablesEqual(const ParamEntry* a, const ParamEntry* b) {
  if (a == b) return true;
  if (!a || !b || a[0].flags != b[0].flags) return false;
  const ParamEntry* rowA = a + a[0].group;
  const ParamEntry* rowB = b + b[0].group;
  for (int i = 0; i < a[0].flags; i++, rowA++, rowB++)
    if (!textsEqual(rowA->id, rowB->id) || !textsEqual(rowA->name, rowB->name) ||
        !textsEqual(rowA->type, rowB->type) || rowA->offset != rowB->offset)
      return false;
  return true;
}

// Does nothing for a table with borrowed texts, whose old text must not be freed. The copy is made
// before the free, so text may point into the old value.
void ParamObject::setTableText(ParamEntry* table, const char** field, const char* text) {
  if (!hasOwnedTexts(table) || !field) return;
  char* copy = copyText(text);
  free(const_cast<char*>(*field));
  *field = copy;
}

// --- Instances ---

intptr_t ParamObject::slotOffset(int k, char letter) {
  // An 'x' field addresses the whole ExtValue, the other types only the payload inside it. Slot 2
  // of a 'd' field thus lies two ExtValues past slotsStart(), plus the payload offset.
  return (intptr_t)(slotsStart() + (size_t)k * sizeof(ExtValue)) + (letter == 'x' ? 0 : payloadOffset());
}

// Object and slots share one block, so slotCount here must be the number the constructor fills.
void* ParamObject::operator new(size_t, int slotCount) {
  return ::operator new(slotsStart() + (size_t)slotCount * sizeof(ExtValue));
}

// Gives null for a null table, one without fields or value fields, or one whose offsets do not
// match the slots.
ParamObject* ParamObject::createInstance(const ParamEntry* table) {
  if (!table || table[0].flags <= 0) return nullptr;
  int slotCount = 0;
  for (const ParamEntry* row = table + table[0].group; row < table + table[0].group + table[0].flags && row->id;
       row++) {
    char letter = letterOf(row->type);
    if (!isValueLetter(letter)) continue;
    // Param reads and writes at the row's offset, so each value row must address exactly the next
    // slot; a table laid out for another kind of object is refused here.
    if (row->offset != slotOffset(slotCount, letter)) {
      logPrintf("ParamObject", "createInstance", LOG_ERROR,
                "Field '%s' of class '%s' does not address value slot %d", row->id,
                table[0].name ? table[0].name : "", slotCount);
      return nullptr;
    }
    slotCount++;
  }
  if (slotCount == 0) return nullptr;
  return new (slotCount) ParamObject(table, slotCount);
}

// The loop ends when all slots are built, not at the last row. That is sound because
// createInstance counted the value rows of this same table.
ParamObject::ParamObject(const ParamEntry* table, int slotCount) : count(slotCount), par(table, this) {
  ExtValue* slot = slots();
  for (const ParamEntry* row = table + table[0].group; slot < slots() + count; row++) {
    switch (letterOf(row->type)) {
      case 'd': new (slot++) ExtValue(int32_t(0)); break;
      case 'f': new (slot++) ExtValue(0.0); break;
      case 's': new (slot++) ExtValue(SString()); break;
      case 'x': new (slot++) ExtValue(); break;
      case 'o': {
        ExtValue* value = new (slot++) ExtValue(ExtObject());
        // Without PARAM_OBJECTSET the slot keeps the null object built just above.
        if (!(row->flags & PARAM_OBJECTSET)) break;
        // The kept object comes from its class's "new"; without one it stays null.
        const char* className = row->type + 1;
        // The class name runs from after the 'o' to the first space, so "oGeno x" looks up "Geno".
        ParamInterface* objectClass =
            ExtValue::findSerializableClass(SString(className, (int)strcspn(className, " ")).c_str());
        int create = objectClass ? objectClass->findId("new") : -1;
        if (create < 0) break;
        ExtValue arguments[1], created;
        objectClass->call(create, arguments, &created);
        // Any other result is dropped, because the slot of an 'o' field must go on holding an
        // object.
        if (created.getType() == TypeObject) *value = created;
        break;
      }
      default: break;
    }
  }
}

// The slots were built by placement new behind the object, so nothing but this loop destroys them.
ParamObject::~ParamObject() {
  for (int k = 0; k < count; k++) slots()[k].~ExtValue();
}

// The copy uses the same table as the original. If createInstance gives null, copyValues returns
// at once and the result is null.
ParamObject* ParamObject::clone(ParamObject* instance) {
  if (!instance) return nullptr;
  ParamObject* copy = createInstance(instance->par.getParamTable());
  copyValues(copy, instance);
  return copy;
}

// Pairs slots by position, not by id, with the rows of the destination's table. With 3 slots
// against 5, the first 3 are copied and the rest stay untouched.
void ParamObject::copyValues(ParamObject* destination, const ParamObject* source) {
  if (!destination || !source) return;
  int n = destination->count < source->count ? destination->count : source->count;
  const ParamEntry* table = destination->par.getParamTable();
  int k = 0;
  for (const ParamEntry* row = table + table[0].group; k < n; row++) {
    char letter = letterOf(row->type);
    if (!isValueLetter(letter)) continue;
    ExtValue& to = destination->slots()[k];
    const ExtValue& from = source->slots()[k];
    // Param reads each slot as its field's type, so a slot must keep that type.
    if (letter == 'x' || to.getType() == from.getType())
      to = from;
    else
      logPrintf("ParamObject", "copyValues", LOG_ERROR, "Field '%s' (%s) cannot take %s", row->id,
                to.typeName().c_str(), from.typeDescription().c_str());
    k++;
  }
}

void ParamObject::deleteInstance(ParamObject* instance) {
  if (!instance) return;
  // Deleting now would leave the remaining references pointing at freed memory, so the instance is
  // kept and the error logged.
  if (instance->getRefCount() > 0) {
    logPrintf("ParamObject", "deleteInstance", LOG_ERROR, "Instance of '%s' is still referenced %d times",
              instance->par.getName() ? instance->par.getName() : "", instance->getRefCount());
    return;
  }
  delete instance;
}

void ParamObject::p_new(void* object, ExtValue*, ExtValue* result) {
  if (!result) return;
  if (!object) {
    logPrintf("ParamObject", "new", LOG_ERROR, "Called without an object of the class");
    result->setObject(ExtObject());
    return;
  }
  // The pointer is taken as a DestrBase first, because a void pointer carries no type from which a
  // cast could adjust to the derived object.
  ParamObject* caller = static_cast<ParamObject*>(static_cast<DestrBase*>(object));
  // The caller serves only as a source of the table; its values are not copied.
  ParamObject* instance = createInstance(caller->par.getParamTable());
  if (!instance) {
    result->setObject(ExtObject());
    return;
  }
  // Described by its own Param, so the reference stays valid after the caller is gone.
  result->setObject(ExtObject::refCounted(instance, &instance->par));
  // The constructor leaves numbers at 0 and texts empty; the defaults of the type strings come in
  // only here, so "d 0 10 5" now gives 5. A plain createInstance skips this step.
  instance->par.setDefaults();
}
