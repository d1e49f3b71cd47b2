// desktop/sound/oal_log_internal.h - how the OpenAL engine reports a failure: an error line under "OAL", then that it goes on.
#pragma once

// Logs code when it is an OpenAL error; tag names the step (null: none).
void logOALError(const char* tag, int code);
// Clears nothing: reads and logs the pending OpenAL error, if any.
void checkOALError(const char* tag);
// A failure of the device set-up or the WAV loading; tag names the step or the file.
void logALUTError(const char* tag);
