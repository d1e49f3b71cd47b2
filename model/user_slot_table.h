// model/user_slot_table.h - UserSlotTable, the process-wide hand-out of element user-data slots.
//
// Model, Part, Joint and Neuro carry ModelElement::kUserDataSlots untyped
// pointers for the objects that simulate them. Each kind of consumer (the
// creature's body, the ODE world, the neural network) claims one index once
// and keeps it for the life of the process. Index 0 is never handed out: it
// is the shared fallback when every other index is taken. Claims may come
// from several simulator threads at once, so they are made under a mutex.
#pragma once

#include "model/model_element.h"
#include <mutex>

class UserSlotTable {
 public:
  // The lowest free index among 1..kUserDataSlots-1, now taken; 0 when none is free.
  int claim();

 private:
  std::mutex mutex;
  bool taken[ModelElement::kUserDataSlots] = {};
};

// The one table of the process for the element slots.
UserSlotTable& elementUserSlots();
