// desktop/render/texture/png_texture_loader.h - the PNG reader of textures, on libpng through the virtual file layer.
#pragma once

struct TextureImage;

// 8-bit grey, grey + alpha, RGB or RGBA whatever the file's depth and
// palette; tRNS becomes alpha. A bad signature, a library error (a short
// read included), a size the image does not admit (checked from the header,
// logged) or a failed allocation leave the image without pixels.
void loadPNGTexture(const char* path, TextureImage& image);
