// viewer/widgets/imag_export.h - ImagExport, saves what the 3D view shows as numbered PPM or JPEG files, continuously or once.
//
// While the export runs (enabled, with a view and a step list) it keeps one
// node on the simulator's step list and one on the view's post-draw list. A
// step that is due marks a frame pending and asks the view for a redraw; the
// next draw saves the frame buffer, rows read from the top. With skip n a
// frame is taken at the first step after enabling and then every n + 1 steps,
// and the export switches itself off after maxFrames files.
//
// exportNow outside a continuous export adds the draw node by itself and
// keeps it until the frame it asked for has been saved.
//
// Scripts write only where they may write with Simulator.save: a directory
// that is absolute or has a ".." part, or a pattern with a directory in it,
// is refused when a script sets it; only the user's own command (outside a
// step) may name any place.
//
// The view, the step list and the simulator are not owned; unset them (or
// destroy the export) before they go.
#pragma once

#include "foundation/containers/callback_list.h"
#include "foundation/param/param.h"
#include "foundation/text/sstring.h"
#include <cstdint>

class CallbackNode;
class ImgExporter;
class Simulator;
class SSGView;
class VirtFILE;

class ImagExport {
 public:
  enum Format : int32_t { PPM = 0, JPEG = 1 };

  // Either may be null and be given later. The simulator tells the user's
  // commands from scripts; without one every setting counts as a script's.
  explicit ImagExport(SSGView* view = nullptr, CallbackList* stepList = nullptr, const Simulator* simulator = nullptr);
  // Takes its nodes off the lists.
  ~ImagExport();
  ImagExport(const ImagExport&) = delete;
  ImagExport& operator=(const ImagExport&) = delete;

  void setDisplay(SSGView* newView);
  void setStepList(CallbackList* list);

  // imgex_enable: a continuous export from the starting frame; without a view only a warning.
  void enable();
  // imgex_disable.
  void disable();
  // imgex_now: the next draw of the view is saved; without a view only a warning.
  void exportNow();

  // Setters of imgex_outdir and imgex_outfiles: 0 when unchanged or refused
  // (logged, the previous value kept), else PSET_CHANGED.
  int setOutputDirectory(const SString& directory);
  int setFileNamePattern(const SString& pattern);

  bool isFramePending() const { return framePending; }

  // The script object ImageExport, bound to this.
  Param& getParam() { return param; }
  static const ParamEntry* getParamTable();
  // The writer of a format; null for one without (format 2 and beyond).
  static ImgExporter* makeWriter(int32_t format);

  // --- The ImageExport fields ---
  int32_t startFrame = 0;
  int32_t currentFrame = 0;
  int32_t maxFrames = 10000;
  int32_t skip = 0;
  int32_t enabled = 0;
  int32_t format = PPM;
  int32_t compression = 15;  // JPEG quality is 100 - compression, at least 1
  SString fileNamePattern{"scene_%04d.jpg"};
  SString outputDirectory{"."};
  SString lastFileName;

  // Fired with 0 just before a file is written.
  CallbackList beforeSaveCallbacks;

 private:
  static void stepCallback(void* object, void* userData, intptr_t argument);
  static void drawCallback(void* object, void* userData, intptr_t argument);
  void onStep();
  void saveScene();
  // Reads the view's frame buffer into the open file; false when the writer refused.
  bool writeFrame(VirtFILE* file, int32_t width, int32_t height);
  // Registers or removes the nodes so that they match the state.
  void updateHooks();
  CallbackList* drawList() const;
  void addDrawNode();
  void removeDrawNode();
  void removeStepNode();
  void requestRedraw();

  Param param;
  int32_t countdown = 0;  // steps still to skip
  SSGView* view = nullptr;
  CallbackList* stepList = nullptr;
  const Simulator* simulator = nullptr;
  CallbackNode* stepNode = nullptr;  // owned by stepNodeList
  CallbackList* stepNodeList = nullptr;
  CallbackNode* drawNode = nullptr;  // owned by drawNodeList
  CallbackList* drawNodeList = nullptr;
  bool framePending = false;
};
