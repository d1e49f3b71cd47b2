// canvas/model_selection.h - ModelSelection, a selection that marks its elements in the model's flag words.
#pragma once

#include "canvas/select_interface.h"

class ModelSelection : public SelectInterface {
 public:
  // Bit of an element's flags that drawing shows as selected.
  static constexpr int kSelectedFlag = 1;

  ModelSelection() = default;

  void selectionChanged(const MultiRange& newSelection) override;
};
