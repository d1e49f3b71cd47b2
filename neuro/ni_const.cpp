// neuro/ni_const.cpp - NI_Const, the constant signal "*".
#include "neuro/ni_const.h"

#include "model/neuro.h"

bool NI_Const::lateinit() {
  newState = 1.0;
  neuro->state = 1.0;
  priority = 0;
  return true;
}
