// desktop/app/app_lifecycle.cpp - the application objects, their fixed order of building and deleting, and the hooks over them.
#include "desktop/app/app_lifecycle.h"

#include "canvas/dyna_chart.h"
#include "canvas/dyna_chart_2d.h"
#include "canvas/canvas_window_container.h"
#include "canvas/creature_charts_manager.h"
#include "canvas/neuro_diagram.h"
#include "canvas/sim_stats_charts_manager.h"
#include "canvas/window_object.h"
#include "cli/command_line_interface.h"
#include "cli/row_format.h"
#include "desktop/app/animora_banner.h"
#include "desktop/app/app_idle.h"
#include "desktop/app/app_screen.h"
#include "desktop/app/genotype_extraction.h"
#include "desktop/app/app_shell.h"
#include "desktop/app/refreshable_menu_table.h"
#include "desktop/app/disp_mode_options.h"
#include "desktop/app/gl_display.h"
#include "desktop/app/gui_recording.h"
#include "desktop/app/inner_view.h"
#include "desktop/app/mobi_view3df.h"
#include "desktop/app/popup_manager2.h"
#include "desktop/base/frozen_file_system.h"
#include "desktop/base/obsluga_zlecen.h"
#include "desktop/base/task_queues.h"
#include "desktop/gui/controls/gui_status_bar_job_display.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/core/gui_screen_scale.h"
#include "desktop/render/font/font_size_registry.h"
#include "desktop/render/font/inline_images.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/render/process_hooks.h"
#include "desktop/render/texture/c_texture.h"
#include "desktop/scene/creature_display.h"
#include "desktop/scene/inode3d.h"
#include "desktop/scene/visual_style.h"
#include "desktop/scene/world_display.h"
#include "desktop/scene/world_particle_display.h"
#include "desktop/app/menu_model_with_banner.h"
#include "desktop/app/menu_table_spec.h"
#include "desktop/app/param_menu_model.h"
#include "foundation/param/param_entry.h"
#include "desktop/gui/navigation/gui_page_navigator.h"
#include "desktop/scriptgui/material_obj.h"
#include "desktop/scriptgui/matrix_obj.h"
#include "desktop/scriptgui/obj3d.h"
#include "desktop/scriptgui/script_gui.h"
#include "desktop/scriptgui/process_hooks.h"
#include "desktop/scriptgui/script_gui_context.h"
#include "desktop/scriptgui/script_gui_fonts.h"
#include "desktop/scriptgui/script_rectangle.h"
#include "desktop/scriptgui/script_transform.h"
#include "desktop/scriptgui/script_url_calls.h"
#include "desktop/scriptgui/sharing.h"
#include "desktop/sound/app_sound.h"
#include "desktop/store/gui_share_shopping.h"
#include "desktop/store/share_page.h"
#include "desktop/store/shopping.h"
#include "desktop/store/shopping_ui_agent.h"
#include "desktop/store/shopping_ui_grid_popup.h"
#include "desktop/store/test_shopping.h"
#include "desktop/sound/app_sound_engine.h"
#include "desktop/sound/gh_sound_engine.h"
#include "desktop/sound/gui_sound_set.h"
#include "desktop/sound/process_hooks.h"
#include "desktop/sound/vsound_engine.h"
#include "foundation/containers/function_callback_node.h"
#include "foundation/files/app_filesystem.h"
#include "foundation/files/virt_file.h"
#include "foundation/log/log.h"
#include "foundation/log/logger_to_memory.h"
#include "foundation/log/logger_to_stdout.h"
#include "foundation/platform/platform.h"
#include "foundation/text/sstring.h"
#include "shell/pacing_clock.h"
#include "shell/show_manager.h"
#include "sim/camera/creature_selection.h"
#include "sim/camera/creatures_camera.h"
#include "sim/simulator/simulator.h"
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Flag bits the scene root gets once the world display is its first child.
constexpr uint32_t SCENE_ROOT_FLAGS = 24;
// The camera turns one degree per (screen width + height) / 400 pixels dragged.
constexpr float CAMERA_SCALE_DIVISOR = 400;
// Script GUI elements, in centimetres of the effective resolution.
constexpr float SCRIPT_ELEMENT_CM = 0.7f, SCRIPT_SMALL_ELEMENT_CM = 0.5f;

