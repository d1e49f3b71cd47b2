// desktop/app/xclip_clipboard.h - the clipboard through the external command "xclip".
#pragma once

#include <string>

// Without "xclip" (a note says so once) setting does nothing and the clipboard reads empty.
void guiSetClipboard(const std::string& text);
std::string guiGetClipboard();
