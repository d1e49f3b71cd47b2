// tests/viewer/app/viewer_shell_fixture.h - ViewerShell, the show-mode objects the viewer's menus and hooks work on, over a recorded root canvas.
//
// A simulator with the command-line code, the viewer's display object and a
// show manager, as the program sets them up; shows are written into the
// resources' "scripts" before makeShell.
#pragma once

#include "script/vmachine.h"
#include "shell/show_manager.h"
#include "tests/shell/fixed_pacing_clock.h"
#include "tests/sim/simulator_files.h"
#include "tests/viewer/widgets/recorded_root.h"
#include "viewer/app/vandor_display.h"
#include <memory>
#include <string>

class ViewerShell : public SimulatorFiles, public RecordedRoot {
 protected:
  void TearDown() override {
    shows.reset();
    display.reset();
    commandCode.setParent(nullptr);
  }

  void writeShow(const std::string& name, const std::string& code) {
    write("scripts/" + name + ".show",
          "show:\nname:Title " + name + "\ninfo:about " + name + "\ncode:~\n" + code + "~\n\n");
  }

  void makeShell() {
    makeSimulator();
    display = std::make_unique<VandorDisplay>(*simulator, clock);
    display->setLogContainer(&root);
    display->setRootCanvas(&root);
    commandCode.setParent(&simulator->getUserCode());
    commandCode.addObject(&display->param);
    shows = std::make_unique<ShowManager>(*simulator, &commandCode, simulator->getVM());
    commandCode.addObject(&shows->getManagerList());
    commandCode.addObject(&shows->getShowProperties());
  }

  // Runs a statement as a command line would.
  void run(const std::string& statement) {
    VMCode line(&commandCode, SString(statement.c_str()));
    simulator->getVM().invoke(&line);
  }

  void click(int x, int y) {
    root.mouseDown(x, y, 1);
    root.mouseUp(x, y, 1);
  }

  FixedPacingClock clock;
  VMCode commandCode;
  std::unique_ptr<VandorDisplay> display;
  std::unique_ptr<ShowManager> shows;
};
