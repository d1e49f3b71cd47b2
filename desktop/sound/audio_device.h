// desktop/sound/audio_device.h - opening and closing the default audio device, and the toolkit's error query.
//
// One device and context per process, current while open. Our own stand-in
// for the usual OpenAL utility calls, under their names.
#pragma once

// Opens the default device and makes a new context on it current. The
// arguments are unused. On failure logs why and returns false, nothing left open.
// Already open: true, the open device is kept.
bool alutInit(int* argc, char** argv);
// Destroys the context and closes the device when open. Always true.
bool alutDone();
// Always 0: failures are logged where they happen.
int alutGetError();
const char* alutGetErrorString(int code);
