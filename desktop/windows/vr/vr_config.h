// desktop/windows/vr/vr_config.h - the "vr.config" file that keeps the lens settings.
//
// The file holds "v1:" and the settings text.
#pragma once

#include "desktop/windows/vr/vr_lens_settings.h"
#include <string>

// The whole file from the application's file system, or else from the
// current directory (which wins when both exist). False when neither opens.
bool loadVRConfig(std::string& buffer);
// "v1:" + text, written through the application's file system.
bool saveVRConfig(const std::string& text);
// Defaults when no file was read; a file not beginning with "v1:" changes nothing.
void applyVRConfig(VRLensSettings& s);
