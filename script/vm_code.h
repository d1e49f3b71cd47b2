// script/vm_code.h - VMCode, one unit of compiled script code in a tree of codes.
//
// Holds the source, the code words (opcodes.h) and everything they point to:
// the constants (owned), the labels and functions, the globals (owned), the
// objects that may be addressed by class name, and the cache words that the
// machine fills at run time. Names a code does not define are looked up in its
// parent; call targets are searched in its imports first. A code compiles on
// first use with the nearest compiler up the parent chain.
//
// Code words hold absolute addresses of other code words (labels, cached call
// targets). The words never move after compilation; whenever they are
// discarded, the generation number changes and the cache words of every code
// that may point into them (children, importers, recursively) are reset, so
// that a stale address is never followed.
#pragma once

#include "foundation/value/ext_value.h"
#include "foundation/containers/slist.h"
#include "foundation/text/sstring.h"
#include "script/jump_target_internal.h"
#include "script/opcodes.h"
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class HashTable;
class MutableParam;
class ParamInterface;
class VMCompiler;

struct VMObjectRef {
  ParamInterface* object;  // not owned
  int readOnly;            // 0 or 1
};

class VMCode : public SListTempl<VMWord> {
 public:
  enum Status { NOT_COMPILED = 0, COMPILED = 1, INVALID = 2 };

  struct Label {
    SString name;
    int index;  // of the code word
  };

  // Source positions of code words, for call traces.
  class DebugInfo {
   public:
    void add(const SString& file, int line, int wordIndex);
    // Line 0 and an empty file when nothing is found.
    void lookup(int wordIndex, SString& file, int& line) const;
    void clear();
    int size() const { return (int)records.size(); }

   private:
    struct Record {
      int file;
      int line;
      int wordIndex;
    };
    std::vector<Record> records;
    std::vector<SString> files;
    SString lastFile;
    int lastFileIndex = -1;
  };

  explicit VMCode(VMCode* parent = nullptr);
  VMCode(VMCode* parent, const SString& source);
  virtual ~VMCode();
  VMCode(const VMCode&) = delete;
  VMCode& operator=(const VMCode&) = delete;

  // Expires when this code is destroyed: how a reference into it outliving
  // it (a function reference made by a console line) notices.
  std::weak_ptr<const void> lifetime() const { return alive; }

  // --- Tree ---
  // Refuses (with an error) a parent that would close a cycle.
  void setParent(VMCode* newParent);
  VMCode* getParent() const { return parent; }
  const PtrListTempl<VMCode*>& getChildren() const { return children; }
  // Refuses (with an error) an import that would close a cycle.
  void addImport(VMCode* other);
  void clearImports();
  const PtrListTempl<VMCode*>& getImports() const { return imports; }
  const PtrListTempl<VMCode*>& getDependents() const { return dependents; }
  void addObject(ParamInterface* object, bool readOnly = false);
  void removeObject(ParamInterface* object);
  // The objects added to this code (not those of its parents), in order.
  const std::vector<VMObjectRef>& getObjects() const { return objects; }
  // Comma-separated class names that findObject may reach; empty: no restriction.
  void setAllowedObjects(const SString& text);
  const SString& getAllowedObjects() const { return allowedObjectsText; }

  // --- Source and status ---
  void setSource(const SString& text);
  const SString& getSource() const { return source; }
  int getStatus() const { return status; }
  // 0 and 2 first discard the compiled content; setting the current status does nothing.
  void setStatus(int newStatus);
  // Discards the words, constants, labels, globals' fields and positions.
  void clear();
  // Compiles when not compiled yet (parents first); returns the status.
  int ensureCompiled();
  // Changes whenever the words are discarded.
  uint32_t getGeneration() const { return generation; }
  // True when address is the address of a word of this code.
  bool contains(const VMWord* address) const { return address >= begin() && address < end(); }
  // The decoded form of the instruction at address, a word of this code
  // (vm_decoded_instruction_internal.h). Made when the code compiles and dropped with
  // its words, so a machine decodes and checks each instruction once, not at
  // every step. Null before the code compiled.
  std::atomic<uint64_t>* decodedInstruction(const VMWord* address) {
    return decodedInstructions ? &decodedInstructions[address - begin()] : nullptr;
  }

