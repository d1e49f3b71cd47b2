// desktop/render/effects/startup_splash.h - StartupSplash, the "VN-splash" picture over a white screen while the GUI starts, faded out over the running GUI.
#pragma once

class CTexture;

class StartupSplash {
 public:
  static constexpr float HOLD_SECONDS = 2.0f, FADE_SECONDS = 1.0f;

  struct Rect {
    int x0, y0, x1, y1;
  };

  static StartupSplash& instance();
  // alpha 255 clears the screen to white first.
  void draw(int alpha);
  // The splash is gone HOLD + FADE seconds from now.
  void start();
  // now on the clock of getTimeSinceStart: draws while before fadeEnd, then lets the image go.
  void update(float now);
  // Drawn, and not yet let go by update: frames still change it.
  bool showing() const { return texture != nullptr; }

  // The image of tw x th, 80 % of the screen along its limiting side, centred in W x H.
  static Rect imageRect(int tw, int th, int W, int H);
  // d = now - fadeEnd + 1 (negative: opaque): 255 down to 0 along a smooth step.
  static int fadeAlpha(float d);

  CTexture* texture = nullptr;  // counted
  float fadeEnd = 0;
};
