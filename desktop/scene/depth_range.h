// desktop/scene/depth_range.h - the depth-range stack of 3D drawing: its top entry is what glDepthRange holds.
//
// A view installs the base entry at the start of its frame; drawing that
// needs another range pushes one and pops it again. GUI thread only.
#pragma once

// The stack becomes exactly this one entry.
void resetDepthRange(float nearZ, float farZ);
void pushDepthRange(float nearZ, float farZ);
// Never removes the base entry: popping past it logs an error and keeps it.
void popDepthRange(int count = 1);
// The number of entries.
int depthRangeDepth();
