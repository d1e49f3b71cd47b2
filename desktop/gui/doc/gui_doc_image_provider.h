// desktop/gui/doc/gui_doc_image_provider.h - GUIDocImageProvider, a source of the controls that document images of one prefix show.
#pragma once

#include <string>

class GUIControl;

class GUIDocImageProvider {
 public:
  virtual ~GUIDocImageProvider() = default;
  // For the image source "prefix:name": a new counted control the caller
  // releases, or null when the provider has nothing for the name.
  virtual GUIControl* makeImage(const std::string& prefix, const std::string& name) = 0;
};