// Everything appInit makes, declared in the order of making; appShutdown
// deletes in its own order, so members are reset by hand there.
struct AppObjects {
  // Members left set when the struct goes would be destroyed in reverse order of declaration,
  // which is not the order the program relies on: the job queue, declared near the end, would go
  // early, while appShutdown resets it last.
  std::unique_ptr<RowFormat> rowFormat;
  std::unique_ptr<CommandLineInterface> cli;
  std::unique_ptr<CreatureSelection> selection;
  std::unique_ptr<Simulator> simulator;
  std::unique_ptr<CreaturesCamera> camera;
  std::unique_ptr<VisualStyle> visualStyle;
  std::unique_ptr<INode3D> sceneRoot;  // owns the world, creature and particle displays
  std::unique_ptr<SystemPacingClock> clock;  // unless a clock was given
  // Holds raw pointers to scene nodes, the log container, the show manager and the screen and owns
  // none of them.
  std::unique_ptr<GLDisplay> display;
  std::unique_ptr<DispModeOptions> dispModeOptions;
  std::unique_ptr<CanvasWindowContainer> logContainer;  // the log and script windows
  std::unique_ptr<ShowManager> showManager;
  std::unique_ptr<AppScreen> screen;  // null without a GUI root
  // Made even without a GUI root. The display reaches it through its extractGenotype function, so
  // that function is cleared before this object is deleted.
  std::unique_ptr<GenotypeExtraction> extraction;
  std::unique_ptr<ScriptGUI> scriptGUI;
  std::unique_ptr<ScriptURLCalls> urlCalls;
  std::unique_ptr<Sharing> sharing;
  // The frame callbacks hold it by raw pointer, so appShutdown takes it off that list long before
  // deleting it.
  std::unique_ptr<ObslugaZlecen> jobs;
  std::unique_ptr<Shopping> store;  // a simulated store: its purchases charge nothing, and its screens say so
  std::unique_ptr<ShoppingUI::Agent> storeAgent;
  // The list's handle for this callback, kept because removing the callback in appShutdown needs
  // the same pointer that add() returned.
  CallbackNode* selectionNode = nullptr;  // the next frame runs "onSelectionChange"
  CallbackNode* showChangedNode = nullptr;  // the banner and "onResize" follow the show
};

// The logger, the directories and the clock choice outlast one round of appInit and appShutdown;
// the objects are made anew by each appInit.
struct AppState {
  std::unique_ptr<LoggerToStdout> logger;
  AppFilesystem directories;
  PacingClock* pacingClock = nullptr;  // null: the wall clock
  std::unique_ptr<AppObjects> objects;
};

// A function-local static, so the state is built on the first call, whichever hook comes first,
// and does not depend on the order in which the globals of different source files are initialized.
AppState& app() {
  static AppState state;
  return state;
}

// The default font, then the script GUI's other fonts (index 2 is the default).
void setUpFonts() {
  struct Font {
    int32_t index;
    float sizeCm;
    bool bold, outline;
  };
  constexpr Font fonts[] = {{SCRIPT_GUI_SMALL, 0.22f, false, false},
                            {SCRIPT_GUI_SMALL_BOLD, 0.22f, true, false},
                            {SCRIPT_GUI_BOLD, 0.28f, true, false},
                            {SCRIPT_GUI_BIG, 0.32f, true, false},
                            {SCRIPT_GUI_OUTLINE, 0.28f, false, true}};
  std::vector<FontSizeEntry>& entries = FontSizeRegistry::entries();
  // A second start-up of the GUI finds this set already there.
  std::erase_if(entries, [](const FontSizeEntry& e) {
    // A half-open pointer range: an entry belongs to this set when its slot lies inside the
    // scriptGUIFonts array. Without the erase, a second start-up would list every slot below
    // twice.
    return e.fontSlot >= scriptGUIFonts && e.fontSlot < scriptGUIFonts + SCRIPT_GUI_FONT_COUNT;
  });
  // The default font's entry is changed in place, not added, so nothing happens here when the
  // registry has no entry for that slot.
  for (FontSizeEntry& e : entries)
    if (e.fontSlot == &defaultGuiFont) e.sizeCm = 0.28f;
  // The entry carries the address of the font slot, not a font, which is why the slot's address
  // can identify it again in the erase above.
  for (const Font& f : fonts) entries.push_back(FontSizeEntry{&scriptGUIFonts[f.index], f.sizeCm, 0, f.bold, f.outline});
}

