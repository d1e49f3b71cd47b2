// desktop/render/process_hooks.h - the process-wide pointers and hooks of desktop/render, each with who sets it and when.
//
// Declared here: the fonts and settings that others set for this library.
// Kept beside their classes and only named here:
// - SGFont::escapeHandler (font/sg_font.h): installInlineImages, once at start-up;
// - CTexture::guiFrameCounter (texture/c_texture.h): the GUI's render, once per
//   frame; CTexture::anisotropyFraction: CTexture::setAnisotropy, from the options;
// - RenderTex::currentFramebuffer (texture/render_tex.h) and the current
//   RenderSurface (gl/render_surface.h): the target or pass being drawn, while it draws;
// - the GL object accounting (gl/debug_acc_gl.h), kept by its wrappers of GL calls;
// - made on first use and set by no one: GLCTarget, the named programs, the shader
//   loaders and program factories (registrations last until exit), the texture
//   cache, the start-up splash and the effect programs.
#pragma once

#include <string>

class SGFont;

// The default GUI font: the GUI's start-up registers the slot, FontSizeRegistry fills it whenever it makes the fonts.
extern SGFont* defaultGuiFont;
// The canvas windows' text in white and in other colours, set by the application; null: no canvas text.
extern SGFont* canvasFont;
extern SGFont* canvasColourFont;
// The font families of the -font= option, set by the shell at start-up; empty: the default family list.
extern std::string guiFontFamilies;
// Seconds the wobbling inline images follow; nothing sets it yet, so they stand still.
extern float inlineImageTime;
