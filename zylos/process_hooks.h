// zylos/process_hooks.h - the zylos program's process-wide pointers: who sets each and when.
//
// zylos start-up (runZylos) sets them on the main thread before the first
// command line runs and puts back null before the objects they name go.
#pragma once

class ZylosClient;

// The client without a connection that runs the program's own command lines
// in server mode (zylos/server_shell.h); null detaches.
void setLocalClient(ZylosClient* client);
