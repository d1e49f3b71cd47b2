// desktop/render/gl/gl_tester_switches.cpp - the process-wide switches.
#include "desktop/render/gl/gl_tester_switches.h"

GLTesterSwitches& glSwitches() {
  static GLTesterSwitches switches;
  return switches;
}
