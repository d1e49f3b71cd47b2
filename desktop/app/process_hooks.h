// desktop/app/process_hooks.h - the process-wide pointers and hooks of desktop/app, each with who sets it and when.
//
// Declared here: the frame hook. Kept beside its code and only named here:
// glutInputState() (glut_input.h), whose quit hook the host program sets
// before the main loop and whose idle pause appReadOptions sets from "-p".
#pragma once

// Runs after each render, before the frame is shown (the back buffer still
// holds it); the host program sets it at start-up (null: none).
void appSetFrameHook(void (*hook)());
