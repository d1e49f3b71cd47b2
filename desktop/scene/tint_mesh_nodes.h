// desktop/scene/tint_mesh_nodes.h - tintMeshNodes, giving a model the hue of a colour while it keeps its brightness.
#pragma once

class INode3D;

// The node and its descendants, depth first: every mesh node's material (a
// private copy first when it is shared) takes red, green and blue from colour
// (0xRRGGBB) scaled by the largest of its own three; alpha stays.
void tintMeshNodes(INode3D& node, int colour);
