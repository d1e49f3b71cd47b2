// canvas/signal_drawing.h - SignalDrawing, a 3D canvas drawing that labels signal sources with a script formula.
//
// Label formulas see the source being labelled as the object "Signal": the
// members of the script class Signal, all read-only and without remove, so
// a formula can read a signal but neither change nor delete it.
#pragma once

#include "canvas/canvas_3d_drawing.h"
#include "foundation/param/param.h"
#include "foundation/text/sstring.h"

class SigSource;
class VMachine;
class VMCode;

class SignalDrawing : public Canvas3DDrawing {
 public:
  // vm and labelCode are not owned; either may be null (labels are then the values).
  SignalDrawing(VMachine* vm, VMCode* labelCode);

  // The formula's result as text when the formula is set, compiles and runs;
  // else the source's value as text, or its power when the value is null.
  // False when the formula deleted the source (it is gone, text unset).
  bool labelOf(SigSource& source, SString& text);

  // The read-only table "Signal" of the label formulas.
  static const ParamEntry* readOnlySignalTable();

 protected:
  VMachine* vm;
  Param signalAccess;  // targets the source being labelled, only while its formula runs
  VMCode* labelCode;
};
