// shell/show_file.h - readShowFile, the reader of ".show" files.
//
// A show file is in the text object format: one object "show" (the fields of
// the show table: name, info, expdef, code, ...) and any number of "property"
// objects, each declaring one property of the show.
#pragma once

class MutableParam;
class ParamInterface;

// Fills show from the "show" object and adds each "property" to properties.
// True when the file was read to its end; false (logged by the loader) when it
// cannot be opened or a line breaks the format. What was read before an error
// stays in show and properties.
bool readShowFile(const char* path, ParamInterface& show, MutableParam& properties);
