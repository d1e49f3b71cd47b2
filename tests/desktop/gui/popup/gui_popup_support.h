// tests/desktop/gui/popup/gui_popup_support.h - a root with the application's popup manager, its sounds recorded, and time that runs transitions to their end.
#pragma once

#include "desktop/gui/core/gui_screen_scale.h"
#include "desktop/gui/popup/gui_popup_manager.h"
#include "desktop/render/font/sg_font.h"
#include "desktop/render/process_hooks.h"
#include "tests/desktop/gui/gui_box_font.h"
#include "tests/desktop/gui/gui_test_support.h"
#include <vector>

namespace guitest {

// The manager getPopupManager answers while a PopupFixture runs.
inline GUIPopupMgrInterface*& fixtureManager() {
  static GUIPopupMgrInterface* manager = nullptr;
  return manager;
}
inline std::vector<int>& heardSounds() {
  static std::vector<int> sounds;
  return sounds;
}

// A width × height root (1000 × 600 unless the test says otherwise) that
// lays out its anchored children, with a popup manager over it, registered as the application's, and the box font
// as the default GUI font (line height 10). The screen scale is left unset,
// so centimetres are 0 pixels and font line heights decide the sizes.
class PopupFixture : public GUIFixture {
 protected:
  void SetUp() override {
    GUIFixture::SetUp();
    guiResetScreenScale();
    font = boxGuiFont();
    savedFont = defaultGuiFont;
    defaultGuiFont = font;
    heardSounds().clear();
    guiServices().soundHook = [](int kind) { heardSounds().push_back(kind); };
    guiServices().popupManager = [] { return fixtureManager(); };
    makeRoot(1000, 600);
  }
  void TearDown() override {
    if (manager) manager->decref();
    manager = nullptr;
    fixtureManager() = nullptr;
    GUIFixture::TearDown();
    defaultGuiFont = savedFont;
    font->deleteFont();
  }
  // A new root and manager of that size.
  void makeRoot(float width, float height) {
    if (manager) manager->decref();
    root->decref();
    root = new GUIRoot(width, height);
    root->laysOutChildren = true;  // as the application's screen root, so the manager follows resizes
    manager = new GUIPopupManager;
    manager->root = root;
    fixtureManager() = manager;
  }
  // One frame dt seconds later: the animations step, then the queued calls run.
  void frame(double dt) {
    now += dt;
    setTime(now);
    root->draw();
    guiRunCalls();
  }
  // Frames of a second until no transition runs and nothing waits.
  void settle() {
    for (int i = 0; i < 20 && (manager->busy || !manager->getQueue().empty() || guiQueuedCallCount() > 0); i++)
      frame(1.0);
  }
  // The journal without the draw lines, then emptied.
  Journal events() {
    Journal out;
    for (std::string& e : take())
      if (e.size() < 5 || e.compare(e.size() - 5, 5, ".draw") != 0) out.push_back(e);
    return out;
  }
  bool inBorder(GUIControl* c) const { return c->getParent() == &manager->border; }
  // A tap at (x, y) in root coordinates, its click run at the next frame.
  void tap(float x, float y) {
    begin(1, x, y);
    end(1, x, y);
  }
  void tapCentreOf(GUIControl* c) {
    const Rectf r = c->getScreenRect();
    tap(r.x + r.width / 2, r.y + r.height / 2);
  }

  GUIPopupManager* manager = nullptr;
  SGFont* font = nullptr;
  SGFont* savedFont = nullptr;
  double now = 100;
};

// A control of a fixed preferred size that writes its popup notifications into the journal.
class NotedPopup : public Recorder, public GUIPopupMgrInterface::Notifications {
 public:
  NotedPopup(Journal& journal, std::string name, Vec2f preferred)
      : Recorder(journal, std::move(name)), preferred(preferred) {}
  Vec2f getPreferredSize() override { return preferred; }
  void popupWillShow(const PopupRecord&) override { note("willShow"); }
  void popupDidShow(const PopupRecord&) override { note("didShow"); }
  void popupWillClose(const PopupRecord&) override { note("willClose"); }
  void popupDidClose(const PopupRecord&) override { note("didClose"); }
  void popupDidRelayout(const PopupRecord&) override { note("didRelayout"); }

  Vec2f preferred;
};

}  // namespace guitest
