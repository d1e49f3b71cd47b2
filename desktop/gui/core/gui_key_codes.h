// desktop/gui/core/gui_key_codes.h - the key codes the toolkit reads: bytes for characters (UTF-8 bytes one by one), 4096 + the GLUT number for special keys.
#pragma once

constexpr int kGuiKeyBackspace = 8;
constexpr int kGuiKeyEnter = 13;
constexpr int kGuiKeyEscape = 27;
constexpr int kGuiKeyLeft = 4196;
constexpr int kGuiKeyUp = 4197;
constexpr int kGuiKeyRight = 4198;
constexpr int kGuiKeyDown = 4199;
constexpr int kGuiKeyHome = 4202;
constexpr int kGuiKeyEnd = 4203;

inline bool guiIsArrowKey(int key) { return key >= kGuiKeyLeft && key <= kGuiKeyDown; }
