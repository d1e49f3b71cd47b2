// desktop/scene/part_look.h - applyPartLook, the scale, body textures and colour of one body part's mesh node.
#pragma once

class CMeshNode3D;
struct BodyTexturePair;

// A mesh shared with others (a model-cache copy's) is replaced by a private
// copy scaled by scale (normals renormalised, texture coordinates times t
// when t > 0); an unshared (procedural) mesh is left as it is. Then, given a
// pair with a first texture or a colour (0..1 each), the node gets a new
// material: white, lit, with shininess, the pair's textures (or else the old
// material's slot 0), and the colour with the old alpha, or the old colour.
// pair and colour may be null; with neither the material stays.
void applyPartLook(CMeshNode3D& node, const float scale[3], const BodyTexturePair* pair, int shininess,
                   const double* colour, float t);
