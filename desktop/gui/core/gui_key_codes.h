// desktop/gui/core/gui_key_codes.h - the key codes the toolkit reads: bytes for characters, 4096 + the GLUT number for special keys.
#pragma once

constexpr int kGuiKeyBackspace = 8;
constexpr int kGuiKeyEnter = 13;
constexpr int kGuiKeyEscape = 27;
constexpr int kGuiKeyLeft = 4196;
constexpr int kGuiKeyUp = 4197;
constexpr int kGuiKeyRight = 4198;
constexpr int kGuiKeyDown = 4199;

inline bool guiIsArrowKey(int key) { return key >= kGuiKeyLeft && key <= kGuiKeyDown; }
