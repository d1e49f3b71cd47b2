// shell/globals_saver.cpp - GlobalsSaver, the script globals a show keeps across a switch.
#include "shell/globals_saver.h"

#include "foundation/param/param_interface.h"

bool GlobalsSaver::accept(ParamInterface& source, int index) {
  const char* type = source.getType(index);
  const char* id = source.getId(index);
  return type && type[0] == 'x' && id && id[0] == '_';
}
