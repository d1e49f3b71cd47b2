// zylos/server_script_object.h - the script object Server: the time limit of client commands, and "simulation running".
//
// Scripts of the console and of network clients share the settings. The
// server reads cmd_time_limit while a command runs, so a line that sets it
// is bound by the new value; the program neither reads nor writes
// "simulation".
#pragma once

class Param;

Param& getServerScriptObject();

// Server.cmd_time_limit: seconds one command line of a network client may run, 0 for no limit.
double getCommandTimeLimit();
