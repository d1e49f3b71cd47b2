// desktop/windows/windows_start_up.h - Vivarion's start-up: console, logger, window, GL checks and the main loop.
#pragma once

// The whole program once the application's hooks are installed: DPI
// awareness, the console's code page and title, the logger and start line,
// the directory choice, the screen's resolution, the options, a window of
// half the screen centred on it, GLEW and its two extension checks, then the
// main loop and the GUI's shutdown. The exit status: 0, or 1 (after a
// message on standard error) when GL cannot be used.
int runVivarion(int argc, char** argv);
// The screen's resolution in dots per inch: the mean of its two device
// resolutions; 100 without a device context.
int screenDotsPerInch();
