// desktop/gui/controls/gui_image.h - GUIImage, a texture or a plain colour in the control's rectangle: stretched, nine-part, three-part or tiled.
//
// color2 is the image colour and multiplies the texture; with its alpha at 0
// only the children are drawn. A second texture (the overlay) can be laid
// over the image aligned to a reference control's rectangle, so that the
// overlays of neighbouring images line up.
#pragma once

#include "desktop/base/counted_ref.h"
#include "desktop/gui/controls/gui_texture_ref.h"
#include "desktop/gui/core/gui_control.h"
#include "desktop/render/gl/glc_program.h"
#include <cstdint>
#include <string>
#include <vector>



class GUIImage : public GUIControl {
 public:
  enum Mode { STRETCHED = 0, NINE_PART = 1, NINE_PART_HOLLOW = 2, THREE_PART_HORIZONTAL = 3, THREE_PART_VERTICAL = 4,
              TILED = 5 };

  // One draw call's vertices (x, y), texture coordinates and indices (empty: in order).
  struct Geometry {
    std::vector<float> vertices, texCoords;
    std::vector<uint16_t> indices;
    unsigned primitive = 0;
  };
  // The geometry of a mode for a w × h image.
  static Geometry geometry(int mode, float w, float h, float sliceFraction, float sliceSize);

  GUIImage() = default;
  explicit GUIImage(const std::string& name) { setImage(name); }
  ~GUIImage() override;

  // "{program}texture" draws the texture with a named GL program; any other name is the texture alone.
  void setImage(const std::string& name);

  Vec2f getPreferredSize() override;
  void draw() override;

  GUITextureRef texture;
  int32_t mode = STRETCHED;
  Vec2f texOffset{0, 0}, texScale{1, 1};
  float sliceFraction = 0;  // texture fraction of a corner or end (modes 1-4), tile width in pixels (5)
  float sliceSize = 0;      // corner or end size in pixels (1-4), tile height in pixels (5)
  GUITextureRef overlay;
  Vec2f overlayOffset{0, 0}, overlayScale{1, 1};
  GUIControl* overlayReference = nullptr;  // not owned; null: the image itself
  CountedRef<GLCProgram> shader;           // null: the fixed-function emulation
  Vec2f preferredScale{1, 1};
  float aspect = 0;  // width / height kept by the preferred size; 0 none

 protected:
  // Colour, blending and texture state before a draw; true when a texture is bound.
  bool beginImageDraw(bool forceBlend);
  // The texture matrix goes back when it was pushed.
  void endImageDraw();
  // Around one draw call over vertices (this control's coordinates).
  void setUpOverlay(bool ownTexture, bool vertexColours);
  void tearDownOverlay();

 private:
  enum class OverlayKind { NONE, PROGRAM, ONLY_TEXTURE, SECOND_UNIT };
  Matrix4 overlayMatrix();
  bool texMatrixPushed = false;
  OverlayKind overlayKind = OverlayKind::NONE;
  GLCProgram* overlayPrevious = nullptr;  // the program in use before the overlay's
};