  // --- Lookup ---
  // Address of the label's code word and the code holding it; names starting
  // with '_' are searched in this code only, others up the parent chain.
  VMWord* findLabel(const SString& name, VMCode** owner);
  VMWord* findLabel(const char* name, int length, VMCode** owner);
  int findLabelIndex(const char* name, int length) const;
  ParamInterface* findObject(const char* name, int length, int* readOnly);
  // Only this code's globals.
  ParamInterface* findGlobal(const char* name, int length, int* index);
  MutableParam* getGlobals();
  int addGlobal(const char* name, const char* type);
  // Binds a label to the next code word; false when this code has it already.
  bool addLabel(const SString& name);
  // The parameters a function of this code declares, kept beside its label
  // for calls whose compiler did not know the callee.
  void setParameterCount(const SString& label, int count);
  // Those of the function whose label is at address; -1 when none is known.
  int parameterCount(const VMWord* address) const;
  // True when the target is (or becomes) resolved; searched from code.
  // Inline for a target resolved before, as a call finds it almost always.
  static bool resolveJumpTarget(JumpTarget target, VMCode* code) {
    if (code && code->imports.size() == 0 && target.getAddress()) return true;
    return lookUpJumpTarget(target, code);
  }
  // Sets every cache word of this code and its children (recursively) to 0.
  void resetCaches();

  // --- Building (compilers) ---
  // Stores a copy and appends a word referring to it.
  void addConstant(const ExtValue& value);
  // Appends a word referring to a constant that no code owns.
  void addSharedConstant(const ExtValue* value);
  // Appends a cache word and records its position.
  void addCacheWord();
  // Appends the three words of a call by name.
  void addJumpTarget(const SString& name);
  static const ExtValue* sharedNull();
  static const ExtValue* sharedInvalid();

  // --- Printing (standard output) ---
  // Returns the address of the next instruction.
  const VMWord* printInstruction(const VMWord* address) const;
  void printCode(const VMWord* from, const VMWord* to) const;
  void print() const;

  VMCompiler* compiler = nullptr;  // not owned; null: a parent's is used
  const char* name = nullptr;      // not owned; shown in call traces
  const char* description = nullptr;  // not owned; what the code's objects are for
  const char* inheritedText = nullptr;  // not owned
  bool hidePosition = false;
  bool hideName = false;
  DebugInfo debugInfo;

 private:
  std::shared_ptr<const void> alive = std::make_shared<int>(0);

  static bool lookUpJumpTarget(JumpTarget target, VMCode* code);
  void resetOwnCaches();
  // Resets the caches of every code that may hold an address inside this one.
  void invalidateReferrers();
  bool isAncestorOrSelf(const VMCode* other) const;
  bool importsReach(const VMCode* target) const;

  SString source;
  int status = NOT_COMPILED;
  uint32_t generation = 0;
  std::unique_ptr<std::atomic<uint64_t>[]> decodedInstructions;
  PtrListTempl<ExtValue*> constants;
  SListTempl<int> cachePositions;
  SString allowedObjectsText;
  HashTable* allowedObjects = nullptr;
  std::vector<Label> labels;
  struct FunctionParameters {
    int index;  // of the label's code word
    int count;
  };
  std::vector<FunctionParameters> functionParameters;
  MutableParam* globals = nullptr;
  std::vector<VMObjectRef> objects;
  PtrListTempl<VMCode*> children;
  PtrListTempl<VMCode*> imports;
  PtrListTempl<VMCode*> dependents;
  VMCode* parent = nullptr;
};
