// tests/desktop/gui/controls/gui_containers_test.cpp - containers that shape, clip, block or redirect what lies inside them, the GL view and the focus ring.
#include "desktop/gui/controls/gui_blocker.h"
#include "desktop/gui/controls/gui_borrow.h"
#include "desktop/gui/controls/gui_clip.h"
#include "desktop/gui/controls/gui_gl_view.h"
#include "desktop/gui/controls/gui_keep_aspect.h"
#include "desktop/gui/controls/gui_touch_redirector.h"
#include "desktop/gui/core/gui_clip_stack.h"
#include "desktop/gui/core/gui_focus_ring.h"
#include "desktop/gui/core/gui_function_callback.h"
#include "desktop/gui/core/gui_settings.h"
#include "desktop/gui/core/gui_tooltip_info.h"
#include "desktop/render/gl/gl_viewport.h"
#include "desktop/render/gl/render_surface.h"
#include "tests/desktop/gui/gui_test_support.h"

namespace {

using guitest::GUIFixture;
using guitest::Journal;
using guitest::Recorder;

using Containers = GUIFixture;

// Exercises containers that place, clip, block or redirect their children, then a GL view and the
// focus ring. Recorder children write the touches and draws that reach them into a journal, and
// take() hands that journal over and empties it, so each check sees what happened since the last
// one. Touches enter through the root and are routed from there. Controls are created with one
// reference, handed to the tree and then released, so the pointers kept by the tests are borrowed
// unless a test releases its own later.
TEST_F(Containers, KeepAspectCentresItsFirstChild) {
  struct Case {
    float w, h, aspect;
    Rectf child;
  };
  // The aspect is width over height: 200 by 100 at aspect 4 gives a child of 200 by 50, placed at
  // (100 - 50) / 2 = 25. In the last row the spare unit would give 0.5, and the position comes out
  // as a whole 0.
  for (const Case& c : {Case{200, 100, 1, {50, 0, 100, 100}}, Case{100, 200, 1, {0, 50, 100, 100}},
                        Case{200, 100, 4, {0, 25, 200, 50}}, Case{101, 100, 1, {0, 0, 100, 100}}}) {
    auto* keep = new GUIKeepAspect(c.aspect);
    root->addChild(keep);
    keep->decref();
    Recorder* child = add(keep, "child", 0, 0, 1, 1);
    add(keep, "second", 3, 4, 5, 6);
    keep->setRect(0, 0, c.w, c.h);
    keep->layoutIfNeeded();
    const Rectf r = child->getRect();
    EXPECT_EQ(r.x, c.child.x) << c.w << "x" << c.h << " aspect " << c.aspect;
    EXPECT_EQ(r.y, c.child.y) << c.w << "x" << c.h;
    EXPECT_EQ(r.width, c.child.width) << c.w << "x" << c.h;
    EXPECT_EQ(r.height, c.child.height) << c.w << "x" << c.h;
    EXPECT_EQ(keep->getChildren()[1]->getRect().x, 3) << "only the first child is placed";
    // Takes the container out before the next row builds its own, so that the rows do not stack up
    // under the root.
    keep->removeFromParent();
  }
}

TEST_F(Containers, BorrowStretchesEveryChildAndKeepsOneOnlyChild) {
  auto* borrow = new GUIBorrow();
  root->addChild(borrow);
  borrow->decref();
  EXPECT_EQ(borrow->firstChild(), nullptr);
  Recorder* a = add(borrow, "a", 1, 2, 3, 4);
  Recorder* b = add(borrow, "b", 5, 6, 7, 8);
  borrow->setRect(10, 10, 80, 40);
  borrow->layoutIfNeeded();
  for (GUIControl* c : {static_cast<GUIControl*>(a), static_cast<GUIControl*>(b)}) {
    EXPECT_EQ(c->getRect().x, 0);
    EXPECT_EQ(c->getRect().width, 80);
    EXPECT_EQ(c->getRect().height, 40);
  }
  // When the control is already first, setOnlyChild returns without removing the others, so b
  // stays. A new control, as below, replaces both.
  borrow->setOnlyChild(a);
  EXPECT_EQ(borrow->getChildren().size(), 2u) << "already the first child";
  auto* c = new GUIControl();
  borrow->setOnlyChild(c);
  c->decref();
  ASSERT_EQ(borrow->getChildren().size(), 1u);
  EXPECT_EQ(borrow->firstChild(), c);
}

void countTap(const GUICallbackArg& arg, void* count) {
  // The counter arrives as the callback's user data; a call without a sender is not counted.
  if (arg.object) ++*static_cast<int*>(count);
}

TEST_F(Containers, BlockerRunsItsCallbackOnATapOnly) {
  int taps = 0;
  auto* blocker = new GUIBlocker();
  blocker->setRect(0, 0, 200, 100);
  blocker->callback = GUIFunctionCallback::make(countTap, &taps);
  // Lets the rows read the counter right after end(), without running the queue.
  blocker->immediateCallbacks = true;
  root->addChild(blocker);
  blocker->decref();
  Recorder* inside = add(blocker, "inside", 150, 0, 50, 50);
  inside->captures = true;
  // A tap may travel less than three times this: 10 to 39.9 is 29.9 and still a tap, while 10 to
  // 40 is exactly 30 and already a drag.
  guiDragThreshold = 10;

  struct Case {
    float x0, y0, x1, y1;
    int taps;
    const char* what;
  };
  for (const Case& c : {Case{10, 60, 12, 61, 1, "a tap"}, Case{10, 60, 39.9f, 60, 1, "just under 3 thresholds"},
                        Case{10, 60, 40, 60, 0, "a drag of 3 thresholds"}, Case{160, 10, 160, 10, 0, "taken by a child"},
                        Case{300, 300, 300, 300, 1, "outside its rectangle it still blocks"}}) {
    taps = 0;
    begin(1, c.x0, c.y0);
    move(1, c.x1, c.y1);
    end(1, c.x1, c.y1);
    EXPECT_EQ(taps, c.taps) << c.what;
  }
  // Two touches at once: the first to end is no tap; a cancelled touch is none either.
  taps = 0;
  begin(1, 10, 60);
  // The second touch spoils the tap for both, so neither end runs the callback.
  begin(2, 20, 60);
  end(1, 10, 60);
  end(2, 20, 60);
  EXPECT_EQ(taps, 0);
  begin(3, 10, 60);
  cancel(3, 10, 60);
  // Cancelling resets the start point to the NO_TAP marker, so no tap is left pending.
  EXPECT_EQ(blocker->tapStart.x, GUIBlocker::NO_TAP);
  EXPECT_EQ(taps, 0);

  // Without immediate callbacks the tap's call waits for the next redraw.
  blocker->immediateCallbacks = false;
  begin(4, 10, 60);
  end(4, 10, 60);
  EXPECT_EQ(taps, 0);
  guiRunCalls();
  EXPECT_EQ(taps, 1);

  GUITouch touch(guitest::pointer(9, 160, 10));
  // Even over the child at x 150 to 200 the blocker answers with the blocked() marker.
  EXPECT_EQ(blocker->findTooltip(&touch), GUITooltipInfo::blocked());
}

}  // namespace
namespace {

class CountingView : public GUIGLView {
 public:
  void renderGL() override {
    renders++;
    // Read inside the call, since the view puts the previous viewport back once rendering is over.
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    lastViewport = {float(viewport[0]), float(viewport[1]), float(viewport[2]), float(viewport[3])};
  }
  void sizeChanged() override { changes++; }
  int renders = 0, changes = 0;
  Rectf lastViewport;
};

TEST_F(Containers, RedirectorClipGLViewAndFocusRing) {
  // The redirector hands new touches to its target; its own child never sees them.
  Recorder* target = add(root, "target", 150, 50, 10, 10);
  target->captures = true;
  auto* redirector = new GUITouchRedirector();
  redirector->setRect(0, 0, 100, 100);
  root->addChild(redirector);
  redirector->decref();
  Recorder* own = add(redirector, "own", 0, 0, 100, 100);
  own->captures = true;
  redirector->target = target;
  // The touch at (10, 10) is inside the redirector and its own child but far from the target at
  // (150, 50), so position plays no part in who gets it.
  begin(1, 10, 10);
  end(1, 10, 10);
  EXPECT_EQ(take(), (Journal{"target.began", "target.ended"}));
  target->visible = false;
  begin(2, 10, 10);
  end(2, 10, 10);
  EXPECT_EQ(take(), Journal{}) << "an invisible target takes nothing";
  redirector->removeFromParent();

  // A clip scrolled out of the current clip draws nothing; inside it draws its children.
  auto* clip = new GUIClip();
  clip->setRect(20, 20, 40, 40);
  root->addChild(clip);
  clip->decref();
  add(clip, "inside", 0, 0, 10, 10);
  // clipRect is computed by the layout, so it has to run before the width is read or the clip is
  // drawn.
  clip->layoutIfNeeded();
  EXPECT_EQ(clip->clipRect.width, 40);
  take();
  // Starts from an empty stack, which makes the depth of 1 below the test's own push and nothing
  // else.
  clipReset();
  // This area ends at 10 and the clip begins at 20, so they share nothing and the child is not
  // drawn.
  clipPush({0, 0, 10, 10});
  clip->draw();
  EXPECT_EQ(take(), Journal{});
  clipPop();
  clipPush({0, 0, 200, 100});
  clip->draw();
  EXPECT_EQ(take(), Journal{"inside.draw"});
  EXPECT_EQ(clipDepth(), 1) << "the clip's own rectangle was popped";
  clipReset();
  clip->removeFromParent();

  // The GL view reports a size change only when the integer size changes.
  RenderSurface surface;
  surface.setSize(200, 100);
  RenderSurface::setCurrent(&surface);
  // The viewport that the view must put back after rendering; it is compared at the end of this
  // part.
  setViewport(0, 0, 200, 100);
  auto* view = new CountingView();
  view->setRect(10, 20, 30.2f, 40);
  root->addChild(view);
  view->decref();
  root->drawChild(view);
  // 30.2 and 30.7 both come to 30 whole units, so the view renders again but reports no change.
  // The one change counted is the first draw, when the size was first set.
  view->setRect(10, 20, 30.7f, 40);
  root->drawChild(view);
  EXPECT_EQ(view->renders, 2);
  EXPECT_EQ(view->changes, 1);
  EXPECT_EQ(view->viewWidth, 30);
  view->setRect(10, 20, 50, 40);
  root->drawChild(view);
  EXPECT_EQ(view->changes, 2);
  EXPECT_EQ(view->lastViewport.x, 10);
  // The view's lower edge is at 20 + 40 = 60 from the top, so its origin is 40 above the bottom of
  // a surface 100 high.
  EXPECT_EQ(view->lastViewport.y, 100 - 60) << "GL counts from the bottom";
  EXPECT_EQ(view->lastViewport.width, 50);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 200) << "the previous viewport is back";
  // The surface is local to this test, so the global pointer to it is cleared before it goes out
  // of scope.
  RenderSurface::setCurrent(nullptr);

