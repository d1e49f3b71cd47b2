// desktop/scene/process_hooks.h - the process-wide state of desktop/scene, each with who sets it and when.
//
// Kept beside their classes and only named here:
// - the current render pass and its saved stack (render_pass.h): a 3D view, while it draws;
// - the depth-range stack (depth_range.h): a view resets it at the start of its frame;
// - the clone correspondence table (INode3D::registerClone, inode3d.h): filled by
//   cloning, cleared by the model cache before each copy;
// - RenderPass::detailFactor: set by no one (1).
#pragma once
