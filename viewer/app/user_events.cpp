// viewer/app/user_events.cpp - calling the show's mouse and event functions with the pointer as a point and a ray.
#include "viewer/app/user_events.h"

#include "canvas/projection.h"
#include "foundation/log/log.h"
#include "script/classes/vector_object.h"
#include "script/classes/xyz_object.h"
#include "script/vmachine.h"
#include "shell/show_manager.h"
#include <algorithm>

UserEvents::UserEvents(VMachine* vm, VMCode* code, Projection* projection)
    : vm(vm),
      projection(projection),
      onMouseClick(code, SString("onMouseClick")),
      onMouseUnclick(code, SString("onMouseUnclick")),
      onMouseMove(code, SString("onMouseMove")),
      queryNames(code, SString("queryEventNames")),
      onUserEventCall(code, SString("onUserEvent")),
      queryCall(code, SString(QUERY_CALL)) {}

void UserEvents::unproject(int x, int y, Pt3D& origin, Pt3D& direction) {
  const int pixel[2] = {x, y};
  projection->screenToRay(pixel, origin, direction);
}

void UserEvents::run(VMCode* call) {
  const bool wasRunning = shows && shows->isShowCodeRunning();
  if (shows) shows->setShowCodeRunning(true);
  vm->execute(call);
  if (shows) shows->setShowCodeRunning(wasRunning);
}

bool UserEvents::stackHasRoom(int cells, const char* method) {
  if (vm->getStackPointer() - cells > SCRATCH_CELLS) return true;
  logPrintf("UserEvents", method, LOG_ERROR, "no room on the script stack for %d values", cells);
  return false;
}

int32_t UserEvents::callMouseFunction(VMLaunchCode& function, const char* method, int x, int y, int32_t flags) {
  if (!function.isDefined() || !stackHasRoom(4, method)) return 0;
  Pt3D origin, direction;
  unproject(x, y, origin, direction);
  // Pushed first to last: flags, point, origin, direction; the result replaces the top cell.
  const int32_t sp = vm->getStackPointer() - 4;
  vm->setStackPointer(sp);
  vm->stackCell(sp + 3)->setInt(flags);
  vm->stackCell(sp + 2)->setObject(Pt3D_Ext::newObject(Pt3D(x, y, 0)));
  vm->stackCell(sp + 1)->setObject(Pt3D_Ext::newObject(origin));
  vm->stackCell(sp)->setObject(Pt3D_Ext::newObject(direction));
  run(&function);
  const int32_t result = int32_t(vm->stackCell(sp)->getInt());
  for (int i = 0; i < 4; i++) vm->stackCell(sp + i)->setNull();
  vm->setStackPointer(sp + 4);
  return result;
}

int32_t UserEvents::mouseDown(int x, int y, int32_t flags) {
  switch (callMouseFunction(onMouseClick, "mouseDown", x, y, flags)) {
    case 2: holdingMouse = true; return flags;
    case 1: holdingMouse = false; return flags;
    case 0: holdingMouse = false; return next ? next->mouseDown(x, y, flags) : 0;
    default: return 0;
  }
}

void UserEvents::mouseUp(int x, int y, int32_t flags) {
  // A release leaves the hold on: only the next press decides it again.
  if (holdingMouse)
    callMouseFunction(onMouseUnclick, "mouseUp", x, y, flags);
  else if (next)
    next->mouseUp(x, y, flags);
}

void UserEvents::mouseMove(int x, int y, int32_t flags) {
  if (holdingMouse)
    callMouseFunction(onMouseMove, "mouseMove", x, y, flags);
  else if (next)
    next->mouseMove(x, y, flags);
}

void UserEvents::onUserEvent(int x, int y, int index) {
  if (!onUserEventCall.isDefined() || !stackHasRoom(3, "onUserEvent")) return;
  Pt3D origin, direction;
  unproject(x, y, origin, direction);
  const int32_t sp = vm->getStackPointer() - 3;
  vm->setStackPointer(sp);
  vm->stackCell(sp + 2)->setInt(index);
  vm->stackCell(sp + 1)->setObject(Pt3D_Ext::newObject(origin));
  vm->stackCell(sp)->setObject(Pt3D_Ext::newObject(direction));
  run(&onUserEventCall);
  for (int i = 0; i < 3; i++) vm->stackCell(sp + i)->setNull();
  vm->setStackPointer(sp + 3);
}

// The machine puts its stack pointer back after every run, so this call
// notes where the function left it in cell 1, right after the call, and puts
// it back itself (cell 2 keeps the pointer of before). queryEventNames saves
// and restores both cells, the bottom of the stack, which only a nearly full
// stack uses.
const char* const UserEvents::QUERY_CALL = "asm {\nmove m0,m2\ncall :queryEventNames\nmove m0,m1\nmove m2,m0\n}\n";

int UserEvents::queryEventNames() {
  if (!queryNames.isDefined() || !stackHasRoom(1, "queryEventNames")) return 0;
  const int32_t saved = vm->getStackPointer();
  const int32_t resultPlace = saved - 1;
  const ExtValue cell1 = *vm->stackCell(1), cell2 = *vm->stackCell(2);
  vm->setStackPointer(resultPlace);
  vm->stackCell(resultPlace)->setInvalid();
  vm->stackCell(1)->setInt(resultPlace);
  run(&queryCall);
  const int32_t after = int32_t(vm->stackCell(1)->getInt());
  names.clear();
  if (after == resultPlace) {
    const ExtValue* result = vm->stackCell(resultPlace);
    if (result->getType() == TypeObject)
      if (VectorObject* list = VectorObject::fromObject(result->getObject(), false)) {
        names.reserve(size_t(list->size()));
        for (int i = 0; i < list->size(); i++) {
          const ExtValue* element = list->element(i);
          names.push_back(element ? element->getString() : ExtValue().getString());
        }
      }
  } else if (after > SCRATCH_CELLS && after < resultPlace) {
    // Older experiment definitions leave the names on the stack, the first next to the result place.
    logPrintf("UserEvents", "queryEventNames", LOG_WARN,
              "Your experiment definition uses an obsolete UserEvents interface. See 'standard_events.inc' for the "
              "recommended version.");
    for (int32_t cell = resultPlace - 1; cell >= after; cell--) names.push_back(vm->stackCell(cell)->getString());
  }
  for (int32_t cell = std::max(after, SCRATCH_CELLS + 1); cell <= resultPlace; cell++) vm->stackCell(cell)->setNull();
  *vm->stackCell(1) = cell1;
  *vm->stackCell(2) = cell2;
  vm->setStackPointer(saved);
  return int(names.size());
}

SString UserEvents::eventName(int i) const {
  if (i < 0 || i >= int(names.size())) return SString();
  return names[size_t(i)];
}
