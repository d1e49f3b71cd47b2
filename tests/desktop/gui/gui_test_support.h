// tests/desktop/gui/gui_test_support.h - a root at a fixed GUI time, controls that record what reaches them, and pointer events.
#pragma once

#include "desktop/base/app_clock.h"
#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/core/gui_time.h"
#include "desktop/gui/core/gui_touch.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace guitest {

// One journal for every control of a test: "<name>.<event>" lines in order.
using Journal = std::vector<std::string>;

// A control that writes every event it gets into the journal and, when
// asked, captures touches, takes the focus or runs a hook.
class Recorder : public GUIControl {
 public:
  Recorder(Journal& journal, std::string name) : journal(journal), name(std::move(name)) {}

  void touchBegan(GUITouch* t) override {
    note("began");
    if (captures) t->addReceiver(this);
    if (onBegan) onBegan(t);
    if (offersFurther) GUIControl::touchBegan(t);
  }
  void touchMoved(GUITouch* t) override {
    note("moved");
    if (onMoved) onMoved(t);
  }
  void touchEnded(GUITouch* t) override {
    note("ended");
    if (onEnded) onEnded(t);
  }
  void touchCancelled(GUITouch*) override { note("cancelled"); }
  void hover(GUITouch* t) override {
    note("hover");
    if (onHover) onHover(t);
  }
  void focusGained() override { note("focusGained"); }
  void focusLost() override { note("focusLost"); }
  bool canFocus() override { return focusCapable && focusable; }
  void draw() override {
    note("draw");
    if (onDraw) onDraw();
    GUIControl::draw();
  }
  GUIKeyboardInterface* getKeyboardInterface() override { return keyboard; }
  ~Recorder() override {
    if (onDestroy) onDestroy();
  }

  void note(const char* event) { journal.push_back(name + "." + event); }

  Journal& journal;
  std::string name;
  bool captures = false;
  bool offersFurther = false;
  bool focusCapable = false;
  GUIKeyboardInterface* keyboard = nullptr;
  std::function<void(GUITouch*)> onBegan, onMoved, onEnded, onHover;
  std::function<void()> onDraw, onDestroy;
};

inline GUIPointerEvent pointer(uint64_t id, float x, float y, float pressure = 1) {
  GUIPointerEvent e;
  e.id = id;
  e.x = x;
  e.y = y;
  e.pressure = pressure;
  e.type = pressure > 0 ? GUIPointerEvent::Finger : GUIPointerEvent::Mouse;
  return e;
}

// A 200 × 100 root at GUI time 100; the call queues and the shell table
// start empty and are emptied again afterwards.
class GUIFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    guiClearCalls();
    guiServices() = GUIServices();
    setTime(100);
    root = new GUIRoot(200, 100);
  }
  void TearDown() override {
    root->decref();
    guiClearCalls();
    guiServices() = GUIServices();
    setAppTime(-1);
  }
  static void setTime(double t) {
    setAppTime(t);
    guiUpdateTime();
  }
  // A recorder at (x, y, w, h) in parent, owned by the tree.
  Recorder* add(GUIControl* parent, const char* name, float x, float y, float w, float h) {
    auto* r = new Recorder(journal, name);
    r->setRect(x, y, w, h);
    parent->addChild(r);
    r->decref();
    return r;
  }
  // Moves c from the root into a new recorder at (x, y, w, h) that captures
  // touches first and still offers them further; c fills it.
  Recorder* putUnderCapturingParent(GUIControl* c, float x, float y, float w, float h) {
    c->incref();  // kept across the move
    c->removeFromParent();
    Recorder* parent = add(root, "parent", x, y, w, h);
    parent->captures = parent->offersFurther = true;
    c->setRect(0, 0, w, h);
    parent->addChild(c);
    c->decref();
    return parent;
  }
  void begin(uint64_t id, float x, float y, float pressure = 1) {
    GUIPointerEvent e = pointer(id, x, y, pressure);
    root->pointerBegin(1, &e);
  }
  void move(uint64_t id, float x, float y, float pressure = 1) {
    GUIPointerEvent e = pointer(id, x, y, pressure);
    root->pointerMoved(1, &e);
  }
  void end(uint64_t id, float x, float y, float pressure = 1) {
    GUIPointerEvent e = pointer(id, x, y, pressure);
    root->pointerEnded(1, &e);
  }
  void cancel(uint64_t id, float x, float y) {
    GUIPointerEvent e = pointer(id, x, y);
    root->pointerCancelled(1, &e);
  }
  // The journal so far, then emptied.
  Journal take() {
    Journal j;
    j.swap(journal);
    return j;
  }

  GUIRoot* root = nullptr;
  Journal journal;
};

}  // namespace guitest
