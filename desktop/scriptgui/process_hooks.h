// desktop/scriptgui/process_hooks.h - the process-wide pointers of desktop/scriptgui, each with who sets it and when.
//
// Kept beside their code and only named here:
// - the current ScriptGUI (script_gui.h, ScriptGUI::current): set by its
//   constructor, cleared by its destructor.
// - the Obj3D services (obj3d.h, Obj3D::setServices): the 3D text font, the
//   simulator and the visual style, set by the program's start-up.
// The clips and the clipboard are reached through guiServices (desktop/gui).
#pragma once

#include "desktop/scriptgui/script_gui_fonts.h"

// The six fonts scripts ask for by number (ScriptGUIFont): the shell registers
// the slots in the FontSizeRegistry at start-up; null until then, and a null
// slot reads as the default GUI font.
extern SGFont* scriptGUIFonts[SCRIPT_GUI_FONT_COUNT];