void setUpLighting() {
  GLCTarget& gl = GLCTarget::instance();
  gl.lightModelf(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
  const GLfloat ambient[4] = {0.5f, 0.5f, 0.5f, 1.0f};
  gl.lightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  const GLfloat diffuse[4] = {0.5f, 0.5f, 0.5f, 1.0f};
  gl.lightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  gl.enable(GL_NORMALIZE);
}

// The order of the addChild calls is a contract with createDisplay, which fetches the nodes by
// index: 0 the world, 1 the script objects, 2 the creatures, 3 the particles. A node put between
// them shifts the later ones; the two dynamic_casts there would then give null, and the two plain
// fetches would silently take the wrong node.
void buildScene(AppObjects& o) {
  Simulator& sim = *o.simulator;
  o.visualStyle = std::make_unique<VisualStyle>();
  o.sceneRoot = std::make_unique<INode3D>();
  // Its children are never culled, so its sphere is empty: tested, that would
  // cull the whole scene as soon as the world's origin leaves the view.
  o.sceneRoot->noCull = true;
  o.sceneRoot->addChild(new WorldDisplay(&sim.getWorld(), o.visualStyle.get()));
  o.sceneRoot->addFlags(SCENE_ROOT_FLAGS, false);
  // Script objects hang here; the rest of the scene is the program's, which scripts may only read.
  auto* scriptObjects = new INode3D();
  scriptObjects->childrenAccess = INode3D::ScriptAccess::OPEN;
  o.sceneRoot->addChild(scriptObjects);
  o.sceneRoot->addChild(new CreatureDisplay(&sim.getMechWorld(), o.visualStyle.get()));
  o.sceneRoot->addChild(new WorldParticleDisplay(&sim, o.visualStyle.get()));
}

// What follows the screen's size here: the camera's drag scale and the
// script GUI's sizes and fonts (the screen refreshes the script GUI on a resize).
void applyScreenSizes(AppObjects& o) {
  const GUIScreen& screen = guiCurrentScreen();
  const float sides = float(screen.width + screen.height);
  // On a 1920 x 1080 screen the sides sum to 3000, so the scale becomes 3000 / 400 = 7.5 pixels
  // per degree. A screen that has no size yet leaves the camera's previous scale alone instead of
  // setting it to zero.
  if (o.camera && sides > 0) o.camera->mouseScale = sides / CAMERA_SCALE_DIVISOR;
  // Still null when createDisplay calls this, because the script GUI is made later; appInit calls
  // the function once more after createScriptGUI for that reason.
  if (o.scriptGUI)
    o.scriptGUI->setScreenSizes({guiCmToPixels(SCRIPT_ELEMENT_CM), guiCmToPixels(SCRIPT_SMALL_ELEMENT_CM),
                                 scriptGUIFont(SCRIPT_GUI_STANDARD), scriptGUIFont(SCRIPT_GUI_OUTLINE)});
}

// The display object: pacing, frame rates, windows and keys.
void createDisplay(AppObjects& o) {
  Simulator& sim = *o.simulator;
  // The clock is read once, here, so a clock set while the objects exist takes effect with the
  // next appInit. The object's own clock is made just when none was given, and a given one is
  // never deleted here.
  PacingClock* clock = app().pacingClock;
  if (!clock) {
    o.clock = std::make_unique<SystemPacingClock>();
    clock = o.clock.get();
  }
  o.display = std::make_unique<GLDisplay>(sim, *clock, sim.getVM());
  // A raw pointer in the simulator back to the display; appShutdown clears it before the display
  // is deleted, while the simulator lives on for a while.
  sim.runningInterface = o.display.get();
  o.logContainer = std::make_unique<CanvasWindowContainer>();
  // Without a GUI root the display and the log container keep the sizes they were constructed
  // with, and display->root is not set here.
  if (GUIRoot* root = guiAppRoot()) {
    o.display->setSize(int32_t(root->getWidth()), int32_t(root->getHeight()));
    o.logContainer->setSize(int32_t(root->getWidth()), int32_t(root->getHeight()));
    o.display->root = root;
  }
  o.display->setLogContainer(o.logContainer.get());
  // These indexes follow the order of addChild in buildScene; the nodes stay owned by the scene
  // root.
  o.display->world3dNode = o.sceneRoot->getChild(1);
  o.display->world = dynamic_cast<WorldDisplay*>(o.sceneRoot->getChild(0));
  o.display->creatures = o.sceneRoot->getChild(2);
  o.display->particles = dynamic_cast<WorldParticleDisplay*>(o.sceneRoot->getChild(3));
  o.display->applyWorldVisibility();
  applyScreenSizes(o);
  o.dispModeOptions = std::make_unique<DispModeOptions>();
  o.dispModeOptions->load();
  GLDisplay* display = o.display.get();
  // The display's function is looked up when the options change, not copied now: it is still empty
  // at this point, createScreen fills it and destroyScreen empties it again. A copy taken here
  // would stay empty for good.
  o.dispModeOptions->modeButtonsChanged = [display] {
    if (display->modeButtonsChanged) display->modeButtonsChanged();
  };
}

// What each frame works on (appIdle), once every object exists.
void startFrames(AppObjects& o) {
  // The frame gets raw pointers, so this runs last, when the objects it names exist, and
  // appShutdown overwrites the whole struct with an empty one before it deletes the first of them.
  AppFrameObjects& frame = appFrameObjects();
  frame.display = o.display.get();
  frame.shows = o.showManager.get();
  frame.cli = o.cli.get();
  frame.camera = o.camera.get();
  frame.sound = globalSoundEngine();
  frame.worldSize = o.simulator->getWorld().getSize();
  ShowManager* shows = o.showManager.get();
  // Runs the show's step hook from inside the display's stepping. The lambda holds the show
  // manager's raw pointer, so the hook is taken out before the manager is deleted.
  o.display->setAfterStepHook([shows] { shows->runHook(ShowManager::ON_SIM_STEP); });
  frame.mainView = o.screen ? o.screen->mainView : nullptr;
  appFrameCallbacks().add(o.jobs.get());
  appInstallDrawCallbacks();
}

// Keeps "tipjar.data" up to date.
class TipTotalsSaver : public TipJar::Listener {
 public:
  void tipTotalsChanged(TipJar& jar) override { jar.saveTotals(); }
};

// The share products, the saved totals and the listeners are all in place before start(), so
// whatever the store reports from then on finds its receivers. The agent is made with a reference
// to the store and must be deleted before it.
void startStore(AppObjects& o) {
  o.store = std::make_unique<TestShopping>();
  o.storeAgent = std::make_unique<ShoppingUI::Agent>(*o.store);
  o.store->setListener(o.storeAgent.get());
  // Without a screen the agent gets neither a job display nor a showScreen function; the store
  // itself still starts.
  if (o.screen) {
    o.storeAgent->jobDisplay = o.screen->jobDisplay;
    ShoppingUI::Agent& agent = *o.storeAgent;
    GUIPopupMgrInterface* popups = o.screen->popups;
    // Captures the agent by reference and the popup manager by pointer. Both hold because the
    // function lives in the agent, and stopStore deletes the agent before destroyScreen deletes
    // the popups.
    agent.showScreen = [&agent, popups](const ShoppingUI::Request& r) { ShoppingUI::GridPopup::show(agent, r, *popups); };
  }
  // Static because the jar is a process-wide instance that keeps a plain pointer to its listener;
  // a local object would be gone when this function returns.
  static TipTotalsSaver saver;
  GUIShareShopping& jar = GUIShareShopping::instance();
  jar.addProducts(*o.store);
  jar.setAgent(o.storeAgent.get());
  jar.loadTotals();
  jar.setListener(&saver);
  o.storeAgent->listeners.add(&jar);
  o.store->start();
  GUIServices& services = guiServices();
  // These service functions look the objects up at each call instead of capturing them. Called
  // while there is no store, the button does nothing, the page is an empty string and canShop is
  // false.
  services.sharePageButton = [](int id) {
    if (app().objects && app().objects->storeAgent) shareButtonPressed(id, *app().objects->storeAgent);
  };
  services.sharePageHTML = [] {
    return app().objects && app().objects->store ? sharePageMarkup(*app().objects->store) : std::string();
  };
  services.canShop = [] { return app().objects && app().objects->store && app().objects->store->canShop(); };
  services.tipTotals = [](int32_t& value, int32_t& units) {
    const TipJar::Totals totals = TipJar::instance().totals();
    value = totals.value;
    units = totals.units;
  };
}

// Undoes startStore from the outside in: first the services that outside callers use, then the
// links from the jar, which outlives the store, and then the agent before the store it refers to.
void stopStore(AppObjects& o) {
  GUIServices& services = guiServices();
  services.sharePageButton = nullptr;
  services.sharePageHTML = nullptr;
  services.canShop = nullptr;
  services.tipTotals = nullptr;
  GUIShareShopping& jar = GUIShareShopping::instance();
  o.storeAgent->listeners.remove(&jar);
  jar.setAgent(nullptr);
  jar.setListener(nullptr);
  o.storeAgent.reset();
  o.store.reset();
}

// Gives false when there is no display, the same answer as for a key the display does not take.
bool displayKey(int key, int modifiers) {
  GLDisplay* display = app().objects ? app().objects->display.get() : nullptr;
  return display && display->key(key, modifiers);
}

// Reads the display, its options, the camera, the selection, the row format and the visual style
// without null checks, so it has to follow buildScene and createDisplay. The interface's code
// becomes a child of the simulator's user code, and appShutdown must cut that link before the
// simulator goes.
void setUpCommandLine(AppObjects& o) {
  CommandLineInterface& cli = *o.cli;
  cli.vm = &o.simulator->getVM();
  cli.code.setParent(&o.simulator->getUserCode());
  cli.code.name = "Command line interface";
  cli.code.description = "Command line objects are available in \"zylos\" and \"vandor\".";
  cli.code.addObject(&o.display->param);
  cli.code.addObject(&o.dispModeOptions->getParam());
  cli.code.addObject(&o.camera->getParam());
  cli.code.addObject(&o.selection->getParam());
  o.rowFormat->vm = cli.vm;  // its long rows ask the running line's limits
  cli.code.addObject(&o.rowFormat->getParam());
  cli.code.addObject(&DynaChart::getStaticParam());
  cli.code.addObject(&DynaChart2D::getStaticParam());
  cli.code.addObject(&WindowObject::getStaticParam());
  cli.code.addObject(&Obj3D::getStaticParam());
  cli.code.addObject(&MatrixObj::getStaticParam());
  cli.code.addObject(&MaterialObj::getStaticParam());
  cli.code.addObject(&NeuroDiagram::getStaticParam());
  cli.code.addObject(&CreatureChartsManager::getStaticParam());
  cli.code.addObject(&SimStatsChartsManager::getStaticParam());
  cli.code.addObject(&o.visualStyle->getParam());
  // Script objects reach the font, the simulator and the style through this shared setting, not
  // through pointers passed to each one. appShutdown empties it once the scene root, with the
  // nodes that use it, is gone.
  Obj3D::setServices({defaultGuiFont, o.simulator.get(), o.visualStyle.get()});
}

GUIPopupMgrInterface* screenPopups() {
  AppObjects* o = app().objects.get();
  return o && o->screen ? o->screen->popups : nullptr;
}

// The fonts and the drag threshold are process-wide and are set even when no application objects
// exist; the camera and script GUI sizes need the objects.
void screenResized() {
  AppScreen::screenChanged();
  if (AppObjects* o = app().objects.get()) applyScreenSizes(*o);
}

// The main menu: the show manager's list with the banner row, the navigator's root page.
void pushMainMenu(AppObjects& o, AppScreen& screen) {
  auto fields = std::make_shared<ParamMenuModel>(&o.showManager->getManagerList(), -1, o.display.get(),
                                                 o.showManager.get());
  auto model = std::make_shared<MenuModelWithBanner>(fields);
  auto* menu = new MenuTableSpec(model, "mainmenu", "Menu", screen.bannerLabel);
  GLDisplay* display = o.display.get();
  // The display and the menu share one model through shared_ptr, so it lasts until both have let
  // go of it.
  display->mainMenuModel = model;
  display->applyMenuGroup();
  // Closing the menu goes through the display, so its own record of the menu's visibility changes
  // along with the panel.
  menu->closed = [display] { display->setMenuVisible(0); };
  screen.navigator->push(menu, false, true, 0);
  // Drops the reference from new; the navigator took its own in push, so from here on the menu
  // lives as long as the navigator keeps the page.
  menu->decref();
}

// The screen over the GUI root, with the extract action; nothing without a root.
void createScreen(AppObjects& o) {
  // The extract action and the resize hook are set up before the test for a root, so they work in
  // a run without a GUI root too.
  o.extraction = std::make_unique<GenotypeExtraction>(*o.display, *o.showManager);
  GenotypeExtraction* extraction = o.extraction.get();
  CreatureSelection* selection = o.selection.get();
  o.display->extractGenotype = [extraction, selection] { extraction->extract(*selection); };
  guiServices().appResize = screenResized;
  GUIRoot* root = guiAppRoot();
  if (!root) return;
  AppScreenParts parts;
  parts.display = o.display.get();
  parts.shows = o.showManager.get();
  parts.simulator = o.simulator.get();
  parts.camera = o.camera.get();
  parts.selection = o.selection.get();
  parts.sceneRoot = o.sceneRoot.get();
  parts.logContainer = o.logContainer.get();
  parts.options = o.dispModeOptions.get();
  o.screen = std::make_unique<AppScreen>(*root, parts);
  o.display->screen = o.screen.get();
  AppScreen* screen = o.screen.get();
  // This completes the chain begun in createDisplay: a changed display option calls the display's
  // function, which from now on updates the screen's mode buttons.
  o.display->modeButtonsChanged = [screen] { screen->updateModeButtons(); };
  pushMainMenu(o, *screen);
  guiServices().popupManager = screenPopups;
}

// Each pointer or function that leads to the screen is cleared before the screen is deleted, so
// nothing called during its destructor can come back to it through the display or the services.
// The same holds for extractGenotype and the extraction object.
void destroyScreen(AppObjects& o) {
  if (o.screen) {
    guiServices().popupManager = nullptr;
    o.display->screen = nullptr;
    o.display->modeButtonsChanged = nullptr;
    o.screen.reset();
  }
  guiServices().appResize = nullptr;
  o.display->extractGenotype = nullptr;
  o.extraction.reset();
}

// After a load (0) the banner is rebuilt, the menus name the new show (also
// when no field of theirs changed) and the show sizes itself; after a
// dispinfo change (1) only the banner.
void showPropertiesChanged(void*, intptr_t argument) {
  AppObjects* o = app().objects.get();
  if (!o) return;
  if (o->screen) o->screen->bannerChanged();
  if (argument != 0) return;
  RefreshableMenuTable::markAllDirty();
  o->showManager->runHook(ShowManager::ON_RESIZE);
}

// Runs after createScreen because it takes the screen's tooltips, popups and two bars; without a
// screen these are null and the script GUI is still made. It must come before callInit, so that
// the ini script's code finds the objects added here.
void createScriptGUI(AppObjects& o) {
  AppScreen* screen = o.screen.get();
  InnerView* inner = screen ? screen->inner : nullptr;
  o.scriptGUI = std::make_unique<ScriptGUI>(o.simulator->getVM(), *o.showManager, o.simulator.get(),
                                            screen ? screen->tooltips : nullptr, screenPopups(),
                                            inner ? &inner->topBar : nullptr, inner ? &inner->bottomBar : nullptr);
  if (screen) screen->attachScriptGUI(o.scriptGUI.get());
  o.scriptGUI->setVisualStyle(o.visualStyle.get());
  CommandLineInterface& cli = *o.cli;
  cli.code.addObject(&o.scriptGUI->getParam());
  cli.code.addObject(&RectObj::getStaticParam());
  cli.code.addObject(&TransformObj::getStaticParam());
  cli.code.addObject(&ScriptGUIContext::getStaticParam());
  // Made with references to the script GUI and the show manager, hence deleted before either of
  // them.
  o.urlCalls = std::make_unique<ScriptURLCalls>(*o.scriptGUI, *o.showManager);
  o.sharing = std::make_unique<Sharing>(app().directories.getHomeDir());
  cli.code.addObject(&o.sharing->getParam());
}

}  // namespace

