// desktop/windows/vr/panel_tiles.h - the parts of a panel's picture that hold anything, as tiles to draw.
//
// Most of a VR panel is see-through. Blended with source alpha, a texel of
// alpha 0 changes nothing, so the panel's quad needs drawing only over the
// tiles that hold a texel of alpha above 0. A tile also counts when such a
// texel lies one texel beyond its edge, wrapping round the picture's edges,
// because linear filtering of a repeating texture reads that far.
#pragma once

#include "desktop/base/float_vectors.h"
#include <cstdint>
#include <vector>

// rgba: w × h texels, 4 bytes each, rows as stored. Each result is a run of
// neighbouring tiles along a row of tiles, in texels of the same rows and
// columns (the last tiles of a row or column may be smaller). No tile
// appears twice.
std::vector<Rectf> panelTiles(const uint8_t* rgba, int w, int h, int tile);

// Appends two triangles per tile: texture coordinates of its texels in a
// texW × texH picture, positions where the whole picture spans `placed`.
void appendTileTriangles(const std::vector<Rectf>& tiles, float texW, float texH, const Rectf& placed,
                         std::vector<float>& positions, std::vector<float>& texCoords);
