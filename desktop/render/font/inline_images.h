// desktop/render/font/inline_images.h - the text escape handler that places images from the texture cache in a line of text.
//
// Escapes are 27, a kind letter, a texture name and ";": "t" draws the
// image in the text colour, "T" untinted, "a" untinted at twice the size,
// wobbling. Images are as tall as the font's ascent plus descent.
#pragma once

#include "desktop/render/font/sg_font.h"

// The escape handler; installed with installInlineImages.
int inlineImageHandler(SGFont* font, const char* command, int length, GLuint* texture, float* quad, float* texCoords,
                       int* untinted);
// Makes it the font escape handler and hooks pruning and release to the texture cache's listeners.
void installInlineImages();
// Releases the images not drawn for 200 frames.
void pruneInlineImages();
// Releases every image (GL shutdown).
void releaseInlineImages();