// This and the other accessors can return null during appInit too: the objects struct exists from
// its start, but a member is set only when its step has run. The display, for example, is null
// until createDisplay.
AppScreen* appScreen() { return app().objects ? app().objects->screen.get() : nullptr; }
ShoppingUI::Agent* appStoreAgent() { return app().objects ? app().objects->storeAgent.get() : nullptr; }
GLDisplay* appDisplay() { return app().objects ? app().objects->display.get() : nullptr; }

// The lists are static and appShutdown does not empty them, so a callback added once fires again
// on a second start-up unless its owner removes it.
AppLifeCycle& appLifeCycle() {
  static AppLifeCycle cycle;
  return cycle;
}

// The "C" locale fixes the decimal point as a dot in the C library's number reading and printing,
// whatever the user's settings; under some others "0.5" would be read as 0. The logger is made
// once and kept across later calls.
void appEarlyInit() {
  enableFPExceptions();
  std::setlocale(LC_ALL, "C");
  if (!app().logger) app().logger = std::make_unique<LoggerToStdout>(LOGGER_ENABLE);
}

// The order matters: the program's options are parsed before setup() settles the directories, and
// the built-in files are handed over before it as well. appInit depends on the result when it asks
// for the resources directory.
void appSetupResources() {
  std::printf("Zylotica Animora %s%s", Simulator::VERSION_STRING, animoraBannerLine().c_str());
  std::fflush(stdout);
  AppState& a = app();
  const int argc = guiArgc();
  char** argv = const_cast<char**>(guiArgv());
  if (argv) a.directories.parseOptions(argc, argv);
  appSetupShellResources();
  setUpFonts();
  // Its listeners stay for the process.
  static const bool inlineImages = (installInlineImages(), true);
  (void)inlineImages;
  // The built-in files stand in front of the home and resources folders.
  // Those read from the disk below the early chain, which has the built-in
  // files in front already (building on it would loop).
  FrozenFileSystem& builtIn = builtInFileSystem();
  if (VirtFILE::vfs == &builtIn) VirtFILE::selectFileSystem(builtIn.getNext());
  a.directories.useBuiltInFiles(&builtIn);
  a.directories.setup();
}

