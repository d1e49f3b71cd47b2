// desktop/app/script_lab.cpp - the lab's display object, its drawing class, its fixed font and the run of the script.
#include "desktop/app/script_lab.h"

#include "canvas/canvas_window_container.h"
#include "canvas/dcanvas_window.h"
#include "canvas/dyna_chart.h"
#include "canvas/dyna_chart_2d.h"
#include "canvas/neuro_diagram.h"
#include "canvas/window_object.h"
#include "desktop/gui/controls/gui_zylos_canvas.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/render/font/raster_glyph_canvas.h"
#include "desktop/render/font/sg_font.h"
#include "desktop/render/process_hooks.h"
#include "desktop/scriptgui/script_gui.h"
#include "desktop/scriptgui/script_gui_context.h"
#include "desktop/scriptgui/script_transform.h"
#include "desktop/scriptgui/script_rectangle.h"
#include "foundation/log/log.h"
#include "foundation/log/logger_to_memory.h"
#include "foundation/param/param.h"
#include "foundation/value/ext_value.h"
#include "script/vm_code.h"
#include "script/vmachine.h"
#include "script/zyloscript_compiler.h"
#include "shell/show_manager.h"
#include "sim/simulator/simulator.h"
#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Equals ascent plus descent of the font below, 8 + 2; the three change together.
constexpr int kGlyphSide = 10;

// Metrics without ink: only the sizes matter to the lab.
class BlankGlyphFont : public SGFDrawingFont {
 public:
  BlankGlyphFont() {
    ascent = 8;
    descent = 2;
    height = kGlyphSide;
  }
  // Both arguments are ignored: each character has the same metrics, so text measures alike
  // whatever its letters.
  SGFGlyphMetrics glyphMetrics(int32_t, const char*) override { return {kGlyphSide, 0, kGlyphSide}; }
  SGFDrawingCanvas* newCanvas(int w, int h) override { return new RasterGlyphCanvas(w, h); }
};

// Fills its area with one colour (packed 0xBBGGRR).
class LabDrawing : public DestrBase, public CanvasDrawing, public MouseInput {
 public:
  // The colour is set in any case; without a drawing implementation the fill is skipped.
  void draw() override {
    setColorPacked(color);
    if (CanvasDrawing_Impl* c = drawingImpl()) c->fillAll();
  }
  int32_t color = 0x808080;
};

// Declared ahead because p_labDrawingNew needs this Param, while the Param's table names
// p_labDrawingNew.
Param& labDrawingParam();

void p_labDrawingNew(ExtValue*, ExtValue* result) {
  result->setObject(ExtObject::refCounted(new LabDrawing, &labDrawingParam()));
}
// The void pointer is read as a DestrBase and then cast down: LabDrawing has several bases, and a
// direct cast would skip any address adjustment between the two.
void get_color(void* o, ExtValue* r) { r->setInt(static_cast<LabDrawing*>(static_cast<DestrBase*>(o))->color); }
// Reports a change even when the new colour equals the old one.
int set_color(void* o, const ExtValue* v) {
  static_cast<LabDrawing*>(static_cast<DestrBase*>(o))->color = v->getInt();
  return PSET_CHANGED;
}

constexpr ParamEntry labDrawingTable[] = {
    {"LabDrawing", 1, 2, "LabDrawing", "A drawing of the script lab that fills its area with one colour.", 0, nullptr,
     nullptr, nullptr},
    {"new", 0, 0, "create", "p oLabDrawing()", 0, p_labDrawingNew, nullptr, nullptr},
    {"color", 0, PARAM_INSTANCEMEMBER, "colour", "d", 0, get_color, set_color, "format: 0xBBGGRR (blue,green,red)"},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(labDrawingTable));

// Built at the first call and shared from then on by the drawings and the lab's code.
Param& labDrawingParam() {
  static Param param(labDrawingTable);
  return param;
}

struct Lab;
// Made by labInit, deleted by scriptLabShutdown; null before and after.
Lab* lab = nullptr;

