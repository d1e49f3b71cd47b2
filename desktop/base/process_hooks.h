// desktop/base/process_hooks.h - the process-wide pointers and hooks of desktop/base, each with who sets it and when.
//
// Declared here: the hook this library puts into the core. Kept beside their
// code and only named here:
// - the application clock's fixed time, offset and fixed step (app_clock.h):
//   a replay sets each event's time, a fixed frame rate sets the step at
//   start-up, and the shell's display advances it once per frame;
// - builtInFiles (frozen_entry.h), generated at build time, and its file
//   system builtInFileSystem (frozen_file_system.h), made on first use;
// - the two task queues and their worker (task_queues.h), made on first use;
//   the application starts the worker;
// - the one job request (job_request.h), main thread only.
#pragma once

// Makes appTime (app_clock.h) the core's time source (getWallTime,
// getTimeSinceStart); the desktop program calls it once at start-up.
void installAppClock();
