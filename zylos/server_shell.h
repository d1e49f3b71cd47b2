// zylos/server_shell.h - runServerText, the program's own command lines in server mode, run by the local client.
#pragma once

// Queues the text on the local client (setLocalClient, zylos/process_hooks.h;
// split: cut into lines, the last one closed even when empty; otherwise as one
// line), runs it and prints the complete output lines on standard output.
void runServerText(const char* text, int length, bool split);
