// model/model_element.h - ModelElement, the common base of Part, Joint and Neuro.
#pragma once

#include "foundation/containers/multi_range.h"
#include "foundation/text/sstring.h"
#include "foundation/value/script_handle.h"
#include <cstdint>

class Model;

// Element flag bits shared by the model family.
enum ModelElementFlags : int32_t {
  ELEMENT_REACHED = 0x08000000,  // transient mark of the model check
};

class ModelElement {
 public:
  static constexpr int kUserDataSlots = 5;

  explicit ModelElement(const char* defaultStyle) : vis_style(defaultStyle) {}
  ModelElement(const ModelElement&) = delete;
  ModelElement& operator=(const ModelElement&) = delete;
  ~ModelElement();

  // Replaces / extends the genotype positions this element came from; both
  // tell the owner Model that its genotype map must be rebuilt.
  void setMapping(const MultiRange& range);
  void addMapping(const MultiRange& range);
  void addMapping(int from, int to);
  void clearMapping();
  const MultiRange* getMapping() const { return mapping; }

  // The value of key in the comma-separated key=value info text, or "".
  SString getInfo(const SString& key) const;
  // An empty value removes the key (with its comma).
  void setInfo(const SString& key, const SString& value);
  void setInfo(const SString& key, int value);
  void setInfo(const SString& key, double value);

  SString vis_style;
  int32_t flags = 0;
  Model* owner = nullptr;
  SString info;
  void* userdata[kUserDataSlots] = {};
  // The script values of this element while its Model is owned natively (model_element_ref.h).
  ScriptAnchor scriptAnchor;

 protected:
  // Assignment of the fields that element copies carry (flags and vis_style).
  void copyCommonFrom(const ModelElement& other) {
    flags = other.flags;
    vis_style = other.vis_style;
  }

 private:
  MultiRange& ensureMapping();
  MultiRange* mapping = nullptr;  // owned
};
