// script/vm_code.cpp - VMCode, one unit of compiled script code in a tree of codes.
#include "script/vm_code.h"

#include "foundation/containers/hash_table.h"
#include "foundation/log/log.h"
#include "foundation/param/mutable_param.h"
#include "foundation/param/param_interface.h"
#include "script/vm_compiler.h"
#include <algorithm>
#include <cstdio>
#include <cstring>

// Holds the words of one compiled unit and its links to others: parents, through which labels and
// objects are searched outward, and imports, which jump targets try first. Words and constants are
// appended while building, and ensureCompiled compiles parents before children. Lookup results are
// cached inside the words, at cachePositions, so replacing words, source or parent must zero those
// caches here and in the codes that refer here. The address of a private static byte marks a
// failed lookup, as no real code can have it.
VMCode* JumpTarget::failureMarker() {
  static char marker;
  return reinterpret_cast<VMCode*>(&marker);
}

// --- DebugInfo ---

void VMCode::DebugInfo::add(const SString& file, int line, int wordIndex) {
  // The file of the latest record is remembered, so a run of records from one file needs no
  // search.
  if (lastFileIndex < 0 || lastFile != file) {
    lastFileIndex = -1;
    for (int i = 0; i < (int)files.size(); i++)
      if (files[i] == file) {
        lastFileIndex = i;
        break;
      }
    if (lastFileIndex < 0) {
      files.push_back(file);
      lastFileIndex = (int)files.size() - 1;
    }
    lastFile = file;
  }
  records.push_back({lastFileIndex, line, wordIndex});
}

void VMCode::DebugInfo::lookup(int wordIndex, SString& file, int& line) const {
  file = "";
  line = 0;
  if (records.size() < 2) return;
  // The last record starting at or before the word wins, which relies on records being added in
  // code order. With records at 0, 4 and 9, word 6 gets the one at 4; a word before the first
  // record gets the first.
  const Record* found = &records[0];
  for (const Record& r : records)
    if (r.wordIndex <= wordIndex) found = &r;
  file = files[found->file];
  line = found->line;
}

void VMCode::DebugInfo::clear() {
  records.clear();
  files.clear();
  lastFile = "";
  lastFileIndex = -1;
}

// --- Construction and tree ---

VMCode::VMCode(VMCode* parent) { setParent(parent); }

VMCode::VMCode(VMCode* parent, const SString& source) : source(source) { setParent(parent); }

VMCode::~VMCode() {
  // Comes first, while children and dependents are still linked, so that invalidateReferrers can
  // reach them and zero cached addresses of these words.
  clear();
  while (children.size() > 0) {
    VMCode* child = children[children.size() - 1];
    children.remove(children.size() - 1);
    // Children are detached, not deleted; their caches were already reset by clear().
    child->parent = nullptr;
  }
  setParent(nullptr);
  clearImports();
  for (VMCode* dependent : dependents) {
    // dependents has one entry for each import link, so a code that imported this one twice is
    // visited twice and loses both links.
    int i = dependent->imports.find(this);
    if (i >= 0) dependent->imports.remove(i);
  }
  delete globals;
  delete allowedObjects;
}

bool VMCode::isAncestorOrSelf(const VMCode* other) const {
  // The walk starts at other itself, so a code counts as its own ancestor and cannot become its
  // own parent.
  for (const VMCode* c = other; c; c = c->parent)
    if (c == this) return true;
  return false;
}

void VMCode::setParent(VMCode* newParent) {
  if (newParent == parent) return;
  // A cycle would keep the loops that follow parent from ending. A refused call leaves the old
  // parent in place.
  if (newParent && isAncestorOrSelf(newParent)) {
    logPrintf("VMCode", "setParent", LOG_ERROR, "A code cannot be its own ancestor");
    return;
  }
  if (parent) {
    int i = parent->children.find(this);
    if (i >= 0) parent->children.remove(i);
  }
  parent = newParent;
  if (parent) parent->children.push(this);
  // Names found through the old parent, here and in the children, are looked up anew.
  resetCaches();
}

