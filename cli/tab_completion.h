// cli/tab_completion.h - the shell's completion candidates: file names and the names of script objects and members.
#pragma once

#include "foundation/text/sstring.h"
#include <vector>

class VMCode;

// Entries of the word's directory (the part up to its last "/", else the
// current directory) that begin with the rest of the word and are not hidden,
// written as the word writes them. Any length of word and entry; a directory
// that cannot be opened adds nothing.
void completeFileName(const SString& word, std::vector<SString>& candidates);

// "Obj" gives the object names beginning with it, "Obj.mem" gives "Obj." and
// each member id of the object Obj beginning with "mem": objects of root and of
// every code below it, depth first (an object several codes hold comes as
// often). A word starting with "." adds nothing.
void completeCodeName(const SString& word, const VMCode& root, std::vector<SString>& candidates);
