// desktop/scene/process_hooks.h - the process-wide state of desktop/scene, each with who sets it and when.
//
// Kept beside their classes and only named here:
// - the current render pass and its saved stack (render_pass.h): a 3D view, while it draws;
// - the depth-range stack (depth_range.h): a view resets it at the start of its frame;
// - the clone correspondence table (INode3D::registerClone, inode3d.h): filled by
//   cloning, cleared by the model cache before each copy;
// - MaterialApplicator::current (material_applicator.h): the default applicator from
//   start-up; the 3D view swaps in a flat one for its shadow pass and restores it;
// - CMaterial::lastApplied (c_material.h): every material applied, for the shader
//   programs that read its parameters;
// - the 3D views' flat silhouette applicator (view3df.cpp): made by the first view that
//   draws a shadow, kept to the end; the pair View3DF::Proj::getViewportSize answers
//   and VUserInput's pinch step, measured at the first pinch;
// - RenderPass::detailFactor: set by no one (1).
#pragma once
