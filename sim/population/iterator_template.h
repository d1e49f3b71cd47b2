// sim/population/iterator_template.h - IteratorTemplate, the script iterator over a library's groups or a group's members.
//
// One instantiation per container type. The container type provides two
// free functions found by overloading: iteratorCount(Container*) and
// iteratorValue(Container*, int, ExtValue&). keep holds the container's script
// value when it has one, so an iterator over a removed container ends instead
// of reading it.
#pragma once

#include "foundation/param/param.h"
#include "foundation/value/destr_base.h"
#include "foundation/value/ext_object.h"
#include "foundation/value/ext_value.h"

template <class Container>
class IteratorTemplate : public DestrBase {
 public:
  IteratorTemplate(Container* container, const ExtObject& keep) : container(container), keep(keep) {}

  bool gone() const { return keep.isExpired(); }

  // next: moves forward; 1 while the position is below the count.
  static void get_next(void* object, ExtValue* result) {
    auto* it = self(object);
    it->index++;
    result->setInt(!it->gone() && it->index < iteratorCount(it->container) ? 1 : 0);
  }
  // value: the item at the position, null outside 0..count-1.
  static void get_value(void* object, ExtValue* result) {
    auto* it = self(object);
    if (!it->gone() && it->index >= 0 && it->index < iteratorCount(it->container))
      iteratorValue(it->container, it->index, *result);
  }

  Container* container;
  int32_t index = -1;

 private:
  static IteratorTemplate* self(void* object) {
    return static_cast<IteratorTemplate*>(static_cast<DestrBase*>(object));
  }
  ExtObject keep;
};
