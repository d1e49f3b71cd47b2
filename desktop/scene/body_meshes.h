// desktop/scene/body_meshes.h - the meshes built on the spot for cuboid and cylinder body parts and for sticks.
//
// Each builder raises every size below 0.001 (and NaN) to 0.001 and returns a new mesh
// (one reference, the caller's) with positions, normals and texture
// coordinates, marked for upload. Texture coordinates run one repeat per
// unit of length, so neighbouring parts of one body show the same grain.
#pragma once

class CMesh;

// A box of half-extents x, y, z: one triangle strip over 24 vertices, four per
// face (+z, +x, −z, −x, −y, +y); consecutive faces share an edge, so the
// joining triangles lie on the surface.
CMesh* makeBoxMesh(float x, float y, float z);
// An elliptic cylinder along x from −x to x, radii y and z: 20 segments of
// separate triangles, 240 vertices (the +x cap, the side, the −x cap).
CMesh* makeCylinderMesh(float x, float y, float z);
// An open tube of radius r along x from 0 to 1: 12 segments, 26 vertices,
// one indexed strip (the last ring repeats the first with u = 1).
CMesh* makeStickMesh(float radius);
// The texture coordinates of one box face of size a × b: (0, 0), (2a, 0), (0, 2b), (2a, 2b).
void appendQuadTexCoords(CMesh& mesh, float a, float b);
