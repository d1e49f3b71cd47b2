// viewer/app/user_events.h - UserEvents, the bridge from the 3D view's mouse and the event list to the current show's script functions.
//
// Five functions are looked up in the show's code each time they are needed
// (a show switch replaces the code): onMouseClick, onMouseUnclick and
// onMouseMove get (button flags, point XYZ (x, y, 0), ray origin XYZ, ray
// direction XYZ); queryEventNames names the events; onUserEvent gets (index,
// ray origin, ray direction). A function the show does not define is not
// called, and a press then goes on to the next input.
//
// onMouseClick's result decides the press: 2 takes it and sends the release
// and every move to the show until the next press; 1 takes it alone; 0 hands
// it to the next input; anything else takes nothing and passes nothing on.
#pragma once

#include "foundation/math/pt3d.h"
#include "foundation/text/sstring.h"
#include "script/vm_code.h"
#include "script/vm_launch_code.h"
#include "sim/camera/mouse_input.h"
#include <cstdint>
#include <vector>

class Projection;
class ShowManager;
class VMachine;

class UserEvents : public MouseInput {
 public:
  // None is owned; the code and the projection must outlive this object.
  UserEvents(VMachine* vm, VMCode* code, Projection* projection);
  UserEvents(const UserEvents&) = delete;
  UserEvents& operator=(const UserEvents&) = delete;

  int32_t mouseDown(int x, int y, int32_t flags) override;
  void mouseUp(int x, int y, int32_t flags) override;
  void mouseMove(int x, int y, int32_t flags) override;

  // Asks the show for its event names and keeps them; returns their count.
  // A show without queryEventNames gives 0 and leaves the last names as they were.
  int queryEventNames();
  // Name i of the last query; empty when i is not below the count.
  SString eventName(int i) const;
  int eventCount() const { return int(names.size()); }
  // Fires event index at window pixel (x, y); nothing without onUserEvent.
  void onUserEvent(int x, int y, int index);

  bool isHoldingMouse() const { return holdingMouse; }

  MouseInput* next = nullptr;  // not owned; gets the presses the show does not take
  // Not owned; when set, the functions run as show code, so a show switch they
  // ask for waits for the manager's next checkShowSwitch instead of replacing
  // the code under them.
  ShowManager* shows = nullptr;

 private:
  // The script function's result as an int; 0 when the show does not define it or the stack is full.
  int32_t callMouseFunction(VMLaunchCode& function, const char* method, int x, int y, int32_t flags);
  // Executes one of the calls, as show code when there is a manager.
  void run(VMCode* call);
  // False, logged under method, when pushing cells would reach the bottom cells.
  bool stackHasRoom(int cells, const char* method);
  // The ray through pixel (x, y).
  void unproject(int x, int y, Pt3D& origin, Pt3D& direction);

  VMachine* vm;
  Projection* projection;
  std::vector<SString> names;
  bool holdingMouse = false;
  VMLaunchCode onMouseClick, onMouseUnclick, onMouseMove, queryNames, onUserEventCall;
  // Calls queryEventNames and notes the stack pointer it leaves (see the .cpp).
  static const char* const QUERY_CALL;
  static constexpr int32_t SCRATCH_CELLS = 2;
  VMCode queryCall;
};
