// desktop/app/script_lab.h - the script lab of the test host: a ZyloScript file run with the script classes built so far and a stand-in GLDisplay.
//
// Test-only. The script's windows are drawn over the demo screen through a
// canvas control filling the GUI root. Text is measured with a fixed font
// whose characters are 10 × 10 pixels and leave no ink, so the pictures do
// not depend on the machine's fonts. Besides GLDisplay (createWindow,
// deleteWindow), Window, the charts DynaChart and DynaChart2D and the
// network diagram NeuroDiagram the lab knows LabDrawing, a plain drawing
// that fills its area with one colour, as the client of its windows. The
// script GUI's object GUI puts its elements over the windows. The script
// runs under a simulator of its own (Populations, Simulator.step).
#pragma once

// Takes "-script FILE"; false, with the reason logged, when the file cannot be read.
bool scriptLabReadOptions(int argc, char** argv);
// With a script given: once the application has built its screen, the lab
// adds its canvas and runs the script.
void installScriptLab();
// Whether the script logged an error as it ran (the host's exit status is then 1).
bool scriptLabFailed();
// Frees the windows, the script and the font; before guiShutdown.
void scriptLabShutdown();
