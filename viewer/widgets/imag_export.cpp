// viewer/widgets/imag_export.cpp - ImagExport, saves what the 3D view shows as numbered PPM or JPEG files, continuously or once.
#include "viewer/widgets/imag_export.h"

#include "canvas/scanvas_impl.h"
#include "cli/export_path_rules.h"
#include "foundation/containers/statrick_callback_node.h"
#include "foundation/files/path_utils.h"
#include "foundation/files/virt_file.h"
#include "foundation/files/virt_file_system.h"
#include "foundation/log/log.h"
#include "foundation/param/member_offset.h"
#include "foundation/param/param_entry.h"
#include "foundation/platform/fp_trap_guard.h"
#include "foundation/text/frame_name_pattern.h"
#include "foundation/value/ext_value.h"
#include "sim/simulator/simulator.h"
#include "viewer/scene/ssg_view.h"
#include "viewer/widgets/jpeg_exporter.h"
#include "viewer/widgets/ppm_exporter.h"
#include <GL/gl.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A frame is saved in two stages, because its pixels can be read only once the view has drawn.
// onStep or exportNow sets framePending and asks for a redraw; the view's post-draw list then
// calls saveScene, which names the file and has writeFrame copy the pixels through a format
// writer. stepNode is set only while a continuous export is hooked up, so it also tells a running
// export from a single frame. updateHooks brings both list nodes into line with enabled, view and
// stepList, and must run after any of them changes.
ImagExport* self(void* object) { return static_cast<ImagExport*>(object); }

void p_enable(void* object, ExtValue*, ExtValue*) { self(object)->enable(); }
void p_disable(void* object, ExtValue*, ExtValue*) { self(object)->disable(); }
void p_now(void* object, ExtValue*, ExtValue*) { self(object)->exportNow(); }
int set_imgex_outdir(void* object, const ExtValue* value) { return self(object)->setOutputDirectory(value->getString()); }
int set_imgex_outfiles(void* object, const ExtValue* value) {
  return self(object)->setFileNamePattern(value->getString());
}

// For status fields that the export itself updates: shown to the user, but neither edited nor
// saved.
constexpr int32_t notEditable = PARAM_NOTSAVED | PARAM_USERREADONLY;

// The 13 in the group entry is the number of fields between it and the closing null entry, so it
// has to change with them. Directory and pattern have setters because they must pass a permission
// check before they are stored.
constexpr ParamEntry imageExportTable[] = {
    {"Export world: OpenGL image", 1, 13, "ImageExport", nullptr, 0, nullptr, nullptr, nullptr},
    {"imgex_outdir", 0, 0, "Output directory", "s 0 0 .", MEMBER_OFFSET(ImagExport, outputDirectory), nullptr,
     set_imgex_outdir, "Directory name WITHOUT trailing '\\' sign"},
    {"imgex_outfiles", 0, 0, "Output files pattern", "s 0 0 scene_%04d.jpg", MEMBER_OFFSET(ImagExport, fileNamePattern),
     nullptr, set_imgex_outfiles, "Frame number replaces %d (eg. 'image%03d.jpg')"},
    {"imgex_format", 0, 0, "Image format", "d 0 2~PPM~JPEG", MEMBER_OFFSET(ImagExport, format), nullptr, nullptr,
     nullptr},
    {"imgex_compress", 0, 0, "Compression level", "d 0 100 15", MEMBER_OFFSET(ImagExport, compression), nullptr,
     nullptr, nullptr},
    {"imgex_skip", 0, 0, "Skip frames", "d", MEMBER_OFFSET(ImagExport, skip), nullptr, nullptr,
     "A scene file is generated each (n+1) simulation steps\n(a small value means more frames and smooth animation)"},
    {"imgex_startf", 0, 0, "Starting frame#", "d 0 1000000 0", MEMBER_OFFSET(ImagExport, startFrame), nullptr, nullptr,
     "Starting number"},
    {"imgex_maxframes", 0, 0, "Maximum frames", "d 0 1000000 10000", MEMBER_OFFSET(ImagExport, maxFrames), nullptr,
     nullptr, "How many frames are to be generated?"},
    {"imgex_enable", 0, PARAM_CARRIED8, "Enable export", "p", 0, p_enable, nullptr, nullptr},
    {"imgex_disable", 0, PARAM_CARRIED8, "Disable export", "p", 0, p_disable, nullptr, nullptr},
    {"imgex_now", 0, PARAM_CARRIED8, "Export current scene", "p", 0, p_now, nullptr, nullptr},
    {"imgex_currframe", 0, notEditable, "Next frame#", "d", MEMBER_OFFSET(ImagExport, currentFrame), nullptr, nullptr,
     nullptr},
    {"imgex_enabled", 0, notEditable, "Export enabled", "d 0 1", MEMBER_OFFSET(ImagExport, enabled), nullptr, nullptr,
     nullptr},
    {"imgex_lastfile", 0, notEditable, "Last filename", "s", MEMBER_OFFSET(ImagExport, lastFileName), nullptr, nullptr,
     nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(imageExportTable));

}  // namespace

