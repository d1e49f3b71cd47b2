// canvas/model_view_interface.h - ModelViewInterface, a view that shows one model at a time.
#pragma once

class Geno;
class Model;
class SelectInterface;

class ModelViewInterface {
 public:
  virtual ~ModelViewInterface() = default;
  // Shows the body of the genotype; null shows nothing. 0 on success.
  virtual int setGeno(const Geno* geno) = 0;
  // Shows the model (the view keeps what it needs of it); null shows nothing. 0 on success.
  virtual int setModel(Model* model) = 0;
  // The model shown, or null.
  virtual Model* getModel() = 0;
  // Once per frame, from the owner.
  virtual void animate() = 0;
  // The selection of the elements shown.
  virtual SelectInterface* getSelection() = 0;
};
