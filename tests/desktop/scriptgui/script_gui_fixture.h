// tests/desktop/scriptgui/script_gui_fixture.h - ScriptGUITest, a show run under a ScriptGUI with popups shown at once.
#pragma once

#include "desktop/base/app_clock.h"
#include "desktop/gui/controls/gui_edge_layout.h"
#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_time.h"
#include "desktop/gui/popup/gui_pop_message_window.h"
#include "desktop/gui/popup/gui_popup_mgr_interface.h"
#include "desktop/render/font/sg_font.h"
#include "desktop/render/process_hooks.h"
#include "desktop/scriptgui/script_gui.h"
#include "desktop/scriptgui/script_gui_element.h"
#include "desktop/scriptgui/script_rectangle.h"
#include "desktop/scriptgui/script_transform.h"
#include "script/vmachine.h"
#include "shell/show_manager.h"
#include "tests/desktop/gui/gui_box_font.h"
#include "tests/shell/recording_display.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using Lines = std::vector<std::string>;

// A box font of the given line height is the GUI's default font while this
// lives; the previous one comes back after. Elements that keep the font go first.
class DefaultBoxFont {
 public:
  explicit DefaultBoxFont(int cellHeight) : font(guitest::boxGuiFont()), previous(defaultGuiFont) {
    font->cellHeight = cellHeight;
    defaultGuiFont = font;
  }
  ~DefaultBoxFont() {
    defaultGuiFont = previous;
    font->deleteFont();
  }
  DefaultBoxFont(const DefaultBoxFont&) = delete;
  DefaultBoxFont& operator=(const DefaultBoxFont&) = delete;

  SGFont* const font;
  SGFont* const previous;
};

// Shows popups at once and closes them when the test says so.
class ImmediatePopups : public GUIPopupMgrInterface {
 public:
  ~ImmediatePopups() override {
    for (GUIControl* c : shown) c->decref();
  }
  bool show(GUIControl* control, GUIControl*, Vec2f, float) override {
    control->incref();
    shown.push_back(control);
    return true;
  }
  bool close(float) override { return !shown.empty(); }
  GUIControl* getControl() override { return &area; }

  GUIPopMessageWindow* top() { return shown.empty() ? nullptr : dynamic_cast<GUIPopMessageWindow*>(shown.back()); }
  // The end of the top popup's closing transition.
  void finishClose() {
    GUIControl* control = shown.back();
    shown.pop_back();
    PopupRecord record;
    record.control = control;
    auto* notifications = dynamic_cast<Notifications*>(control);
    notifications->popupWillClose(record);
    notifications->popupDidClose(record);
    control->decref();
  }

  std::vector<GUIControl*> shown;
  GUIControl area;
};

// A show "s" with the given code under a command-line code that has GUI, at
// a still application clock, as the program runs it.
class ScriptGUITest : public SimulatorFiles {
 protected:
  void SetUp() override {
    SimulatorFiles::SetUp();
    setAppTime(100);
    guiUpdateTime();
  }
  void TearDown() override {
    gui.reset();
    manager.reset();
    commandCode.setParent(nullptr);
    guiClearCalls();
    setAppTime(-1);
  }

  void start(const std::string& code) {
    write("scripts/s.show", "show:\nname:S\ncode:~\n" + code + "~\n\n");
    write("scripts/other.show", "show:\nname:Other\ncode:~\n~\n\n");
    makeSimulator();
    commandCode.setParent(&simulator->getUserCode());
    commandCode.addObject(&display.param);
    manager = std::make_unique<ShowManager>(*simulator, &commandCode, simulator->getVM());
    commandCode.addObject(&manager->getManagerList());
    gui = std::make_unique<ScriptGUI>(simulator->getVM(), *manager, simulator.get(), nullptr, &popups, &top, &bottom);
    commandCode.addObject(&gui->getParam());
    commandCode.addObject(&RectObj::getStaticParam());
    commandCode.addObject(&TransformObj::getStaticParam());
    for (Param* object : moreObjects) commandCode.addObject(object);
    manager->switchTo(SString("s"));
  }
  void run(const std::string& statement) {
    VMCode line(&manager->getShowCode(), SString(statement.c_str()));
    simulator->getVM().invoke(&line);
  }
  // What scripts printed since the last look, in order.
  Lines printed() {
    Lines lines;
    const auto& entries = log.entries();
    for (; seen < entries.size(); seen++)
      if (entries[seen].object == "Script") lines.push_back(entries[seen].text);
    return lines;
  }
  size_t seen = 0;
  ScriptGUIElement* element(const char* name) {
    ScriptGUIElement* e = gui->getRootContext().find(SString(name));
    EXPECT_TRUE(e) << name << "\n" << log.text();
    return e;
  }

  // Named objects of the command-line code besides GUI, Rectangle and Transform.
  std::vector<Param*> moreObjects;
  RecordingDisplay display;
  GUIEdgeLayout top, bottom;
  ImmediatePopups popups;
  VMCode commandCode;
  std::unique_ptr<ShowManager> manager;
  std::unique_ptr<ScriptGUI> gui;
};

inline const char* const printEvents =
    "function onGUIEvent(e, arg) { Simulator.print(e.name + \" \" + arg); }\n"
    "function p(x) { Simulator.print(x); }\n"
    "global kept;\nfunction keep(e) { kept = e; }\nfunction keptName() { return kept.name; }\n"
    "function later(id, t) { GUI.setTimeout(id, t, function p); }\n";