bool VMCode::importsReach(const VMCode* target) const {
  if (this == target) return true;
  // The recursion ends because addImport refuses links that would close a cycle.
  for (const VMCode* import : imports)
    if (import->importsReach(target)) return true;
  return false;
}

void VMCode::addImport(VMCode* other) {
  if (!other) return;
  // If other already leads here, the new link would close a cycle. This covers other == this,
  // since importsReach starts with the code itself.
  if (other->importsReach(this)) {
    logPrintf("VMCode", "addImport", LOG_ERROR, "Imports cannot form a cycle");
    return;
  }
  imports.push(other);
  other->dependents.push(this);
}

void VMCode::clearImports() {
  for (VMCode* import : imports) {
    int i = import->dependents.find(this);
    if (i >= 0) import->dependents.remove(i);
  }
  imports.clear();
}

void VMCode::addObject(ParamInterface* object, bool readOnly) {
  // Only the pointer is stored; the destructor does not delete the object. Null is ignored.
  if (object) objects.push_back({object, readOnly ? 1 : 0});
}

void VMCode::removeObject(ParamInterface* object) {
  for (size_t i = 0; i < objects.size(); i++)
    if (objects[i].object == object) {
      // Only the first match goes, so an object added twice stays registered once.
      objects.erase(objects.begin() + (long)i);
      return;
    }
}

void VMCode::setAllowedObjects(const SString& text) {
  if (text == allowedObjectsText) return;
  allowedObjectsText = text;
  // Empty text lifts the restriction: without a table findObject lets any name through, with one
  // only the listed names. The value stored beside a name does not matter, just its presence.
  if (text.len() == 0) {
    delete allowedObjects;
    allowedObjects = nullptr;
    return;
  }
  if (!allowedObjects) allowedObjects = new HashTable();
  allowedObjects->init(HashTable::kDefaultSize, HashTable::kDefaultLoadFactor);
  int pos = 0;
  SString part;
  while (text.getNextToken(pos, part, ',')) allowedObjects->put(part, this);
}

// --- Source and status ---

void VMCode::setSource(const SString& text) {
  source = text;
  if (status != NOT_COMPILED) setStatus(NOT_COMPILED);
  // Needed even when nothing was compiled yet, because a referrer may have cached a failed lookup
  // of a name that the new source defines.
  invalidateReferrers();
}

void VMCode::setStatus(int newStatus) {
  if (newStatus == status) return;
  if (newStatus == NOT_COMPILED || newStatus == INVALID) clear();
  // Sized from the words present now, one entry more than there are words, so the code must be
  // complete before it is marked COMPILED.
  if (newStatus == COMPILED) decodedInstructions = std::make_unique<std::atomic<uint64_t>[]>(size() + 1);
  status = newStatus;
}

void VMCode::clear() {
  SListTempl<VMWord>::clear();
  decodedInstructions.reset();
  // Must be emptied before invalidateReferrers runs below, which would otherwise write zeros at
  // positions of words that no longer exist.
  cachePositions.clear();
  labels.clear();
  functionParameters.clear();
  if (globals) globals->clear();
  // These are the copies made by addConstant. Shared constants are not in this list and survive.
  for (ExtValue* constant : constants) delete constant;
  constants.clear();
  debugInfo.clear();
  generation++;
  invalidateReferrers();
}

int VMCode::ensureCompiled() {
  // A failed compilation is not repeated either; only a return to NOT_COMPILED, as by setSource,
  // allows another try.
  if (status != NOT_COMPILED) return status;
  if (parent) {
    int parentStatus = parent->ensureCompiled();
    if (parentStatus != COMPILED) {
      // A code cannot be compiled without its parent, so it takes over the parent's status.
      setStatus(parentStatus);
      return status;
    }
  }
  // The nearest compiler up the tree does the work. If there is none, the status stays
  // NOT_COMPILED.
  for (VMCode* c = this; c; c = c->parent)
    if (c->compiler) {
      c->compiler->compile(this, nullptr);
      break;
    }
  return status;
}

// --- Caches ---

void VMCode::resetOwnCaches() {
  // Zero means not looked up yet, so the next use searches again.
  for (int position : cachePositions) (*this)[position] = 0;
}

