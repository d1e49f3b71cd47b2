// desktop/base/string_helpers.h - text helpers of the desktop build on std::string: split, replace, escape, URL coding, file names.
#pragma once

#include <string>
#include <vector>

// Pieces of s between delimiters. Consecutive delimiters give empty pieces,
// a delimiter at the very end gives no empty last piece and an empty s gives
// none. With maxParts >= 2 the piece maxParts - 1 is followed by the whole
// rest (delimiters included, possibly empty); maxParts 1 gives s whole;
// maxParts <= 0 means no limit. splitStringInto appends to out and returns it.
std::vector<std::string>& splitStringInto(const std::string& s, char delimiter, std::vector<std::string>& out,
                                          int maxParts = 0);
std::vector<std::string> splitString(const std::string& s, char delimiter, int maxParts = 0);

// Replaces every occurrence of from, left to right; the inserted text is
// never searched again. An empty from changes nothing.
void replaceAll(std::string& s, const std::string& from, const std::string& to);

// For the GUI's document markup: & < > become entities, a line feed "<br>"
// and every hyphen an en dash.
std::string htmlEscape(const std::string& text);

// ':', ';', '*', ' ', '/' and '\' become '_'.
std::string makeSafeFileName(const std::string& name);

// "" becomes "/"; otherwise a missing final '/' is appended.
std::string& ensureTrailingSlash(std::string& dir);

// inDocuments: the name inside the program's folder of the user's
// documents (asked once per process); otherwise the name unchanged.
std::string documentsPath(const std::string& name, bool inDocuments);

// ASCII letters and digits stay, every other byte becomes %XX (upper case).
std::string urlEncode(const std::string& bytes);
// %XX (either case) becomes its byte; anything else, a '+' or an incomplete
// or non-hexadecimal escape included, is copied unchanged.
std::string urlDecode(const std::string& text);
