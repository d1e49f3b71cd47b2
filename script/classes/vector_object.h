// script/classes/vector_object.h - VectorObject, the script class Vector: a list of values indexed from 0.
//
// Each slot owns one heap-allocated ExtValue or is empty (null pointer); an
// empty slot reads and prints as null. Values are stored as pointers so that
// insertion, removal and sorting move pointers only. Growth is limited to
// kMaxSize slots: a request beyond that logs an error and changes nothing.
#pragma once

#include "foundation/value/destr_base.h"
#include "foundation/value/ext_object.h"
#include "foundation/value/ext_value.h"
#include "foundation/math/pt3d.h"
#include "foundation/containers/slist.h"
#include "foundation/text/sstring.h"

class Param;
struct ParamEntry;

class VectorObject : public DestrBase {
 public:
  static constexpr int kMaxSize = 1 << 25;

  VectorObject() = default;
  // The three floats x, y and z.
  explicit VectorObject(const Pt3D& point);
  ~VectorObject() override;

  SListTempl<ExtValue*> data;

  int size() const { return data.size(); }
  // The value in slot i, or null for an empty slot or an index outside the list.
  const ExtValue* element(int i) const { return (i >= 0 && i < data.size()) ? data[i] : nullptr; }

  // Deletes all values; the capacity stays.
  void clear();
  // Index checked (errors under "VectorObject"/"remove"); the later slots move down.
  void remove(const ExtValue& index);
  // A copy of the value, null for an empty slot; an invalid index logs and gives null.
  ExtValue get(const ExtValue& index) const;
  // Negative positions are ignored; positions past the end pad with empty slots.
  void setOrInsert(int position, const ExtValue& value, bool insert);
  // Appends a copy; the new index, -1 (logged) when the list cannot grow.
  int add(const ExtValue& value);
  // True when the list may grow by extra slots; otherwise logs under method.
  bool canGrowBy(int64_t extra, const char* method) const;
  // Index of the first slot equal to value (empty slots equal null), -1 when none.
  int find(const ExtValue& value) const;
  // Float average; null for an empty vector.
  ExtValue average() const;
  ExtValue standardDeviation() const;
  // "[a,b,...]"; a vector already being printed gives "[...]".
  SString toString() const;
  // Natural order when comparator is not a FunctionReference; otherwise through
  // the script function, on a held snapshot that is written back at the end.
  void sort(const ExtValue& comparator);
  // A new vector holding copies of the values (objects shared).
  VectorObject* clone() const;
  // Serialized (mode 0) or JSON (mode 1) text of this vector.
  SString serialize(int mode);

  static const ParamEntry* getParamTable();
  static Param& getStaticParam();
  // A counted, class-bound reference to object (takes it over).
  static ExtObject makeDynamicObject(VectorObject* object);
  // The vector behind a reference of class "Vector" (through wrappers), else
  // null, with the class-check warning when warn is set.
  static VectorObject* fromObject(const ExtObject& object, bool warn = true);
};