  // The focus ring: the ring image around it, fading in on appear and out on disappear.
  auto* ring = new GUIFocusRing();
  root->setFocusDisplay(ring);
  ring->setThickness(4);
  const Rectf r{30, 30, 20, 10};
  // The first argument picks the transition: 1 appears, 3 moves, 2 disappears and takes a null
  // rectangle, 0 places the ring directly.
  ring->update(1, &r);
  EXPECT_EQ(ring->getRect().x, 30);
  ring->layoutIfNeeded();
  // The image reaches the thickness of 4 beyond the control on each side, so it starts at -4 and
  // is 20 + 2 * 4 = 28 wide.
  EXPECT_EQ(ring->ring.getRect().x, -4);
  EXPECT_EQ(ring->ring.getRect().width, 28);
  EXPECT_EQ(ring->ring.sliceSize, 7);
  EXPECT_EQ(ring->ring.mode, GUIImage::NINE_PART);
  EXPECT_TRUE(ring->ring.isAnimating());
  setTime(101);
  ring->ring.animationStep();
  EXPECT_EQ(ring->ring.color2, 0xffffffffu) << "faded in";
  const Rectf moved{60, 40, 20, 10};
  ring->update(3, &moved);
  EXPECT_TRUE(ring->isAnimating());
  ring->update(0, &r);
  EXPECT_EQ(ring->getRect().x, 30) << "a running move is not interrupted";
  setTime(102);
  // The position was still 30 when the direct update came, so arriving at 60 here is what shows
  // that the move went on to its own target.
  ring->animationStep();
  EXPECT_EQ(ring->getRect().x, 60);
  ring->update(2, nullptr);
  setTime(103);
  ring->ring.animationStep();
  // The top byte is the alpha, so the fade is judged without regard to the colour.
  EXPECT_EQ(ring->ring.color2 >> 24, 0u) << "faded out";
  ring->update(0, &r);
  EXPECT_EQ(ring->getRect().x, 30) << "no animation: it jumps";
  root->setFocusDisplay(nullptr);
  // The test held its own reference throughout, which kept the ring usable after the root dropped
  // it.
  ring->decref();
}

}  // namespace
