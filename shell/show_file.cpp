// shell/show_file.cpp - readShowFile, the reader of ".show" files.
#include "shell/show_file.h"

#include "foundation/param/mutable_param.h"
#include "foundation/param/property_loader.h"
#include "foundation/value/ext_object.h"

// Registers show as a loader object and properties as the target of "property" objects; a failed
// open skips the run, and the loader is closed either way.
bool readShowFile(const char* path, ParamInterface& show, MutableParam& properties) {
  PropertyLoader loader;
  loader.addObject(ExtObject::uncounted(nullptr, &show));
  loader.addTarget("property", properties);
  bool complete = loader.openFile(path) && loader.run();
  loader.closeFile();
  return complete;
}
