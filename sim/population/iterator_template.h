// sim/population/iterator_template.h - IteratorTemplate, the script iterator over a library's groups or a group's members.
//
// One instantiation per container type. The container type provides two
// free functions found by overloading: iteratorCount(Container*) and
// iteratorValue(Container*, int, ExtValue&), and a static getIteratorParam()
// that returns classParam(its iterator's class name). keep holds the
// container's script value when it has one (wrap(), as groups do), so an
// iterator over a removed container ends instead of reading it.
#pragma once

#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include "foundation/value/destr_base.h"
#include "foundation/value/ext_object.h"
#include "foundation/value/ext_value.h"
#include <array>

template <class Container>
class IteratorTemplate : public DestrBase {
 public:
  IteratorTemplate(Container* container, const ExtObject& keep) : container(container), keep(keep) {}

  bool gone() const { return keep.isExpired(); }

  // The container's row "iterator": a new iterator before the first item.
  static void get_iterator(void* object, ExtValue* result) {
    auto* owner = static_cast<Container*>(object);
    ExtObject held;
    if constexpr (requires { owner->wrap(); }) held = owner->wrap();
    result->setObject(ExtObject::refCounted(new IteratorTemplate(owner, held), &Container::getIteratorParam()));
  }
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

  // The process-wide class of these iterators, with the fields next and
  // value; the name given on the first call stays.
  static Param& classParam(const char* className) {
    static_assert(paramFieldCountMatches(classRows("").data(), classRows("").size(), 0));
    static const std::array<ParamEntry, 4> rows = classRows(className);
    static Param param(rows.data());
    return param;
  }

  Container* container;
  int32_t index = -1;

 private:
  static IteratorTemplate* self(void* object) {
    return static_cast<IteratorTemplate*>(static_cast<DestrBase*>(object));
  }
  static constexpr std::array<ParamEntry, 4> classRows(const char* className) {
    return {{
        {className, 1, 2, className, nullptr, 0, nullptr, nullptr, nullptr},
        {"next", 0, PARAM_INSTANCEMEMBER | PARAM_READONLY, "next", "d 0 1", 0, get_next, nullptr, nullptr},
        {"value", 0, PARAM_INSTANCEMEMBER | PARAM_READONLY, "value", "x", 0, get_value, nullptr, nullptr},
        {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    }};
  }
  ExtObject keep;
};