void appInit() {
  AppState& a = app();
  a.objects = std::make_unique<AppObjects>();
  AppObjects& o = *a.objects;
  std::string resources = a.directories.getResourcesDir();
  // Makes the join below work with either spelling: "res" becomes "res/" and then "res/audio/",
  // while "res/" is left as it is. An empty directory stays empty and gives the relative "audio/".
  if (!resources.empty() && resources.back() != '/') resources += '/';
  appSoundInit(createAppSoundEngine(), resources + "audio/");
  o.rowFormat = std::make_unique<RowFormat>();
  o.cli = std::make_unique<CommandLineInterface>();
  o.selection = std::make_unique<CreatureSelection>();
  setUpLighting();
  o.simulator = std::make_unique<Simulator>();
  // Made current before init(), so code that asks for the current simulator during init() already
  // finds this one.
  Simulator::setCurrent(o.simulator.get());
  o.simulator->init();
  o.camera = std::make_unique<CreaturesCamera>(o.selection.get(), &o.simulator->getWorld());
  o.camera->minDistance = MIN_CAMERA_DISTANCE;
  buildScene(o);
  createDisplay(o);
  appSoundWatchWorld(&o.simulator->getMechWorld(), &o.simulator->getEnergyTransfers());
  setUpCommandLine(o);
  o.showManager = std::make_unique<ShowManager>(*o.simulator, &o.cli->code, o.simulator->getVM());
  // The display was made before the show manager, so it gets this link afterwards; the screen and
  // the menu built below take both.
  o.display->shows = o.showManager.get();
  // The log switch and the classic viewer's empty row are not for this program's menu.
  for (const char* id : {"showlog", "dummy"}) o.showManager->addFieldFlags(id, PARAM_UNLISTED);
  o.selectionNode = o.selection->changedCallbacks.add(
      new FunctionCallbackNode([](void*, intptr_t) { appNoteSelectionChanged(); }, nullptr));
  o.cli->code.addObject(&o.showManager->getManagerList());
  o.cli->code.addObject(&o.showManager->getShowProperties());
  SString iniText;
  loadSString("VN.ini", iniText, "ZylosVandor");
  // The source is set now, but its init function is not called until callInit below, after the
  // screen and script GUI objects have been added for it to use.
  o.cli->code.setSource(iniText);
  createScreen(o);
  createScriptGUI(o);
  applyScreenSizes(o);
  o.showChangedNode = o.showManager->getShowChanged().add(new FunctionCallbackNode(showPropertiesChanged, nullptr));
  o.cli->callInit("ZylosVandor", "VN.ini");
  const int argc = guiArgc();
  char** argv = const_cast<char**>(guiArgv());
  // The arguments run before the worker, the store and the frame callbacks are started, so a run
  // that ends with "-q" has none of them to stop.
  const int quitStatus = appRunArguments(argc, argv);
  if (quitStatus >= 0) {
    // At once: destructors at exit would run inside this frame, under objects still in use.
    guiRecording().stopRecording();
    // _Exit does not flush the C streams, so output still in the buffer would be lost without
    // this.
    std::fflush(stdout);
    std::_Exit(quitStatus);
  }
  // Taken after the ini script and the arguments have run, so a show that either of them loaded
  // counts as the initial one.
  if (o.screen) o.screen->setInitialShow(o.showManager->getShowName());
  o.showManager->setStartupHold(true);
  backgroundQueueProcessor().start(1);
  o.jobs = std::make_unique<ObslugaZlecen>();
  startStore(o);
  startFrames(o);
  appLifeCycle().started.action(0);
}

