// tests/desktop/store/heart_particles_test.cpp - hearts: their emission rate and outline, the step limit, the full storage and the fade.
#include "desktop/store/heart_particles.h"

#include "desktop/gui/core/gui_settings.h"
#include "tests/desktop/store/store_test_support.h"
#include <cmath>

namespace {

using HeartParticles::Border;
using HeartParticles::Particle;

// Drives a 300 by 200 Border with a clock set by hand and checks how its hearts are emitted,
// moved, aged and drawn. One call of drawAt does all the work: it sets the time, and the draw
// advances the hearts by the time since the previous update and leaves their quads in the border's
// vertices and colours. The tests count time from 100 and often set the emission rate to 0, so
// that a heart added by hand is the only one. The global text size is replaced before the border
// is made and put back after it is released.
class Hearts : public storetest::StoreClock {
 protected:
  void SetUp() override {
    StoreClock::SetUp();
    savedUnit = guiDefaultTextSize;
    guiDefaultTextSize = 20;
    border = new Border;
    border->setRect(0, 0, 300, 200);
    border->layoutChildren();
  }
  void TearDown() override {
    border->decref();
    guiDefaultTextSize = savedUnit;
    StoreClock::TearDown();
  }
  // Draws at GUI time t.
  void drawAt(double t) {
    setTime(t);
    border->draw();
  }
  Border* border = nullptr;
  float savedUnit = 0;
};

TEST_F(Hearts, A300By200WindowEmits25HeartsASecondOnItsOutline) {
  EXPECT_FLOAT_EQ(border->emitter.rate, 25);
  EXPECT_FLOAT_EQ(border->sizeUnit, 20);
  // Ten steps of 0.1 s at 25 a second ask for 2.5 hearts each. Only if the half is carried to the
  // next step do they add up to 25.
  for (int i = 1; i <= 10; i++) drawAt(100 + 0.1 * i);
  EXPECT_EQ(border->hearts.nextId, 25);
  // Straight from the emitter, before they move.
  HeartParticles::Storage fresh;
  // 25 * 0.8 = 20 hearts, put in a storage that no draw has touched.
  border->emitter.emit(fresh, 0.8f);
  ASSERT_EQ(fresh.size(), 20);
  for (int i = 0; i < fresh.size(); i++) {
    const Particle& p = fresh[i];
    // Exact comparison works because an unmoved heart has one coordinate set to an edge; the other
    // may lie anywhere along that side.
    const bool onVertical = (p.x == 0 || p.x == 300) && p.y >= 0 && p.y <= 200;
    const bool onHorizontal = (p.y == 0 || p.y == 200) && p.x >= 0 && p.x <= 300;
    EXPECT_TRUE(onVertical || onHorizontal) << p.x << "," << p.y;
    EXPECT_GE(p.lifetime, 1);
    EXPECT_LT(p.lifetime, 2);
    EXPECT_LT(p.vy, 0) << "rising";
    EXPECT_EQ(p.rotation, 0);
  }
}

TEST_F(Hearts, APauseSimulatesOneStepOfASecond) {
  border->emitter.rate = 0;
  Particle* p = border->hearts.add();
  p->lifetime = 10;
  p->x = 50;
  p->angularVelocity = 0.5f;
  // Five seconds have passed since 100, but the step is cut to 1 s: the age becomes 1, not 5, and
  // the rotation 0.5 * 1.
  drawAt(105);
  EXPECT_FLOAT_EQ(p->age, 1);
  EXPECT_FLOAT_EQ(p->vy, Border::gravityY) << "one step of gravity";
  EXPECT_FLOAT_EQ(p->rotation, 0.5f);
  // Too close to the last update: nothing moves.
  drawAt(105.00001);
  EXPECT_FLOAT_EQ(p->age, 1);
}

TEST_F(Hearts, AFullStorageEmitsNothingUntilOneDies) {
  border->emitter.rate = 0;
  for (int i = 0; i < HeartParticles::Storage::capacity; i++) border->hearts.add()->lifetime = 1000;
  // This heart is 0.4 s old at the first draw and still alive; the second would make it 0.8 s old,
  // past its lifetime.
  border->hearts[7].lifetime = 0.5f;
  EXPECT_EQ(border->hearts.add(), nullptr);
  border->emitter.rate = 25;
  drawAt(100.4);
  // The 25 * 0.4 = 10 hearts due found no room. They are dropped, not saved up, or a burst would
  // follow as soon as places came free.
  EXPECT_EQ(border->hearts.nextId, 0);
  EXPECT_FLOAT_EQ(border->emitter.accumulator, 0);
  drawAt(100.8);  // heart 7 dies in this step, after the emission
  EXPECT_EQ(border->hearts.size(), HeartParticles::Storage::capacity - 1);
  drawAt(101.2);
  // Ten more were due, but the one free place takes one. Hearts added by hand do not count in
  // nextId.
  EXPECT_EQ(border->hearts.nextId, 1);
  EXPECT_EQ(border->hearts.size(), HeartParticles::Storage::capacity);
}

TEST_F(Hearts, AHeartFadesInHoldsAndShrinksToNothing) {
  border->emitter.rate = 0;
  Particle* p = border->hearts.add();
  p->lifetime = 1.5f;
  struct Case {
    double age;
    int alpha;
    float size;  // the quad's side, in units of the size unit
  };
  // Each reached by one step of 1/16 s, which float time and ages hold exactly.
  const Case cases[] = {
      {0.075, 127, 0.95f}, {0.15, 255, 0.9f}, {0.45, 255, 0.7f}, {0.75, 255, 0.5f}, {1.125, 127, 0.25f}, {1.5, 0, 0},
  };
  double t = 100;
  for (const Case& c : cases) {
    // Set one step short, so that the draw itself brings the heart to the wanted age.
    p->age = float(c.age) - 0.0625f;
    t += 0.0625;
    drawAt(t);
    // Holds for the last case too: a heart whose age equals its lifetime is still stored and
    // drawn, with no size.
    ASSERT_EQ(border->hearts.size(), 1) << c.age;
    ASSERT_EQ(border->filledVertices, 4);
    const uint32_t colour = border->colours[0];
    const int alpha = int(colour >> 24);
    EXPECT_NEAR(alpha, c.alpha, 1) << c.age;
    EXPECT_EQ(colour & 0xffffffu, 0xffffffu) << "white";
    // The distance between neighbouring corners gives the side whatever the quad's rotation.
    const Vec2f a = border->vertices[0], b = border->vertices[1];
    EXPECT_NEAR(std::hypot(a.x - b.x, a.y - b.y), c.size * 20, 0.01) << c.age;
  }
}

}  // namespace
