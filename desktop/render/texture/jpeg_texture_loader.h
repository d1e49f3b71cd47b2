// desktop/render/texture/jpeg_texture_loader.h - the JPEG reader of textures, on libjpeg through the virtual file layer.
#pragma once

struct TextureImage;

// Grey (1 byte per pixel) or RGB (3). A decoding error, a truncated file, a
// size the image does not admit (checked from the header, logged) or a
// failed allocation leave the image without pixels.
void loadJPEGTexture(const char* path, TextureImage& image);