void VMCode::resetCaches() {
  resetOwnCaches();
  for (VMCode* child : children) child->resetCaches();
}

void VMCode::invalidateReferrers() {
  // Children look names up here, importers call into here; both may cache
  // addresses of these words. Import chains may join, hence the visited list.
  std::vector<VMCode*> pending{this};
  std::vector<VMCode*> visited;
  while (!pending.empty()) {
    VMCode* c = pending.back();
    pending.pop_back();
    bool seen = false;
    for (VMCode* v : visited) seen = seen || v == c;
    // A code reachable along two paths is handled once.
    if (seen) continue;
    visited.push_back(c);
    c->resetOwnCaches();
    for (VMCode* child : c->children) pending.push_back(child);
    for (VMCode* dependent : c->dependents) pending.push_back(dependent);
  }
}

// --- Lookup ---

int VMCode::findLabelIndex(const char* labelName, int length) const {
  // Lengths are compared first, so the name may be a piece of a longer text without a terminator
  // of its own.
  for (const Label& label : labels)
    if (label.name.len() == length && memcmp(label.name.c_str(), labelName, (size_t)length) == 0)
      return label.index;
  return -1;
}

VMWord* VMCode::findLabel(const char* labelName, int length, VMCode** owner) {
  for (VMCode* c = this; c; c = c->parent) {
    int index = c->findLabelIndex(labelName, length);
    // A label after the last word has nothing to jump to, so it is passed over and the search goes
    // on in the parent.
    if (index >= 0 && index < c->size()) {
      if (owner) *owner = c;
      return c->begin() + index;
    }
    // A name starting with '_' is private to its code: it is sought in the first code only, never
    // in a parent.
    if (length > 0 && labelName[0] == '_') break;
  }
  return nullptr;
}

VMWord* VMCode::findLabel(const SString& labelName, VMCode** owner) {
  return findLabel(labelName.c_str(), labelName.len(), owner);
}

bool VMCode::addLabel(const SString& labelName) {
  if (findLabelIndex(labelName.c_str(), labelName.len()) >= 0) return false;
  // The label stands for the next word to be pushed, so it must be added before the code it names.
  labels.push_back({labelName, size()});
  return true;
}

// Kept in the order of the code, so a call finds its function by halving.
void VMCode::setParameterCount(const SString& label, int count) {
  int index = findLabelIndex(label.c_str(), label.len());
  if (index < 0) return;
  auto at = std::lower_bound(functionParameters.begin(), functionParameters.end(), index,
                             [](const FunctionParameters& function, int i) { return function.index < i; });
  // A second count for the same function replaces the first; a new one is inserted in place, so
  // index 12 goes between 0 and 40.
  if (at != functionParameters.end() && at->index == index)
    at->count = count;
  else
    functionParameters.insert(at, {index, count});
}

int VMCode::parameterCount(const VMWord* address) const {
  const ptrdiff_t index = address - begin();
  auto at = std::lower_bound(functionParameters.begin(), functionParameters.end(), index,
                             [](const FunctionParameters& function, ptrdiff_t i) { return function.index < i; });
  // Only the exact first word of a function matches; an address inside it gives -1. The address
  // must lie in this code's words.
  return at != functionParameters.end() && at->index == index ? at->count : -1;
}

ParamInterface* VMCode::findObject(const char* objectName, int length, int* readOnly) {
  SString key(objectName, length);
  for (VMCode* c = this; c; c = c->parent) {
    // The list is tested before the code's own objects and ends the whole search, so a name that a
    // child does not allow is not found in its parents either.
    if (c->allowedObjects) {
      int found = 0;
      c->allowedObjects->get(key, &found);
      if (!found) return nullptr;
    }
    for (const VMObjectRef& ref : c->objects) {
      const char* n = ref.object->getName();
      if (!n) {
        printf("NULL getName() !\n");
        continue;
      }
      if ((int)strlen(n) == length && memcmp(n, objectName, (size_t)length) == 0) {
        if (readOnly) *readOnly = ref.readOnly;
        return ref.object;
      }
    }
  }
  return nullptr;
}

