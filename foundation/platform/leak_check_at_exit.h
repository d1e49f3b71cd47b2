// foundation/platform/leak_check_at_exit.h - checkLeaksAheadOfExitHandlers, the sanitized build's leak check moved before a library's exit handler.
//
// LeakSanitizer looks for leaks after every exit handler has run. GLUT's handler
// closes the display, and the GL driver is unloaded with it: what the driver
// never frees is then reported from code of no module, which no suppression can
// name, and it hides the leaks of the program. Called right after glutInit, the
// leak check at exit runs before every handler registered so far (handlers run
// last registered first), while the driver is still there to be named.
// Several calls register it once; in a build without the sanitizer it does nothing.
#pragma once

void checkLeaksAheadOfExitHandlers();
