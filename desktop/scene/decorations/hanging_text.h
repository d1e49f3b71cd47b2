// desktop/scene/decorations/hanging_text.h - addHangingText, a text hung letter by letter on a rope.
#pragma once

#include "desktop/base/matrix4.h"

class CMaterial;
class INode3D;
class Linka;
class SGFont;

// One two-sided Tekst3D per display character (transform applied, no
// normals, centred horizontally, hanging below its point), each under a new
// Zwisajacy appended to parent, spread evenly on the rope from tFrom to tTo
// (a single character hangs in the middle). font and rope must outlive them.
void addHangingText(INode3D* parent, SGFont* font, const char* text, Linka* rope, const Matrix4& transform,
                    CMaterial* material, float tFrom, float tTo);
