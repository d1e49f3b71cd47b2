// genetics/fL/fl_element.h - fL_Element, the base of every element of a parsed fL genotype.
#pragma once

#include "foundation/text/sstring.h"
#include <cstdint>

class fL_Builder;

class fL_Element {
 public:
  enum Type { TYPE_WORD = 0, TYPE_INFO = 1, TYPE_RULE = 2, TYPE_BRANCH = 3 };

  explicit fL_Element(int type) : type(type) {}
  virtual ~fL_Element() = default;
  fL_Element(const fL_Element&) = delete;
  fL_Element& operator=(const fL_Element&) = delete;

  // Registers the element in builder once its properties were read: 0, or 1
  // after logging why.
  virtual int processDefinition(fL_Builder& builder) = 0;
  // The element as a line of genotype text.
  virtual SString toString() = 0;

  int32_t type;
  // Character positions of the genotype line the element came from, for the
  // genotype-to-model map; both 0 for word definitions.
  int32_t begin = 0;
  int32_t end = 0;
};
