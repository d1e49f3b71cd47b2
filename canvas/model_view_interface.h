// canvas/model_view_interface.h - ModelViewInterface, a view that shows one model at a time.
#pragma once

class Model;

class ModelViewInterface {
 public:
  virtual ~ModelViewInterface() = default;
  // The model shown, or null.
  virtual Model* getCurrentModel() = 0;
};
