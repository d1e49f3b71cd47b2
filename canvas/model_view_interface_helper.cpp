// canvas/model_view_interface_helper.cpp - ModelViewInterfaceHelper, a model view that shows a genotype through a model built from it.
#include "canvas/model_view_interface_helper.h"

#include "model/model.h"

int ModelViewInterfaceHelper::setGeno(const Geno* geno) {
  if (!geno) return setModel(nullptr);
  Model model(*geno, Model::SHAPETYPE_UNKNOWN, true);
  return setModel(&model);
}
