// sim/simulator/standard_script_objects.h - registerStandardScriptObjects, which shows the standard classes to a code's scripts.
#pragma once

class VMCode;

// Appends the class objects of the standard script classes to the object list
// of a root code. The objects are made once per process and live to its end.
void registerStandardScriptObjects(VMCode& code);