const ParamEntry* ImagExport::getParamTable() { return imageExportTable; }

ImagExport::ImagExport(SSGView* view, CallbackList* stepList, const Simulator* simulator)
    : param(imageExportTable, this), view(view), stepList(stepList), simulator(simulator) {
  param.setDefaults();
}

// Both nodes carry a raw pointer to this object, so they must be off their lists before it goes.
// The lists have to be alive at that point.
ImagExport::~ImagExport() {
  removeStepNode();
  removeDrawNode();
}

// The caller owns the writer. An unknown format gives null, which writeFrame reports as a failure.
ImgExporter* ImagExport::makeWriter(int32_t format) {
  switch (format) {
    case PPM: return new PPMExporter;
    case JPEG: return new JPEGExporter;
    default: return nullptr;
  }
}

// Returns 0 both for a refused directory and for an unchanged one; only a stored change gives
// PSET_CHANGED.
int ImagExport::setOutputDirectory(const SString& directory) {
  if (!exportDirectoryAllowed(simulator, directory, "ImagExport")) return 0;
  if (directory == outputDirectory) return 0;
  outputDirectory = directory;
  return PSET_CHANGED;
}

int ImagExport::setFileNamePattern(const SString& pattern) {
  if (!exportPatternAllowed(simulator, pattern, "ImagExport")) return 0;
  if (pattern == fileNamePattern) return 0;
  fileNamePattern = pattern;
  return PSET_CHANGED;
}

// The former view must still exist during this call, since updateHooks takes the draw node off
// that view's list.
void ImagExport::setDisplay(SSGView* newView) {
  view = newView;
  updateHooks();
}

void ImagExport::setStepList(CallbackList* list) {
  stepList = list;
  updateHooks();
}

CallbackList* ImagExport::drawList() const { return view ? &view->postDrawListeners : nullptr; }

void ImagExport::addDrawNode() {
  if (drawNode) return;
  // The list is remembered because view may point elsewhere by the time the node is removed.
  // drawList() is null without a view, so callers check view first.
  drawNodeList = drawList();
  drawNode = drawNodeList->add(new StatrickCallbackNode(this, drawCallback, nullptr));
}

void ImagExport::removeDrawNode() {
  if (!drawNode) return;
  drawNodeList->remove(drawNode);
  drawNode = nullptr;
  drawNodeList = nullptr;
}

void ImagExport::removeStepNode() {
  if (!stepNode) return;
  stepNodeList->remove(stepNode);
  stepNode = nullptr;
  stepNodeList = nullptr;
}

void ImagExport::updateHooks() {
  // A node left on the list of a former view or step list goes first.
  if (drawNode && drawNodeList != drawList()) removeDrawNode();
  // Compares with the list the node was really added to, not with what stepList held earlier.
  if (stepNode && stepNodeList != stepList) removeStepNode();
  if (enabled && view && stepList) {
    if (!stepNode) {
      stepNodeList = stepList;
      stepNode = stepNodeList->add(new StatrickCallbackNode(this, stepCallback, nullptr));
    }
    addDrawNode();
  } else if (stepNode) {
    removeStepNode();
    // This may also drop the node a pending single frame needs; the last line of the function adds
    // it again.
    removeDrawNode();
  }
  // A single frame asked for still waits for its draw.
  if (!stepNode && framePending && view) addDrawNode();
}

void ImagExport::enable() {
  if (!view) {
    logPrintf("ImagExport", "save", LOG_WARN, "You need the OpenGL window to export world's images");
    return;
  }
  currentFrame = startFrame;
  // Zero makes the very first step ask for a frame instead of waiting out the skip count.
  countdown = 0;
  enabled = 1;
  updateHooks();
}

