// model/user_slot_table.cpp - UserSlotTable, the process-wide hand-out of element user-data slots.
#include "model/user_slot_table.h"

int UserSlotTable::claim() {
  std::lock_guard<std::mutex> lock(mutex);
  for (int i = 1; i < ModelElement::kUserDataSlots; i++)
    if (!taken[i]) {
      taken[i] = true;
      return i;
    }
  return 0;
}

UserSlotTable& elementUserSlots() {
  static UserSlotTable table;
  return table;
}
