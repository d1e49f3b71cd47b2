// canvas/model_view_interface_helper.h - ModelViewInterfaceHelper, a model view that shows a genotype through a model built from it.
#pragma once

#include "canvas/model_view_interface.h"

class ModelViewInterfaceHelper : public ModelViewInterface {
 public:
  // A temporary model of the genotype (its own shape type, element maps built)
  // goes to setModel, whose answer is returned.
  int setGeno(const Geno* geno) override;
};
