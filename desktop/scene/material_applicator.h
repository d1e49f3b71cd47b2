// desktop/scene/material_applicator.h - MaterialApplicator, what applying a material does: the default applies it as it is.
//
// The 3D view swaps another applicator in for its shadow pass and restores
// the previous one after; nothing deletes an applicator.
#pragma once

class CMaterial;

class MaterialApplicator {
 public:
  virtual ~MaterialApplicator() = default;
  virtual void apply(CMaterial* material) = 0;

  // The applicator in force; the default one from start-up on.
  static MaterialApplicator* current;
  // This is the start-up default, so CMaterial::apply may skip the virtual call.
  bool isDefault() const;
};

class DefaultMaterialApplicator : public MaterialApplicator {
 public:
  // Makes itself current when no applicator is.
  DefaultMaterialApplicator();
  void apply(CMaterial* material) override;
};