// Does nothing when no objects exist, so a second call in a row has no effect.
void appShutdown() {
  AppState& a = app();
  if (!a.objects) return;
  AppObjects& o = *a.objects;
  o.selection->changedCallbacks.remove(o.selectionNode);
  o.selectionNode = nullptr;
  // Fired early, while nearly everything still works, so a quit callback can still use the
  // accessors for the simulator, the show manager or the store agent.
  appLifeCycle().quit.action(0);
  appFrameObjects() = AppFrameObjects();
  appFrameCallbacks().remove(o.jobs.get());
  stopStore(o);
  backgroundQueueProcessor().stop();
  // Must come while the screen and the script GUI exist: the screen's callback on this list clears
  // script timers, script elements and the script nodes of the scene.
  o.showManager->getShowUnloading().action(-1);
  o.showManager->getShowChanged().remove(o.showChangedNode);
  o.showChangedNode = nullptr;
  o.display->setAfterStepHook(nullptr);
  o.sharing.reset();
  o.urlCalls.reset();
  // The screen keeps raw pointers to the script GUI and its control group, so it lets go of them
  // before the delete on the next line.
  if (o.screen) o.screen->attachScriptGUI(nullptr);
  o.scriptGUI.reset();
  destroyScreen(o);
  appSoundShutdown();
  o.showManager.reset();
  o.simulator->runningInterface = nullptr;
  // The options' callback captures the display's raw pointer, so the options go before the
  // display.
  o.dispModeOptions.reset();
  o.display.reset();
  o.logContainer.reset();
  o.clock.reset();
  // The camera was made with pointers to the selection and the world, so it goes before both.
  o.camera.reset();
  o.selection.reset();
  // Script nodes hold the font, the simulator and the style: they go first.
  o.sceneRoot.reset();
  Obj3D::setServices({});
  o.visualStyle.reset();
  // The interface's code is a child of the simulator's: it leaves first.
  o.cli->code.setParent(nullptr);
  Simulator::setCurrent(nullptr);
  o.simulator.reset();
  o.rowFormat.reset();
  o.cli.reset();
  o.jobs.reset();
  a.objects.reset();
  a.directories.restore();
}

