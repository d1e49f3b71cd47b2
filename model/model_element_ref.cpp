// model/model_element_ref.cpp - script references to the elements and checkpoints of a Model.
#include "model/model_element_ref.h"

#include "model/model.h"
#include "model/model_object.h"

ModelElementRef::ModelElementRef(void* element, Param& classParam, Model* owner)
    : element(element),
      access(classParam.getParamTable(), element, classParam.getName()),
      owner(ModelObject::makeObject(owner)) {}

ExtObject ModelElementRef::refer(void* element, ScriptAnchor& anchor, Param& classParam, Model* owner) {
  if (!owner || owner->getRefCount() == 0) return anchor.get(element, classParam);
  ModelElementRef* ref = new ModelElementRef(element, classParam, owner);
  // Not bound: the reference's own Param already points at the element.
  return ExtObject(ExtObject::FlagRefCounted, static_cast<DestrBase*>(ref), &ref->access);
}
