// bench/desktop/windows/vr/vr_view_bench.cpp - frames per second of the stereo view of the standard experiment's world: two eyes, two passes.
#include "bench/desktop/render/gl_bench_window.h"
#include "desktop/render/gl/render_surface.h"
#include "desktop/render/texture/c_texture.h"
#include "desktop/scene/creature_display.h"
#include "desktop/scene/model_cache.h"
#include "desktop/scene/model_loader.h"
#include "desktop/scene/visual_style.h"
#include "desktop/scene/world_display.h"
#include "desktop/windows/vr/gui3d_root.h"
#include "desktop/windows/vr/vr_cockpit.h"
#include "desktop/windows/vr/vr_laser.h"
#include "desktop/windows/vr/vr_rig.h"
#include "desktop/windows/vr/vr_view.h"
#include "foundation/files/app_filesystem.h"
#include "sim/simulator/simulator.h"
#include "tests/foundation/files/app_options.h"
#include "tests/foundation/temp_dir.h"
#include <GL/glew.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <string>

namespace {

// Times stereo frames of a world that has already been simulated, drawn through a VR view with its
// rig, cockpit and panel. Window and surface come first, then the data folders, the simulation,
// the rig and the view. Only drawing is timed, and the simulation stands still meanwhile, so the
// frames show the same world state.
constexpr int kWidth = 1280, kHeight = 720;

// The shipped data with a home of its own, and the data's models.
class ShippedData {
 public:
  // The model cache is global, so it is emptied before it gets this data's directory and loader;
  // models left by an earlier user cannot take part.
  ShippedData() {
    parseAppOptions(app, {"Vivarion", "-d" + home.path(), std::string("-D") + ZYLO_DATA_DIR});
    app.setup();
    ModelCache::clear();
    ModelCache::setModelDirectory(std::string(ZYLO_DATA_DIR) + "/desktop/meshes/");
    ModelCache::addLoader(ModelLoader::loadFromFile);
  }
  // Takes the models and the directory out of the global cache again, so that a later benchmark
  // does not inherit them.
  ~ShippedData() {
    ModelCache::purgeUnused();
    ModelCache::clear();
    ModelCache::setModelDirectory("");
  }

 private:
  TempDir home;
  AppFilesystem app;
};

// The experiment after 2000 steps (creatures born), seen in VR as VR mode sets it up: the
// cockpit scaled to the world, the head above the ground, the panel in pass 1 only.
void BM_StereoFrameStandardExperiment(benchmark::State& state) {
  ensureBenchWindow(kWidth, kHeight);
  RenderSurface screen;
  screen.setSize(kWidth, kHeight);
  RenderSurface::setCurrent(&screen);
  {
    // Declared first in this scope and so destroyed last: the simulator, style and rig are gone
    // before the model cache is purged.
    ShippedData data;
    Simulator sim;
    sim.init();
    sim.eval(SString("Simulator.init(); ExpProperties.report_every = 0; ExpProperties.save_as = \"\";"));
    sim.startIfIdle();
    for (int i = 0; i < 2000; i++) sim.step();
    sim.stop();
    VisualStyle style;
    VRRig rig;
    rig.init();
    rig.changeScale(0.001f);
    rig.laser()->setScale(0.5f);
    rig.head.position = {0.25f, -3, 2.5f};
    rig.head.orientation = Quaternion::fromEuler(Vec3f{float(M_PI / 2), 0, 0});
    rig.head.lockLevel = true;
    rig.panel()->setPosition({-2.4f, -1.8f, -3});
    rig.panel()->setPanelScale(0.012f);
    // The bits set on these nodes return in the masks of the view's passes below, 0x100 in
    // passes[0] and 0x80 in passes[1], so both places have to change together.
    rig.panel()->addFlags(4 | 0x100, true);
    rig.cockpit()->addFlags(4 | 0x80, false);
    for (int i = 0; i < rig.cockpit()->childCount(); i++) rig.cockpit()->getChild(i)->addFlags(0x80, true);
    rig.root()->addFlags(0x80, false);
    auto* world = new WorldDisplay(&sim.getWorld(), &style);
    world->flags = 1 | 0x10;
    rig.root()->addChild(world);
    rig.root()->addChild(new CreatureDisplay(&sim.getMechWorld(), &style));
    VRView* view = new VRView(&rig.settings, &rig.head);
    view->scene = rig.root();
    view->stereoScale = 0.001f;
    view->passCount = 2;
    view->passes[0] = {0.01f, 1000, {1, 0x100, 0, 0}};
    view->passes[1] = {0.5f, 10, {0x80, 0, 0, 0}};
    view->beforeEyes = [&] {
      rig.update(view->frameSeconds(), view->time());
      rig.renderOffscreen();
    };
    view->setRect(0, 0, kWidth, kHeight);
    // One untimed draw, then the textures still pending are loaded, which keeps first-use costs
    // out of the loop.
    view->draw();
    CTexture::loadPending(-1);
    for (auto _ : state) {
      view->draw();
      glFinish();
    }
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    // The view points to the rig's settings and head, and its callback captures locals by
    // reference, so it is released before they go out of scope.
    view->decref();
  }
  RenderSurface::setCurrent(nullptr);
}
BENCHMARK(BM_StereoFrameStandardExperiment)->Unit(benchmark::kMillisecond);

}  // namespace
