// desktop/app/screen_capture.h - a picture of the whole screen for sharing and scripts.
#pragma once

struct TextureImage;

// Draws one frame (guiRender), then reads the GUI's current screen size from
// the frame buffer as RGBA bytes from (0, 0), bottom row first. Owned by the
// caller; null when the screen has no size yet.
TextureImage* guiCaptureScreen();
