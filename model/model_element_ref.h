// model/model_element_ref.h - script references to the elements and checkpoints of a Model.
//
// A Part, Joint, NeuroDef or checkpoint object lives inside its Model. When
// the Model is itself a counted script object, the reference keeps it alive,
// so `Model.newFromString("X").getPart(0).x` never reads freed memory. An
// element of a natively owned Model (refcount 0, a creature's) is referred to
// through its anchor's handle, which expires when the element goes.
#pragma once

#include "foundation/value/destr_base.h"
#include "foundation/value/ext_object.h"
#include "foundation/param/param.h"
#include "foundation/value/script_handle.h"

class Model;

class ModelElementRef : public DestrBase {
 public:
  ModelElementRef(void* element, Param& classParam, Model* owner);

  void* getElement() const { return element; }

  // The reference to element (described by classParam, with its anchor) inside owner.
  static ExtObject refer(void* element, ScriptAnchor& anchor, Param& classParam, Model* owner);

 private:
  void* element;
  Param access;     // the element class's table bound to the element
  ExtObject owner;  // one unit of the owner Model's count
};
