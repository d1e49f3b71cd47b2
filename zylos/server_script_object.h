// zylos/server_script_object.h - the script object Server: one setting, "simulation running", kept for the scripts.
//
// The program neither reads nor writes the value; scripts of the console and
// of network clients share it.
#pragma once

class Param;

Param& getServerScriptObject();