void appOpenFile(const std::string& text) {
  ShowManager* shows = appShowManager();
  if (!shows) return;
  // The name is stored even when the show defines no hook, so a script can still read it later.
  // The startup hold ends here only when there is a hook to run.
  shows->setOpenFileName(SString(text.c_str()));
  if (!shows->isHookDefined(ShowManager::ON_APP_OPEN_FILE)) return;
  shows->setStartupHold(false);
  shows->runHook(ShowManager::ON_APP_OPEN_FILE);
}

void appPause() {
  CTexture::purgeUnused();
  if (Simulator* sim = appSimulator()) sim->setPaused(true);
}

void appResume() {
  if (Simulator* sim = appSimulator()) sim->setPaused(false);
}

void appSetSoundSuspended(bool suspended) {
  if (GHSoundEngine* engine = globalSoundEngine()) engine->setSuspended(suspended);
}

void appLowMemory() { CTexture::unloadStale(999999999); }

void installAppLifecycle() {
  GUIServices& s = guiServices();
  s.appEarlyInit = appEarlyInit;
  s.appSetupResources = appSetupResources;
  s.appInit = appInit;
  s.appIdle = appIdle;
  s.appKey = displayKey;
  s.appShutdown = appShutdown;
  s.appOpenFile = appOpenFile;
  s.appPause = appPause;
  s.appResume = appResume;
  s.appSetSoundSuspended = appSetSoundSuspended;
  s.appLowMemory = appLowMemory;
  s.playSoundClip = playGuiSound;
}

