// viewer/app/vandor_display.cpp - VandorDisplay: leaving console mode.
#include "viewer/app/vandor_display.h"

#include <GL/glut.h>

void VandorDisplay::resumeDisplay() {
  stopped = false;
  resume();
  if (started) glutPopWindow();
}
