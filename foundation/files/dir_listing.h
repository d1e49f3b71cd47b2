// foundation/files/dir_listing.h - directory contents as lists of names, read through the virtual file system.
#pragma once

#include "foundation/text/sstring.h"

class StringList;

// Names in directory that end with suffix (longer than it, not hidden), with
// the suffix cut off, kept when they match the include wildcard list and not
// the exclude list (an empty include list keeps nothing). With markerSuffix,
// only subdirectories for which directory/NAME+markerSuffix exists count.
// Sorted and each preceded by "~" ("~alpha~beta"), the enumeration form of
// property types; empty when the directory cannot be opened.
SString listDirectoryNames(const char* directory, const char* suffix, const char* markerSuffix,
                           const SString& include, const SString& exclude);

// For a pattern with a '*' in its last part (dir/pre*post), adds each
// matching, not hidden entry of dir as "dir/name" ("./name" without a
// directory), in the order the directory gives them, without duplicates.
// A pattern without '*' adds nothing.
void expandWildcardPath(StringList& list, const SString& pattern);
