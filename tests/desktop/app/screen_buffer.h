// tests/desktop/app/screen_buffer.h - ScreenBuffer, a frame buffer of a screen's size that the GUI draws into while it lives (the test window is smaller).
#pragma once

#include <GL/glew.h>
#include <cstdint>
#include <vector>

// Colour and depth-stencil storage are attached to one frame buffer, which the constructor leaves
// bound; drawing, ok() and read() all rely on that binding, so nothing else may be bound in
// between. A current GL context must exist from construction to destruction.
class ScreenBuffer {
 public:
  ScreenBuffer(int width, int height) : width(width), height(height) {
    glGenFramebuffers(1, &frame);
    glGenRenderbuffers(2, buffers);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, frame);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
  }
  ~ScreenBuffer() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(2, buffers);
    glDeleteFramebuffers(1, &frame);
  }
  // A copy would delete the same GL names twice.
  ScreenBuffer(const ScreenBuffer&) = delete;
  ScreenBuffer& operator=(const ScreenBuffer&) = delete;

  bool ok() const { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }
  // RGBA rows from the top.
  std::vector<uint8_t> read() const {
    std::vector<uint8_t> rgba(size_t(width * height * 4));
    // Rows come without padding, whatever alignment was set before, and so fit the vector exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<uint8_t> flipped(rgba.size());
    const size_t row = size_t(width * 4);
    // GL returns the bottom row first: with a height of 480, output row 0 is taken from row 479.
    for (int y = 0; y < height; y++)
      std::copy_n(&rgba[size_t(height - 1 - y) * row], row, &flipped[size_t(y) * row]);
    return flipped;
  }

 private:
  int width, height;
  GLuint frame = 0, buffers[2] = {};
};
