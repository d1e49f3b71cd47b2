// desktop/render/texture/cut_texture_loader.h - the "cut" sub-image loader: one cell of a grid laid over another texture.
//
// "cut(CRXY)parent": C columns and R rows by letter (a = 1, b = 2, ...), the
// cell at column X and row Y (a = 0, b = 1, ..., z and above = 25); the rest
// is the parent texture's name. The parent is loaded at once when it is not
// cached; a parent that is cached but still pending gives no image. A count
// below 1 (letters up to the grave accent) makes the name no sub-image.
#pragma once

struct TextureImage;

void loadCutTexture(const char* name, TextureImage& image);