void ImagExport::disable() {
  // A frame a running export asked for is not written any more.
  if (stepNode) framePending = false;
  // Cleared before updateHooks, which reads it to decide that the nodes must go.
  enabled = 0;
  updateHooks();
}

void ImagExport::requestRedraw() {
  if (view && view->impl) view->impl->refresh();
}

void ImagExport::stepCallback(void* object, void*, intptr_t) { self(object)->onStep(); }
void ImagExport::drawCallback(void* object, void*, intptr_t) { self(object)->saveScene(); }

void ImagExport::onStep() {
  // With skip = 2 a frame is asked for on steps 1, 4, 7 and so on: the request sets countdown to
  // 2, and the next two steps only count it down.
  if (countdown-- > 0) return;
  framePending = true;
  requestRedraw();
  countdown = skip;
  // The frame just asked for is not written: exactly maxFrames files.
  if (currentFrame - startFrame >= maxFrames) disable();
}

void ImagExport::exportNow() {
  if (!view) {
    logPrintf("ImagExport", "save", LOG_WARN, "You need the OpenGL window to export world's images");
    return;
  }
  framePending = true;
  // A running export already has its draw node, so one is added only for a single frame.
  if (!stepNode) addDrawNode();
  requestRedraw();
}

void ImagExport::saveScene() {
  // The view also draws for reasons of its own; such draws write no file.
  if (!framePending) return;
  framePending = false;
  // A single frame's node has done its work.
  if (!stepNode) removeDrawNode();
  if (!view) return;
  if (outputDirectory.len() == 0) outputDirectory = ".";
  std::string name;
  // The pattern "scene_%04d.jpg" with currentFrame 7 gives "scene_0007.jpg".
  formatFrameName(fileNamePattern.c_str(), currentFrame, OtherPercent::KEEP, name);
  const std::string path = joinPath(outputDirectory.c_str(), name);
  lastFileName = SString(path.c_str(), int(path.size()));
  // Advanced before the directory check and the write, so a failed attempt uses up its number too.
  currentFrame++;
  // Taken from the joined path and not from outputDirectory, so a directory part within the name
  // is checked as well.
  std::string directory = getDirectory(path);
  // "/name" lies in the root.
  if (directory.empty() && isAbsolutePath(path.c_str())) directory.assign(1, '/');
  if (!Vdirexists(directory.c_str(), true)) {
    logPrintf("ImagExport", "saveScene", LOG_WARN, "Can't write to output directory '%s'. Disabling export...",
              directory.c_str());
    disable();
    return;
  }
  beforeSaveCallbacks.action(0);
  bool written = false;
  if (VirtFILE* file = Vfopen(path.c_str(), "wb")) {
    written = writeFrame(file, view->width, view->height);
    // fclose stands first in the condition so that the file is closed even after a failed write. A
    // close that fails counts as a failed write, as buffered data may be lost there.
    written = fclose(file) == 0 && written;
  }
  if (!written) {
    logPrintf("ImagExport", "saveScene", LOG_WARN, "Problem writing image file '%s'. Disabling export...",
              path.c_str());
    disable();
  }
}

bool ImagExport::writeFrame(VirtFILE* file, int32_t width, int32_t height) {
  std::unique_ptr<ImgExporter> writer(makeWriter(format));
  if (!writer || !writer->begin(file, width, height, compression)) return false;
  std::vector<uint8_t> row(3 * size_t(width));
  {
    // Mesa's software rasterizer may divide by zero while it finishes a frame.
    FPTrapGuard guard;
    glFinish();
    // OpenGL pads rows to multiples of 4 bytes by default. With 1 they match the row buffer: 101
    // pixels take 303 bytes, not 304.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
  }
  // OpenGL counts rows from the bottom, so reading from height - 1 down hands the writer the top
  // row first.
  for (int32_t y = height - 1; y >= 0; y--) {
    {
      // The guard covers just the OpenGL call; the writer runs outside it.
      FPTrapGuard guard;
      glReadPixels(0, y, width, 1, GL_RGB, GL_UNSIGNED_BYTE, row.data());
    }
    if (!writer->writeRow(row.data())) return false;
  }
  return writer->end();
}