void p_createWindow(void* o, ExtValue* a, ExtValue* r);
void p_deleteWindow(void* o, ExtValue* a, ExtValue* r);

constexpr ParamEntry displayTable[] = {
    {"GLDisplay", 1, 2, "GLDisplay", "The display of the script lab: its script windows.", 0, nullptr, nullptr,
     nullptr},
    {"createWindow", 0, 0, "create window", "p oWindow(d style,s title,o client)", 0, p_createWindow, nullptr,
     "A new window showing the client, added to the display's canvas."},
    {"deleteWindow", 0, 0, "delete window", "p(oWindow window)", 0, p_deleteWindow, nullptr,
     "Removes a window made by createWindow and deletes it."},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(displayTable));

struct Lab {
  // The display's Param carries this Lab as its object; p_createWindow and p_deleteWindow get it
  // back as o.
  Lab() : display(displayTable, this) {
    code.compiler = &compiler;
    code.name = "lab";
    // The simulator's objects (Populations, Simulator, ...) are the script's parents.
    simulator.init();
    code.setParent(&simulator.getUserCode());
    shows = std::make_unique<ShowManager>(simulator, &code, vm);
    // Needs the machine and the shows, and must exist before its own Param can be added to the
    // code below.
    gui = std::make_unique<ScriptGUI>(vm, *shows, &simulator, nullptr, nullptr, nullptr, nullptr);
    code.addObject(&gui->getParam());
    code.addObject(&RectObj::getStaticParam());
    code.addObject(&TransformObj::getStaticParam());
    code.addObject(&ScriptGUIContext::getStaticParam());
    code.addObject(&display);
    code.addObject(&WindowObject::getStaticParam());
    code.addObject(&DynaChart::getStaticParam());
    code.addObject(&DynaChart2D::getStaticParam());
    code.addObject(&NeuroDiagram::getStaticParam());
    code.addObject(&labDrawingParam());
  }
  // Runs while the canvas member still exists. Each window leaves the canvas before it is deleted,
  // so the canvas holds no pointer to a dead window.
  ~Lab() {
    for (DCanvasWindow* w : windows) {
      canvas.remove(w);
      delete w;
    }
  }

  Simulator simulator;  // first made, last gone: the parent of the lab's code, whose creatures the windows show
  CanvasWindowContainer canvas;  // the root of the script windows
  std::vector<DCanvasWindow*> windows;  // owned
  Param display;
  // Declared before code, which keeps its address, and so destroyed after it.
  ZyloScriptCompiler compiler;
  VMCode code;
  VMachine vm;
  std::unique_ptr<ShowManager> shows;  // the script GUI runs its events as show code
  // Declared last, so it is destroyed before the shows and the machine it was built with.
  std::unique_ptr<ScriptGUI> gui;
};

// Filled by scriptLabReadOptions and kept until labInit compiles it.
std::string scriptText;
bool scriptGiven = false;
bool scriptFailed = false;  // the script logged an error as it ran
// The appInit hook found by installScriptLab; labInit calls it first.
void (*applicationInit)() = nullptr;
// Set only when the lab made the canvas font itself; null means there is nothing to free at
// shutdown.
SGFont* labFont = nullptr;

// The arguments arrive in reverse order: for createWindow(style, title, client) a[2] is the style,
// a[1] the title and a[0] the client.
void p_createWindow(void* o, ExtValue* a, ExtValue* r) {
  Lab& l = *static_cast<Lab*>(o);
  DCanvasWindow* w = newScriptWindow(a[2].getInt(), a[1].getString(), a[0]);
  l.canvas.add(w);
  // From here on the Lab owns the window, until p_deleteWindow or the destructor deletes it.
  l.windows.push_back(w);
  r->setObject(WindowObject::wrap(w));
}

