// desktop/gui/core/gui_clip_stack.h - the scissor clip stack of GUI drawing, rectangles in screen coordinates.
//
// The top is the current scissor rectangle; the scissor test is on exactly
// while the stack is not empty (and not suspended). GL thread only.
#pragma once

#include "desktop/base/float_vectors.h"
#include <vector>

// rect cut to the current top (rect itself on an empty stack); the size may come out negative.
Rectf clipIntersect(const Rectf& rect);
void clipPush(const Rectf& rect);
// Nothing on an empty stack.
void clipPop();
// Turn the scissor off and on again around drawing that must not be cut (nothing on an empty stack).
void clipSuspend();
void clipResume();
// Sets the scissor as the stack says again, after drawing that set a scissor of its own.
void clipRestore();
// Empties the stack and turns the scissor off.
void clipReset();
int clipDepth();
// Around drawing another GUI in the middle of this one (a panel drawn into a
// texture): take empties the stack (scissor off) and hands over what it held;
// give puts that back and sets the scissor as it says, for the current surface.
std::vector<Rectf> clipTake();
void clipGive(std::vector<Rectf> saved);
