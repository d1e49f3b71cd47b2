// desktop/gui/doc/gui_doc_display_size.h - GUIDocDisplaySize, the reference length of "%%" lengths in documents.
#pragma once

class GUIDocDisplaySize {
 public:
  // Without a display size, documents use this reference.
  static constexpr float DEFAULT_REFERENCE_LENGTH = 200;

  virtual ~GUIDocDisplaySize() = default;
  // Pixels.
  virtual float getReferenceLength() = 0;
};
