// sim/physics/mech_user_slots.cpp - the process-wide hand-out of user-data slots on the mechanical records.
#include "sim/physics/mech_user_slots.h"

UserSlotTable& mechUserSlots() {
  static UserSlotTable table;
  return table;
}

int bodyModelSlot() {
  static const int slot = elementUserSlots().claim();
  return slot;
}

int bodyMechSlot() {
  static const int slot = mechUserSlots().claim();
  return slot;
}