void appRunCommandLine(const std::string& text) {
  CommandLineInterface* cli = appCommandLine();
  if (!cli) return;
  // Output the line leaves pending is printed straight away, so it appears before the results of
  // the next argument.
  cli->executeLine(SString(text.c_str()));
  cli->output.printPending(true);
}

int appRunArguments(int argc, char** argv) {
  // Counts what the commands report, for the exit status of "-q".
  LoggerToMemory reported(LOGGER_PASSTHROUGH | LOGGER_ENABLE);
  // Example: "a -f3 -fb.txt -q c" runs a, skips the frame option, runs the text of b.txt and stops
  // at "-q", so c never runs. The exit status then covers a and b.txt.
  for (int i = 1; i < argc; i++) {
    const char* arg = argv[i];
    if (arg[0] != '-') {
      appRunCommandLine(arg);
    } else if (arg[1] == 'f' && !(arg[2] >= '0' && arg[2] <= '9')) {
      SString text;
      loadSString(arg + 2, text, "ZylosVandor");
      appRunCommandLine(text.c_str());
    } else if (std::strcmp(arg, "-q") == 0) {
      return reported.getErrorCount() > 0 ? 1 : 0;
    }
  }
  return -1;
}

AppFilesystem& appFilesystem() { return app().directories; }
void appSetPacingClock(PacingClock* clock) { app().pacingClock = clock; }
Simulator* appSimulator() { return app().objects ? app().objects->simulator.get() : nullptr; }
CommandLineInterface* appCommandLine() { return app().objects ? app().objects->cli.get() : nullptr; }
ShowManager* appShowManager() { return app().objects ? app().objects->showManager.get() : nullptr; }
ScriptGUI* appScriptGUI() { return app().objects ? app().objects->scriptGUI.get() : nullptr; }
Sharing* appSharing() { return app().objects ? app().objects->sharing.get() : nullptr; }
