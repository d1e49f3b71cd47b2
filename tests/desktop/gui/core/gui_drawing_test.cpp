// tests/desktop/gui/core/gui_drawing_test.cpp - a tree of coloured controls drawn under Mesa and read back, and drawing that changes the tree.
#include "desktop/gui/core/gui_control.h"

#include "desktop/gui/core/gui_clip_stack.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/render/gl/render_surface.h"
#include "tests/desktop/gui/gui_test_support.h"
#include "tests/desktop/gui/gui_window_drawing.h"
#include "tests/desktop/render/gl_window_environment.h"
#include "tests/desktop/render/shaded_fragments.h"
#include <algorithm>
#include <functional>

namespace {

using glwindow::kHeight;
using glwindow::kWidth;
using guitest::GUIFixture;
using guitest::Journal;
using guitest::Recorder;

// The window cleared to black, GUI coordinates from the top-left corner.
class Drawing : public guitest::OnWindow<GUIFixture> {
 protected:
  static uint32_t colourAt(int x, int y) { return WindowDrawing::colourAt(x, y); }
  // Colours are written as 0xAARRGGBB, while colourAt compares as 0xRRGGBB, so an expected pixel
  // drops the top byte: 0xffff0000 on an opaque control reads back as 0xff0000.
  Recorder* coloured(GUIControl* parent, const char* name, float x, float y, float w, float h, uint32_t argb) {
    Recorder* r = add(parent, name, x, y, w, h);
    r->color = argb;
    return r;
  }
};

TEST_F(Drawing, EachControlShowsItsColourAtItsPlace) {
  Recorder* panel = coloured(root, "panel", 0, 0, 32, 64, 0xffff0000);
  coloured(panel, "inPanel", 8, 8, 16, 16, 0xff00ff00);  // translated twice
  coloured(root, "blue", 32, 0, 32, 32, 0xff0000ff);
  // An 8 pixel square moved to (40, 40) and doubled covers 40 to 56 both ways. The spot at 54 is
  // therefore inside only if the scale is applied, and 58 is outside.
  Recorder* scaled = coloured(root, "scaled", 0, 0, 8, 8, 0xffffff00);
  Transform2D t;
  t.setTranslation({40, 40});
  t.scale(2, 2);
  scaled->setGeometry(t);
  // It lies over the red panel, so if it were drawn the spot at (2, 50) would read white instead
  // of red.
  coloured(root, "hidden", 0, 40, 16, 16, 0xffffffff)->setVisible(false);
  Recorder* translucent = coloured(root, "half", 8, 40, 8, 8, 0x80ffffff);
  root->draw();
  struct Spot {
    int x, y;
    uint32_t rgb;
    const char* what;
  };
  const Spot spots[] = {
      {2, 2, 0xff0000, "panel"},       {12, 12, 0x00ff00, "child inside the panel"},
      {30, 30, 0xff0000, "panel beside the child"}, {50, 10, 0x0000ff, "blue"},
      {44, 44, 0xffff00, "scaled, within its first 8 pixels"}, {54, 54, 0xffff00, "scaled, beyond 8 pixels"},
      {58, 58, 0x000000, "past the scaled control"}, {2, 50, 0xff0000, "hidden control not drawn"},
      {40, 60, 0x000000, "nothing there"},
  };
  for (const Spot& s : spots) EXPECT_EQ(colourAt(s.x, s.y), s.rgb) << s.what;
  // The point lies in the half-transparent white square over the red panel. Red stays at 0xff, and
  // green rises from 0 to about 0xff × 0x80 / 0xff = 0x80; the tolerances allow for rounding in
  // the blend.
  uint32_t blended = colourAt(12, 44);
  EXPECT_NEAR(int(blended >> 16), 0xff, 1) << "white over red";
  EXPECT_NEAR(int((blended >> 8) & 0xff), 0x80, 2) << "half white over red";
  EXPECT_FALSE(translucent->dirty);
}

// A background over the whole window is a clear, not a fill: only the child's pixels are shaded.
TEST_F(Drawing, AnOpaqueBackgroundOverTheWholeWindowIsClearedNotShaded) {
  Recorder* screen = coloured(root, "screen", 0, 0, kWidth, kHeight, 0xff3060a0);
  coloured(screen, "child", 8, 8, 16, 16, 0xff00ff00);
  // The count is negative when the driver cannot deliver one. The pixel checks come before the
  // skip so that they run on every driver.
  const long long shaded = shadedFragments([&] { root->draw(); });
  EXPECT_EQ(colourAt(40, 40), 0x3060a0u);
  EXPECT_EQ(colourAt(0, kHeight - 1), 0x3060a0u);
  EXPECT_EQ(colourAt(kWidth - 1, 0), 0x3060a0u);
  EXPECT_EQ(colourAt(12, 12), 0x00ff00u);
  if (shaded < 0) GTEST_SKIP() << "the driver does not count shaded fragments";
  // The child has 16 × 16 = 256 pixels and the limit is twice that, 512. Filling a 64 × 64 window
  // would shade 4096, so a fill cannot pass unnoticed.
  EXPECT_LE(shaded, 2 * 16 * 16) << "the child's square, not the whole window";
}

// At the top of the tree a later child that hides all of it leaves the children before it undrawn;
// below the top an earlier child may reach beyond its parent, so it is drawn however its parent is hidden.
TEST_F(Drawing, OnlyAtTheRootAChildHidingItAllLeavesTheChildrenBeforeItUndrawn) {
  struct Case {
    const char* note;
    uint32_t coverColour;
    // Runs after the whole tree is built, just before drawing. An empty function leaves the cover
    // opaque and exactly as large as the root.
    std::function<void(Recorder& cover, Recorder& inside)> change;
    bool underDrawn;
  };
  const Case cases[] = {
      {"opaque over all of the root", 0xff00ff00, {}, false},
      {"translucent", 0xee00ff00, {}, true},
      {"a pixel short of the right edge", 0xff00ff00, [](Recorder& c, Recorder&) { c.setSize(kWidth - 1, kHeight); },
       true},
      {"a pixel short of the top", 0xff00ff00, [](Recorder& c, Recorder&) { c.setRect(0, 1, kWidth, kHeight); }, true},
      {"fading", 0xff00ff00, [](Recorder& c, Recorder&) { c.alpha = 0.5f; }, true},
      {"animating", 0xff00ff00,
       [](Recorder& c, Recorder&) {
         // Only color2 changes between the two saves, so the cover's color stays opaque. The
         // running animation alone must be enough to keep the control beneath it drawn.
         c.animSaveStart();
         c.color2 = 0;
         c.animSaveEnd();
         c.animStart(nullptr, 1000);
       },
       true},
      {"turned", 0xff00ff00,
       [](Recorder& c, Recorder&) {
         // Doubling makes the cover reach far past the right and bottom edges, but a turned
         // rectangle still does not count as hiding the root.
         Transform2D t = Transform2D::rotation(0.01f);
         t.scale(2, 2);
         c.setGeometry(t);
       },
       true},
      {"hidden", 0xff00ff00, [](Recorder& c, Recorder&) { c.setVisible(false); }, true},
      {"without a colour, through its last child opaque over all of it", 0,
       [](Recorder&, Recorder& inside) { inside.setRect(0, 0, kWidth, kHeight); }, false},
      {"without a colour, its opaque child short of its bottom", 0,
       [](Recorder&, Recorder& inside) { inside.setRect(0, 0, kWidth, kHeight - 1); }, true},
  };
  for (const Case& k : cases) {
    // Children are drawn in the order they are added: "under" is what may be skipped, "cover" with
    // its child "inside" may hide it, and "over" comes last and must be drawn in each case.
    coloured(root, "under", 0, 0, kWidth, kHeight, 0xffff0000);
    Recorder* cover = coloured(root, "cover", 0, 0, kWidth, kHeight, k.coverColour);
    Recorder* inside = coloured(cover, "inside", 0, 0, 8, 8, 0xff00ff00);
    coloured(root, "over", 0, 0, 4, 4, 0xff0000ff);
    if (k.change) k.change(*cover, *inside);
    // Empties the journal so that it holds only what this one draw records.
    take();
    root->draw();
    const Journal drawn = take();
    const bool under = std::find(drawn.begin(), drawn.end(), "under.draw") != drawn.end();
    EXPECT_EQ(under, k.underDrawn) << k.note;
    EXPECT_EQ(drawn.back(), "over.draw") << k.note;
    if (!k.underDrawn) {
      // The centre is clear of the small blue square, so it shows green from the cover or, when
      // the cover has no colour, from its enlarged child.
      EXPECT_EQ(colourAt(kWidth / 2, kHeight / 2), 0x00ff00u) << k.note;
    }
    // One case leaves an animation running; it is ended before the controls are removed.
    cover->stopAnimation(false);
    root->removeAllChildren();
  }
  Recorder* container = add(root, "container", 8, 8, 16, 16);
  // In root coordinates the container spans 8 to 24 and this child 0 to 32. The cover hides all of
  // the container but not all of this child, so skipping it would lose the red at (2, 2).
  coloured(container, "reaching", -8, -8, 32, 32, 0xffff0000);
  coloured(container, "cover", 0, 0, 16, 16, 0xff00ff00);
  take();
  // The container has no colour of its own, so pixels left by the cases above would otherwise
  // remain and could satisfy the checks.
  glClear(GL_COLOR_BUFFER_BIT);
  root->draw();
  EXPECT_EQ(take(), (Journal{"container.draw", "reaching.draw", "cover.draw"}));
  EXPECT_EQ(colourAt(2, 2), 0xff0000u) << "what reaches beyond the container";
  EXPECT_EQ(colourAt(16, 16), 0x00ff00u);
}

TEST_F(Drawing, RemovalsDuringDrawingKeepTheLoopOnTheRightSibling) {
  struct Case {
    const char* note;
    bool removeSelf;  // b removes itself, else b removes a
    Journal firstFrame;
    Journal secondFrame;
  };
  const Case cases[] = {
      {"an earlier sibling removed", false, {"a.draw", "b.draw", "c.draw"}, {"b.draw", "c.draw"}},
      {"the drawn control removes itself", true, {"a.draw", "b.draw"}, {"a.draw", "c.draw"}},
  };
  for (const Case& k : cases) {
    Recorder* a = add(root, "a", 0, 0, 1, 1);
    Recorder* b = add(root, "b", 0, 0, 1, 1);
    add(root, "c", 0, 0, 1, 1);
    bool once = true;
    // Acts in the first frame only, so the second frame shows the order of the children that
    // remain. With a, b, c at 0, 1, 2, removing a moves c to index 1, and the loop must step back
    // to reach it. When b removes itself, c also moves to index 1 but is not drawn until the next
    // frame.
    b->onDraw = [&, b, a] {
      if (!once) return;
      once = false;
      if (k.removeSelf) b->removeFromParent();
      else root->removeChild(a);
      // Recording through b after its removal shows that the control outlives its own draw call
      // even when the tree has let go of it.
      if (k.removeSelf) b->note("stillDrawing");
    };
    root->draw();
    Journal first = take();
    if (k.removeSelf) {
      EXPECT_EQ(first.back(), "b.stillDrawing") << k.note;
      first.pop_back();
    }
    EXPECT_EQ(first, k.firstFrame) << k.note;
    // Outside a draw the index is -1, so later changes to the children have no running loop to
    // correct.
    EXPECT_EQ(root->drawIndex, -1);
    root->draw();
    EXPECT_EQ(take(), k.secondFrame) << k.note;
    root->removeAllChildren();
  }
}

TEST_F(Drawing, AChildAddedBelowTheDrawnOneIsDrawnNextFrame) {
  Recorder* a = add(root, "a", 0, 0, 1, 1);
  add(root, "b", 0, 0, 1, 1);
  bool once = true;
  a->onDraw = [&] {
    if (!once) return;
    once = false;
    auto* early = new Recorder(journal, "early");
    // Inserting at index 0 moves a from 0 to 1 and b to 2. A loop that kept its old index would
    // come to a again and draw it twice.
    root->addChild(early, 0);
    // Gives up the creator's reference; the tree keeps the control alive from here on.
    early->decref();
  };
  root->draw();
  EXPECT_EQ(take(), (Journal{"a.draw", "b.draw"}));
  root->draw();
  EXPECT_EQ(take(), (Journal{"early.draw", "a.draw", "b.draw"}));
}

// A chain of `depth` controls, each one pixel right of its parent, in a
// container at (8, 8): the deepest holds a green box, the first level draws a
// blue box after the chain, the container a red one.
TEST_F(Drawing, TreesDeeperThanTheMatrixStackDrawInPlace) {
  for (int depth : {18, 19, 20, 24}) {
    Recorder* container = add(root, "container", 8, 8, 40, 40);
    GUIControl* level = container;
    GUIControl* first = nullptr;
    for (int i = 0; i < depth; i++) {
      // Each level is the child of the one before, so the offsets add up: the deepest level starts
      // at x = 8 + depth.
      level = add(level, "level", 1, 0, 30, 30);
      if (!first) first = level;
    }
    coloured(level, "deepest", 0, 0, 4, 4, 0xff00ff00);
    coloured(first, "afterChain", 0, 20, 4, 4, 0xff0000ff);
    coloured(container, "afterAll", 0, 30, 8, 8, 0xffff0000);
    glClear(GL_COLOR_BUFFER_BIT);
    root->draw();
    // At depth 24 the green box spans x 32 to 36 and y 8 to 12, and (33, 9) is read. A transform
    // lost on the way down would put the box elsewhere.
    EXPECT_EQ(colourAt(8 + depth + 1, 9), 0x00ff00u) << "deepest at depth " << depth;
    // The first level starts at (9, 8), so its box covers y 28 to 32. It is drawn after the chain
    // and lands there only if the first level's transform was restored.
    EXPECT_EQ(colourAt(10, 29), 0x0000ffu) << "drawn after the deepest, depth " << depth;
    EXPECT_EQ(colourAt(10, 40), 0xff0000u) << "drawn after the chain, depth " << depth;
    // Without the container's offset of (8, 8) the red box would start at (0, 30) and cover this
    // point.
    EXPECT_EQ(colourAt(2, 32), 0u) << "nothing at the root's origin, depth " << depth;
    root->removeAllChildren();
  }
}

TEST_F(Drawing, TheClipStackCutsDrawingToItsTop) {
  RenderSurface surface;
  surface.setSize(kWidth, kHeight);
  RenderSurface::setCurrent(&surface);
  EXPECT_EQ(clipIntersect({1, 2, 3, 4}).width, 3) << "an empty stack leaves the rectangle";
  clipPush({0, 0, 16, 16});
  // Cutting x 8 to 28 at 16 leaves a width of 8; y 8 to 12 lies wholly inside, so the height stays
  // 4.
  Rectf cut = clipIntersect({8, 8, 20, 4});
  EXPECT_EQ(cut.x, 8);
  EXPECT_EQ(cut.width, 8);
  EXPECT_EQ(cut.height, 4);
  // The left edge is 20 and the right is cut to 16, giving 16 - 20 = -4. The size is not raised to
  // zero, so a caller must test for a negative one.
  EXPECT_LT(clipIntersect({20, 20, 4, 4}).width, 0) << "apart: a negative size";
  GUIControl wide;
  wide.setSize(kWidth, kHeight);
  wide.color = 0xffff0000;
  wide.drawBackground();
  EXPECT_EQ(colourAt(8, 8), 0xff0000u);
  EXPECT_EQ(colourAt(30, 30), 0u);
  clipPush(clipIntersect({0, 0, 8, 8}));
  clipPop();
  EXPECT_EQ(clipDepth(), 1);
  // Suspending lifts the clip while its entry stays on the stack, so the point outside the 16
  // pixel square can now be painted.
  clipSuspend();
  wide.color = 0xff00ff00;
  wide.drawBackground();
  EXPECT_EQ(colourAt(30, 30), 0x00ff00u) << "suspended";
  clipResume();
  clipPop();
  clipPop();  // empty: nothing
  EXPECT_EQ(clipDepth(), 0);
  wide.color = 0xff0000ff;
  wide.drawBackground();
  EXPECT_EQ(colourAt(60, 60), 0x0000ffu);
  // The surface is a local, so it must stop being current before it is destroyed at the end of the
  // test.
  RenderSurface::setCurrent(nullptr);
}

}  // namespace