ParamInterface* VMCode::findGlobal(const char* globalName, int length, int* index) {
  // Only this code's globals are searched, not those of its parents.
  if (!globals) return nullptr;
  int i = globals->findIdN(globalName, length);
  if (i < 0) return nullptr;
  if (index) *index = i;
  return globals;
}

MutableParam* VMCode::getGlobals() {
  // Made on first demand and deleted by the destructor.
  if (!globals) globals = new MutableParam("global");
  return globals;
}

int VMCode::addGlobal(const char* globalName, const char* type) {
  return getGlobals()->addProperty(nullptr, globalName, type);
}

bool VMCode::lookUpJumpTarget(JumpTarget target, VMCode* code) {
  if (!code) return false;
  if (code->imports.size() > 0) {
    for (VMCode* import : code->imports) {
      if (resolveJumpTarget(target, import)) return true;
      // Wipes what the failed import left in the target, its failure mark included, so that the
      // next import and the search below start afresh.
      target.set(nullptr, nullptr);
    }
  } else {
    // Without imports an earlier result is final until the caches are reset.
    if (target.getAddress()) return true;
    if (target.isFailed()) return false;
  }
  const SString* targetName = target.getNameConstant() ? target.getNameConstant()->getStringPtr() : nullptr;
  if (!targetName) return false;
  const char* text = targetName->c_str();
  int length = targetName->len();
  VMCode* searched = code;
  static const char superPrefix[] = "super_";
  const int superLength = (int)sizeof(superPrefix) - 1;
  // The prefix skips the code's own label: "super_run" becomes "run", searched from the parent on.
  // sizeof counts the terminating zero, hence the - 1 above.
  if (length >= superLength && memcmp(text, superPrefix, superLength) == 0) {
    searched = code->parent;
    if (!searched) return false;
    text += superLength;
    length -= superLength;
  }
  // A parent may have been given a new source after this code was compiled.
  for (VMCode* c = searched; c; c = c->parent) c->ensureCompiled();
  VMCode* owner = nullptr;
  VMWord* address = searched->findLabel(text, length, &owner);
  // When the full name is unknown, its parts are tried from left to right and the first one found
  // wins: "a/b" is sought as "a/b", then "a", then "b".
  if (!address && memchr(text, '/', (size_t)length)) {
    const char* end = text + length;
    for (const char* part = text; !address && part <= end;) {
      const char* slash = (const char*)memchr(part, '/', (size_t)(end - part));
      const char* partEnd = slash ? slash : end;
      address = searched->findLabel(part, (int)(partEnd - part), &owner);
      // After the last part this lies beyond end, which stops the loop.
      part = partEnd + 1;
    }
  }
  if (address) {
    target.set(address, owner);
    return true;
  }
  // Remembering the failure spares later jumps the whole search.
  target.markFailed();
  return false;
}

// --- Building ---

const ExtValue* VMCode::sharedNull() {
  // Lives until the program ends, so words of many codes can hold its address and none has to
  // delete it.
  static const ExtValue value;
  return &value;
}

const ExtValue* VMCode::sharedInvalid() {
  static const ExtValue value = ExtValue::invalid();
  return &value;
}

void VMCode::addConstant(const ExtValue& value) {
  // The word holds the address of a copy owned by constants, which clear() deletes together with
  // the words.
  ExtValue* copy = new ExtValue(value);
  constants.push(copy);
  push(reinterpret_cast<VMWord>(copy));
}

// Nothing records the pointer for deletion, so the value must outlive the words.
void VMCode::addSharedConstant(const ExtValue* value) { push(reinterpret_cast<VMWord>(value)); }

// push returns the position of the new word, which is kept so that a reset can find it.
void VMCode::addCacheWord() { cachePositions.push(push(0)); }

void VMCode::addJumpTarget(const SString& targetName) {
  // Two cache words, for the address and the owning code that lookUpJumpTarget stores, come before
  // the name constant. Both start at zero and are reset together.
  addCacheWord();
  addCacheWord();
  addConstant(ExtValue(targetName));
}