void p_deleteWindow(void* o, ExtValue* a, ExtValue* r) {
  Lab& l = *static_cast<Lab*>(o);
  // The result may share its cell with the argument: read the argument first.
  DCanvasWindow* w = WindowObject::fromObject(a[0], false);
  // Only windows in this list may be deleted here; a null or foreign window ends in the branch
  // below.
  const auto at = std::find(l.windows.begin(), l.windows.end(), w);
  if (!w || at == l.windows.end()) {
    // A deleted window's value has logged that already.
    const bool expired = a[0].getType() == TypeObject && a[0].asObject().isExpired();
    if (!expired)
      logPrintf("GLDisplay", "deleteWindow", LOG_ERROR, "%s is not a window of this display",
                a[0].typeDescription().c_str());
    // Only now, because the check and the message above still read a[0].
    r->setNull();
    return;
  }
  r->setNull();
  // Out of the list first, or ~Lab would delete the window a second time.
  l.windows.erase(at);
  l.canvas.remove(w);
  delete w;
}

// Runs in place of the application's appInit. The application's own hook comes first because it
// may build the GUI root; without a root no lab is made and the script does not run.
void labInit() {
  if (applicationInit) applicationInit();
  GUIRoot* root = guiAppRoot();
  if (!root) return;
  lab = new Lab;
  // A canvas font that is already set is kept, and labFont then stays null.
  if (!canvasFont) {
    labFont = SGFont::createFont(new BlankGlyphFont, kGlyphSide, 32, 126, 0, 1, false, "");
    canvasFont = canvasColourFont = labFont;
  }
  auto* control = new GUIZylosCanvas(&lab->canvas);
  control->setRect(0, 0, root->getWidth(), root->getHeight());
  root->addChild(control);
  // Gives back the reference from new; the root holds the control now.
  control->decref();
  GUIControl& guiArea = lab->gui->getGroup();
  guiArea.setRect(0, 0, root->getWidth(), root->getHeight());
  // Added after the canvas control, so the script GUI's elements lie over the windows.
  root->addChild(&guiArea);
  // The compiler and the machine log what they refuse; the host goes on and ends with status 1.
  LoggerToMemory reported(LOGGER_PASSTHROUGH | LOGGER_ENABLE);
  lab->code.setSource(SString(scriptText.c_str()));
  // A script that does not compile is not run. Its errors still count below, since the logger was
  // set up before the source was compiled.
  if (lab->code.ensureCompiled() == VMCode::COMPILED) lab->vm.invoke(&lab->code);
  scriptFailed = reported.getErrorCount() > 0;
}

}  // namespace

// Other arguments are skipped, and without -script the result is true. If -script comes twice, the
// later file replaces the earlier text.
bool scriptLabReadOptions(int argc, char** argv) {
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "-script") != 0) continue;
    if (i + 1 >= argc) {
      logPrintf("ScriptLab", "readOptions", LOG_ERROR, "-script needs a file");
      return false;
    }
    // Steps over the file name too, so the loop does not take it for an option.
    const char* path = argv[++i];
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a file that could not be opened. An empty file sets the fail state of text, not of
    // in, and so passes as an empty script.
    if (!in) {
      logPrintf("ScriptLab", "readOptions", LOG_ERROR, "cannot read the script \"%s\"", path);
      return false;
    }
    // A zero byte would end the source early: refuse it rather than run half a script.
    scriptText = text.str();
    if (scriptText.find('\0') != std::string::npos) {
      logPrintf("ScriptLab", "readOptions", LOG_ERROR, "the script \"%s\" holds a zero byte", path);
      return false;
    }
    scriptGiven = true;
  }
  return true;
}

// Belongs after scriptLabReadOptions and before the host calls appInit. Call it once: a second
// call would store labInit as applicationInit, and labInit would then call itself.
void installScriptLab() {
  if (!scriptGiven) return;
  applicationInit = guiServices().appInit;
  guiServices().appInit = labInit;
}

bool scriptLabFailed() { return scriptFailed; }

// Works without a lab too, as deleting null does nothing. The lab goes before the font, so its
// windows are gone when the font is freed.
void scriptLabShutdown() {
  delete lab;
  lab = nullptr;
  if (labFont) {
    // Both globals point to labFont here and are cleared before it is freed.
    canvasFont = canvasColourFont = nullptr;
    labFont->deleteFont();
    labFont = nullptr;
  }
}
