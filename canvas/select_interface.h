// canvas/select_interface.h - SelectInterface, the selection of model elements that the views of one model share.
//
// A selection holds map codes: part i is 0x10000000 + i, joint i 0x20000000 + i,
// neuron i 0x30000000 + i (genotype-side selections hold text positions).
#pragma once

#include "foundation/containers/callback_list.h"
#include "foundation/containers/multi_range.h"

class Model;

class SelectInterface {
 public:
  static constexpr int kPartCode = 0x10000000;
  static constexpr int kJointCode = 0x20000000;
  static constexpr int kNeuroCode = 0x30000000;

  SelectInterface() = default;
  SelectInterface(const SelectInterface&) = delete;
  SelectInterface& operator=(const SelectInterface&) = delete;
  // Fires destroyed, so groups holding this selection let go of it.
  virtual ~SelectInterface();

  // Called before a different selection is stored, while the old one is still in place.
  virtual void selectionChanged(const MultiRange& newSelection) { (void)newSelection; }
  // Called when the stored selection is out of date and somebody reads it.
  virtual void fetchSelection(MultiRange& out) { (void)out; }

  void setModel(Model* m);
  Model* getModel() const { return model; }

  const MultiRange& getSelection();
  void setSelection(const MultiRange& newSelection, bool notify);
  void select(const MultiRange& newSelection, bool notify) { setSelection(newSelection, notify); }
  void addToSelection(const MultiRange& codes, bool notify);
  void removeFromSelection(const MultiRange& codes, bool notify);
  void clearSelection(bool notify);
  void notifyChanged();
  // The owner of the selection marks it out of date; the next read fetches it.
  void invalidate() { valid = false; }

  void toPartIndexes(MultiRange& r) const;
  void toJointIndexes(MultiRange& r) const;
  void toNeuroIndexes(MultiRange& r) const;

  CallbackList changed;
  CallbackList destroyed;  // fired with 0 as the selection goes

 protected:
  MultiRange selection;

 private:
  bool valid = true;
  bool notifying = false;
  Model* model = nullptr;
};
