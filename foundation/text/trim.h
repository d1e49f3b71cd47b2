// foundation/text/trim.h - removing whitespace (isspace in the "C" locale) from the ends of standard strings.
#pragma once

#include <string>

void trimStartInPlace(std::string& text);
void trimEndInPlace(std::string& text);
void trimInPlace(std::string& text);

std::string trimStart(std::string text);
std::string trimEnd(std::string text);
std::string trim(std::string text);
