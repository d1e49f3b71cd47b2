// desktop/scene/flat_material_applicator.h - FlatMaterialApplicator, which draws every material in one flat colour, keeping alpha-tested cut-outs.
//
// The 3D view draws its scene through one (in white) for the silhouette that
// its blurred shadow is made from.
#pragma once

#include "desktop/scene/c_material.h"
#include "desktop/scene/material_applicator.h"

class FlatMaterialApplicator : public MaterialApplicator {
 public:
  // color: 0xRRGGBB. Builds the two flat programs.
  explicit FlatMaterialApplicator(int32_t color);
  ~FlatMaterialApplicator() override;
  // A material with an alpha threshold keeps its texture 0's alpha test; colour, lighting and program are ignored.
  void apply(CMaterial* material) override;

  int32_t color;
  CMaterial* plainMaterial;
  CMaterial* cutoutMaterial;
};
