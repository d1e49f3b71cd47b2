// desktop/scene/material_applicator.cpp - the current applicator and the default one made at start-up.
#include "desktop/scene/material_applicator.h"

#include "desktop/scene/c_material.h"

MaterialApplicator* MaterialApplicator::current = nullptr;

namespace {

DefaultMaterialApplicator startupApplicator;

}  // namespace

bool MaterialApplicator::isDefault() const { return this == &startupApplicator; }

DefaultMaterialApplicator::DefaultMaterialApplicator() {
  if (!current) current = this;
}

void DefaultMaterialApplicator::apply(CMaterial* material) { CMaterial::applyDefault(material); }
