// tests/desktop/gui/popup/gui_message_window_test.cpp - message window layout and tags, popped messages and questions with their answers, the one-at-a-time message, and a popup drawn under Mesa.
#include "desktop/gui/popup/gui_message_window.h"

#include "desktop/gui/core/gui_function_callback.h"
#include "desktop/gui/doc/gui_doc_view.h"
#include "desktop/gui/popup/gui_message_box.h"
#include "desktop/gui/popup/gui_message_button.h"
#include "desktop/gui/popup/gui_message_once.h"
#include "desktop/gui/popup/gui_pop_message_window.h"
#include "desktop/gui/process_hooks.h"
#include "desktop/render/process_hooks.h"
#include "tests/desktop/gui/gui_window_drawing.h"
#include "tests/desktop/gui/popup/gui_popup_support.h"
#include <cmath>
#include <functional>

namespace {

using guitest::PopupFixture;

// Exercises message windows at two levels: built directly, to check layout and parts, and raised
// through the popup manager, to check answers and lifetimes. A raised window is fetched from the
// top of the manager's stack and its buttons are found by label. Such tests follow one path:
// settle until the window is open, tap, take one short frame to see the closing state, then settle
// again and read the answer. Callbacks capture locals by reference, so a window has to be closed
// before those locals go out of scope. The last fixture walks the same path with real pixels.
class Messages : public PopupFixture {
 protected:
  // The window on top of the manager's stack, or null.
  GUIPopMessageWindow* shownWindow() {
    // Calling back() on an empty stack is undefined, so the empty case is answered first.
    if (manager->getStack().empty()) return nullptr;
    // A popup of another type on top gives null instead of a wrongly typed pointer.
    return dynamic_cast<GUIPopMessageWindow*>(manager->getStack().back().control);
  }
  // Gives null when no button carries the label. Callers hand the result straight to tapCentreOf,
  // so the label must be one the window shows.
  GUIButton* button(GUIPopMessageWindow* w, const char* label) {
    for (GUIButton* b : w->buttons)
      if (b->label.getText() == label) return b;
    return nullptr;
  }
};

TEST_F(Messages, ButtonsShareTheBottomRowAndTheLastLabelAnswersZero) {
  struct Case {
    std::vector<const char*> labels;
    std::vector<float> xs, widths;
    std::vector<int64_t> tags;
    const char* note;
  };
  // The 300 units are split into equal columns and a button takes nine tenths of one: two columns
  // of 150 give width 135 and x 7.5, cut to 7. A lone OK button keeps the width of the two-button
  // case, at (300 − 135) / 2 = 82.5, cut to 82. Tags count down to 0 from left to right.
  const Case cases[] = {
      {{}, {82}, {135}, {0}, "no labels: one OK button, centred"},
      {{"Yes", "No"}, {7, 157}, {135, 135}, {1, 0}, "two"},
      {{"A", "B", "C"}, {5, 105, 205}, {90, 90, 90}, {2, 1, 0}, "three"},
  };
  for (const Case& c : cases) {
    GUIMessageWindow w("Title", "Body", c.labels.data(), int(c.labels.size()), 0xff000000, 0, 0, nullptr);
    w.setRect(0, 0, 300, 200);
    w.layoutIfNeeded();
    // Stops the test on a wrong count, since the loop indexes the expectation vectors by button.
    ASSERT_EQ(w.buttons.size(), c.xs.size()) << c.note;
    const float bh = w.titleBarHeight();
    for (size_t i = 0; i < w.buttons.size(); i++) {
      const Rectf r = w.buttons[i]->getRect();
      EXPECT_EQ(r.x, c.xs[i]) << c.note << " button " << i;
      EXPECT_EQ(r.width, c.widths[i]) << c.note << " button " << i;
      EXPECT_EQ(r.y, 200 - bh) << c.note;
      EXPECT_EQ(w.buttons[i]->tag, c.tags[i]) << c.note << " button " << i;
    }
    if (c.labels.empty()) {
      EXPECT_EQ(w.buttons[0]->label.getText(), "OK");
    }
    EXPECT_EQ(w.titleLabel->getRect().height, bh);
    EXPECT_EQ(w.content->getRect().y, 1.1f * bh);
    // With a title bar of 9 the content starts at 9.9 and is 200 − 20.7 = 179.3 high, cut to 179.
    EXPECT_EQ(w.content->getRect().height, std::trunc(200 - 2.3f * bh));
  }
}

TEST_F(Messages, PartsAreChildrenInOrderAndAWideTitleWidensTheWindow) {
  // Box font: line height 10, so the title bar is int(1.2 × 10 × 0.8) = 9.
  GUIMessageWindow narrow("A long title", "hi", nullptr, 0, 0xff000000, 0xffffffff, 0xff00ff00, nullptr);
  EXPECT_EQ(narrow.titleBarHeight(), 9);
  // The window got a non-zero last colour and so has an outline; the second window below passes 0
  // and has none.
  ASSERT_NE(narrow.outlineImage, nullptr);
  const std::vector<GUIControl*> order = {narrow.outlineImage, narrow.titleLabel, narrow.textView,
                                          narrow.buttons[0]};
  EXPECT_EQ(narrow.getChildren(), order);
  EXPECT_EQ(narrow.color, 0xffffffffu);
  // Title 12 characters + margins 4, plus 2 × 9 and 0.4 line heights; the body is one row of 12 plus int(2.3 × 9).
  EXPECT_EQ(narrow.getPreferredSize().x, 124 + 18 + 4);
  // One row of 10 + 2, and 2.3 × 9 = 20.7 cut to 20, make 32.
  EXPECT_EQ(narrow.getPreferredSize().y, 12 + 20);
  GUIMessageWindow wide("T", "a body of twenty-five ch.", nullptr, 0, 0xff000000, 0, 0, nullptr);
  EXPECT_EQ(wide.outlineImage, nullptr);
  // The title "T" would need only 14 + 18 + 4 = 36, against 259 for the 25 characters of the body.
  EXPECT_EQ(wide.getPreferredSize().x, 2 * 4 + 250 + 1) << "the body's width wins";
}

TEST_F(Messages, ShowMessageHasOneOKButtonReportedAfterTheWindowClosed) {
  std::vector<int> answers;
  GUIPopMessageWindow* seen = nullptr;
  // Starts as true so that the false expected below also proves that onWindow ran.
  bool onScreenAtOnWindow = true;
  showMessage("Note", "Saved.", [&](int tag) { answers.push_back(tag); },
              [&](GUIPopMessageWindow* w) {
                seen = w;
                onScreenAtOnWindow = !manager->getStack().empty();
              });
  // The window function runs inside showMessage, so seen is set without any frame having passed.
  ASSERT_NE(seen, nullptr);
  EXPECT_FALSE(onScreenAtOnWindow) << "onWindow runs before the window is shown";
  GUIPopMessageWindow* w = shownWindow();
  ASSERT_EQ(w, seen);
  ASSERT_EQ(w->buttons.size(), 1u);
  EXPECT_EQ(w->buttons[0]->label.getText(), "OK");
  EXPECT_EQ(w->buttons[0]->tag, 0);
  // Kind 0 is silent, which leaves the closing sound as the only one heard for a press.
  EXPECT_EQ(w->buttons[0]->soundKind, 0);
  EXPECT_EQ(manager->getCurrent().baseDuration, 0.4f);
  EXPECT_NE(w->textView, nullptr);
  settle();
  tapCentreOf(w->buttons[0]);
  frame(0.01);
  EXPECT_TRUE(answers.empty()) << "not before the closing animation";
  // The press stores the result and disables the button at once; only the answer function waits
  // for the window to go.
  EXPECT_EQ(w->result, 0);
  EXPECT_TRUE(w->buttons[0]->disabled);
  settle();
  EXPECT_EQ(answers, (std::vector<int>{0}));
}

TEST_F(Messages, AskYesNoAnswersOneZeroOrMinusOneOnlyAfterClosing) {
  struct Case {
    const char* tap;  // a button's label, "background" or "close"
    int answer;
    std::vector<int> sounds;
  };
  // A message button's own click plays kind 0 (silent); the closing sound is 9.
  const Case cases[] = {{"Yes", 1, {0, 9}}, {"No", 0, {0, 9}}, {"background", -1, {9}}, {"close", -1, {9}}};
  for (const Case& c : cases) {
    std::vector<int> answers;
    askYesNo("Question", "Go on?", [&](int a) { answers.push_back(a); });
    GUIPopMessageWindow* w = shownWindow();
    ASSERT_NE(w, nullptr) << c.tap;
    settle();
    // Drops whatever was heard while opening, so that the comparison covers the tap alone.
    guitest::heardSounds().clear();
    // The window is centred, so a point this close to the corner lies on the dimmed background.
    if (std::string(c.tap) == "background") tap(2, 2);
    else if (std::string(c.tap) == "close") tapCentreOf(&manager->closeButton);
    else tapCentreOf(button(w, c.tap));
    frame(0.01);
    EXPECT_TRUE(manager->busy) << c.tap;
    EXPECT_TRUE(answers.empty()) << c.tap;
    EXPECT_EQ(guitest::heardSounds(), c.sounds) << "one closing sound: " << c.tap;
    // Also needed before the loop goes round: the answer function refers to this round's vector.
    settle();
    EXPECT_EQ(answers, (std::vector<int>{c.answer})) << c.tap;
    EXPECT_TRUE(manager->getStack().empty()) << c.tap;
  }
}

TEST_F(Messages, ASecondPressWhileClosingChangesNothing) {
  std::vector<int> answers;
  askYesNo("Q", "?", [&](int a) { answers.push_back(a); });
  GUIPopMessageWindow* w = shownWindow();
  settle();
  GUIButton* yes = button(w, "Yes");
  GUIButton* no = button(w, "No");
  tapCentreOf(yes);
  // Delivers the first press on its own, so the window is already closing when the second one
  // arrives.
  frame(0.01);
  tapCentreOf(no);
  frame(0.01);
  EXPECT_TRUE(no->disabled);
  // Had the second press counted, the result would have become the 0 of "No".
  EXPECT_EQ(w->result, 1);
  settle();
  EXPECT_EQ(answers, (std::vector<int>{1}));
}

TEST_F(Messages, AnAnswerMayAskTheNextQuestionWhetherOrNotAPopupRemainsBelow) {
  struct Case {
    bool overAnother;
    const char* note;
  };
  for (const Case& c : {Case{false, "the last popup"}, Case{true, "over another message"}}) {
    if (c.overAnother) showMessage("Below", "stays", nullptr, nullptr);
    // Lets the lower message finish opening. A question asked during its zoom would wait in the
    // manager's queue, and shownWindow would find the lower message instead.
    settle();
    std::vector<int> answers;
    bool firstGone = false;
    askYesNo("First", "?", [&](int a) {
      answers.push_back(a);
      // The offset keeps the two answers apart: "No" to the second question is recorded as 10, not
      // as 0.
      askYesNo("Second", "?", [&](int b) { answers.push_back(10 + b); });
    });
    GUIPopMessageWindow* first = shownWindow();
    // Marks the moment its last reference goes. The window holds the only one, so the flag tells
    // when the window itself was destroyed.
    struct Flag : RefCount {
      explicit Flag(bool& f) : f(f) {}
      ~Flag() override { f = true; }
      bool& f;
    };
    // adopt takes over the reference that new created, so there is nothing left for the test to
    // release.
    first->userObject = CountedRef<RefCount>::adopt(new Flag(firstGone));
    settle();
    tapCentreOf(button(first, "Yes"));
    settle();
    EXPECT_TRUE(firstGone) << c.note;
    // The first window has gone and the second has come up, either alone or above the message that
    // stayed.
    ASSERT_EQ(manager->getStack().size(), c.overAnother ? 2u : 1u) << c.note;
    GUIPopMessageWindow* second = shownWindow();
    EXPECT_EQ(second->titleLabel->getText(), "Second") << c.note;
    EXPECT_TRUE(inBorder(second)) << c.note;
    tapCentreOf(button(second, "No"));
    settle();
    EXPECT_EQ(answers, (std::vector<int>{1, 10})) << c.note;
    if (c.overAnother) {
      // Closes the lower message too, so that both cases end with an empty stack.
      tapCentreOf(shownWindow()->buttons[0]);
      settle();
    }
    EXPECT_TRUE(manager->getStack().empty()) << c.note;
  }
}

TEST_F(Messages, ClosedCallbackRunsAtTheRedrawAfterTheAnswerWithTheWindowAlive) {
  std::vector<std::string> order;
  struct Owned : RefCount {
    explicit Owned(bool& gone) : gone(gone) {}
    ~Owned() override { gone = true; }
    bool& gone;
  };
  bool userObjectGone = false;
  // The closed callback is a lambda without captures, so it can reach the test's vector only
  // through a static pointer, which is set afresh on every run.
  static std::vector<std::string>* sink;
  sink = &order;
  showMessage("T", "x", [&](int) { order.push_back("answer"); }, [&](GUIPopMessageWindow* w) {
    w->closedCallback = GUIFunctionCallback::make([](const GUICallbackArg& arg, void*) {
      auto* window = static_cast<GUIPopMessageWindow*>(arg.object);
      // Reads the window's result and checks the kind of the argument; either one being wrong is
      // recorded as "closed?" and fails the comparison of the order.
      sink->push_back(arg.kind == GUICallbackArg::kHeldObject && window->result == 0 ? "closed alive" : "closed?");
    });
    // Owned writes to a local of this test when destroyed, so the window has to go before the test
    // returns.
    w->userObject = CountedRef<RefCount>::adopt(new Owned(userObjectGone));
  });
  GUIPopMessageWindow* w = shownWindow();
  settle();
  tapCentreOf(w->buttons[0]);
  settle();
  EXPECT_EQ(order, (std::vector<std::string>{"answer", "closed alive"}));
  EXPECT_TRUE(userObjectGone) << "the window went after its closed callback, and the user object with it";
}

// A manager that turns texts beginning with "<" into a document view, as the application's does.
class MarkupManager : public GUIPopupManager {
 public:
  // Null means that the message stays plain text. A new view is returned with its first reference,
  // which passes to the window, as the reference count of 1 in the test below shows.
  GUIControl* contentForMessage(const std::string& text) override {
    if (text.empty() || text[0] != '<') return nullptr;
    made = new GUIDocView;
    made->layout.defaultText = 0xff000000;
    made->setText(text);
    return made;
  }
  // A bare pointer without a reference, valid only while the window holding the view is open.
  GUIDocView* made = nullptr;
};

TEST_F(Messages, AMessageTheManagerTurnsIntoAControlShowsThatControl) {
  auto* markup = new MarkupManager;
  // The manager refuses to show anything without a root, so the replacement needs the fixture's.
  markup->root = root;
  manager->decref();
  manager = markup;
  // The message functions find their manager through this hook, not through the fixture's member,
  // so both have to be switched.
  guitest::fixtureManager() = markup;
  showMessage("T", "<b>bold</b>", nullptr, nullptr);
  GUIPopMessageWindow* w = shownWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->textView, nullptr);
  EXPECT_EQ(w->content, markup->made);
  EXPECT_EQ(markup->made->getParent(), w);
  EXPECT_EQ(markup->made->getRefCount(), 1) << "held by the window only";
  EXPECT_GE(w->getPreferredSize().x, markup->made->getPreferredWidth()) << "the document sizes the window";
  settle();
  EXPECT_GT(w->content->getRect().width, 0);
  tapCentreOf(w->buttons[0]);
  settle();
  EXPECT_TRUE(manager->getStack().empty());
  // The same manager returns null for this text, and the window falls back to its own text view.
  showMessage("T", "plain", nullptr, nullptr);
  settle();
  EXPECT_NE(shownWindow()->textView, nullptr);
}

TEST_F(Messages, WithoutAManagerNothingIsShownAndNoFunctionRuns) {
  // Only the hook is emptied; the fixture's manager still exists, so its stack can be checked for
  // stray windows.
  guitest::fixtureManager() = nullptr;
  bool called = false;
  showMessage("T", "x", [&](int) { called = true; }, [&](GUIPopMessageWindow*) { called = true; });
  askYesNo("T", "x", [&](int) { called = true; });
  const char* labels[] = {"A"};
  showContentBox("T", nullptr, labels, 1, [&](int) { called = true; }, [&](GUIPopMessageWindow*) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_TRUE(manager->getStack().empty());
}

TEST_F(Messages, ShowContentBoxShowsTheGivenControl) {
  auto* body = new GUIControl;
  const char* labels[] = {"Close"};
  // No button or background tap answers 99, so it stands for "not answered yet".
  int answer = 99;
  showContentBox("T", body, labels, 1, [&](int a) { answer = a; }, nullptr);
  // Here the window takes a reference of its own, so the test gives up its reference right after
  // the call.
  body->decref();
  GUIPopMessageWindow* w = shownWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->content, body);
  settle();
  tapCentreOf(w->buttons[0]);
  settle();
  EXPECT_EQ(answer, 0);
}

TEST_F(Messages, ShowMessageOnceShowsNothingWhileItsWindowIsOpen) {
  guitest::fixtureManager() = nullptr;
  // With no manager nothing opens, and this call must not count as an open window.
  showMessageOnce("T", "before the manager exists");
  guitest::fixtureManager() = manager;
  showMessageOnce("T", "first");
  settle();
  ASSERT_EQ(manager->getStack().size(), 1u) << "the call without a manager did not block this one";
  EXPECT_EQ(shownWindow()->buttons.size(), 1u);
  showMessageOnce("T", "second");
  // A message that had merely been queued would come up by now; the unchanged stack shows that it
  // was dropped.
  settle();
  EXPECT_EQ(manager->getStack().size(), 1u);
  tapCentreOf(shownWindow()->buttons[0]);
  settle();
  ASSERT_TRUE(manager->getStack().empty());
  showMessageOnce("T", "third");
  settle();
  EXPECT_EQ(manager->getStack().size(), 1u);
  // Closes the third window as well, so that none is open when the test ends.
  tapCentreOf(shownWindow()->buttons[0]);
  settle();
}

TEST_F(Messages, TheReferenceEntryOfAskYesNoAsksWithACopy) {
  int answer = 99;
  // A named const function cannot bind to an rvalue reference, so the call has to use the entry
  // that takes a const reference.
  const GUIPopMessageWindow::ButtonFunction onAnswer = [&](int a) { answer = a; };
  askYesNo("Q", "?", onAnswer);
  GUIPopMessageWindow* w = shownWindow();
  ASSERT_NE(w, nullptr);
  settle();
  tapCentreOf(button(w, "No"));
  settle();
  EXPECT_EQ(answer, 0);
}

// Stands in for the factory: each call gives a new button whose one reference goes to the caller.
GUIButton* greenButton() {
  auto* b = new GUIButton;
  b->states[GUIButton::NORMAL].backgroundColour = 0xff00ff00;
  // Comes after the change of colour, so that the button takes on its new state.
  b->updateAppearance();
  return b;
}

TEST_F(Messages, ButtonsComeFromTheReplaceableFactory) {
  GUIButton* plain = defaultMessageButton();
  EXPECT_EQ(plain->states[GUIButton::NORMAL].backgroundColour, 0xffff0000u);
  EXPECT_EQ(plain->states[GUIButton::PRESSED].labelColour, 0xff000000u);
  EXPECT_EQ(plain->background.mode, GUIImage::NINE_PART);
  EXPECT_EQ(plain->background.sliceSize, 7) << "int(0.7 × line height 10)";
  EXPECT_EQ(plain->label.marginLeft, 8);
  EXPECT_EQ(plain->label.font, font);
  plain->decref();
  messageButtonFactory = greenButton;
  GUIMessageWindow w("T", "x", nullptr, 0, 0xff000000, 0, 0, nullptr);
  // The window makes its buttons in its constructor, so the global factory can be put back at
  // once, before a failing check could leave it changed.
  messageButtonFactory = defaultMessageButton;
  EXPECT_EQ(w.buttons[0]->states[GUIButton::NORMAL].backgroundColour, 0xff00ff00u);
  // The window built directly clicks with 9; in windows raised by showMessage the closing plays
  // that sound and the button stays silent.
  EXPECT_EQ(w.buttons[0]->soundKind, 9);
}

// The question drawn in the 64 × 64 window over a white screen, read back,
// then answered by taps. Without a font no text covers the buttons; sizes
// come from the screen scale (0.7 cm is 6.9 pixels at 25 dpi).
class DrawnQuestion : public Messages {
 protected:
  void SetUp() override {
    Messages::SetUp();
    // Done after the base set-up, which provides the box font.
    defaultGuiFont = nullptr;
    guiSetScreenScale(glwindow::kWidth, glwindow::kHeight, 25);
    makeRoot(glwindow::kWidth, glwindow::kHeight);
    // The usual border and margin would take too much of 64 pixels; these leave up to 64 − 2 × (2
    // + 2) = 56 for the window and keep the corner pixel on the background.
    manager->borderWidth = 2;
    manager->areaMargin = 2;
    // A known white below the dimming layer makes the expected grey computable.
    add(root, "screen", 0, 0, glwindow::kWidth, glwindow::kHeight)->color = 0xffffffff;
    drawing.begin();
  }
  void TearDown() override {
    // Undone in reverse order: drawing ends while the controls still exist, then the scale is
    // reset and the base fixture releases the rest.
    drawing.end();
    guiResetScreenScale();
    Messages::TearDown();
  }
  // One colour byte as an int, so that differences can be negative: 0xff0000 with shift 16 gives
  // 255, with shift 0 gives 0.
  static int channel(uint32_t rgb, int shift) { return int((rgb >> shift) & 0xff); }

  WindowDrawing drawing;
};

TEST_F(DrawnQuestion, ThePopupDimsTheScreenShowsItsButtonsAndAnswersTaps) {
  struct Case {
    const char* tap;
    int answer;
  };
  for (const Case& c : {Case{"Yes", 1}, Case{"No", 0}, Case{"background", -1}}) {
    std::vector<int> answers;
    askYesNo("Q", "Go?", [&](int a) { answers.push_back(a); });
    GUIPopMessageWindow* w = shownWindow();
    ASSERT_NE(w, nullptr);
    settle();
    // Wipes the frames of the opening animation, so the pixels read below come from a single
    // redraw.
    glClear(GL_COLOR_BUFFER_BIT);
    frame(0.01);
    const uint32_t dimmed = WindowDrawing::colourAt(0, 0);
    // 0x88 is 136 of 255, so white keeps 255 − 136 = 119 = 0x77; the tolerance allows for rounding
    // in the blending.
    for (int shift : {0, 8, 16}) EXPECT_NEAR(channel(dimmed, shift), 0x77, 3) << "white under 0x88000000: " << c.tap;
    const Rectf border = manager->border.getScreenRect();
    // One pixel in from the left and bottom edges lies within the border's 2 pixels, where the
    // content does not reach.
    EXPECT_EQ(WindowDrawing::colourAt(int(border.x) + 1, int(border.y + border.height) - 2), 0xffffffu)
        << "the border's picture, plain white without its texture";
    for (GUIButton* b : w->buttons) {
      const Rectf r = b->getScreenRect();
      // Makes sure that the sample one pixel inside the corner really falls on the button.
      ASSERT_GT(r.width, 2) << c.tap;
      ASSERT_GT(r.height, 2) << c.tap;
      EXPECT_EQ(WindowDrawing::colourAt(int(r.x) + 1, int(r.y) + 1), 0xff0000u) << "a red button: " << c.tap;
    }
    if (std::string(c.tap) == "background") tap(0, 0);
    else tapCentreOf(button(w, c.tap));
    frame(0.01);
    EXPECT_TRUE(answers.empty()) << c.tap;
    settle();
    EXPECT_EQ(answers, (std::vector<int>{c.answer})) << c.tap;
    // Cleared again, since the dimmed picture of the earlier frame must not be what is read.
    glClear(GL_COLOR_BUFFER_BIT);
    frame(0.01);
    EXPECT_EQ(WindowDrawing::colourAt(0, 0), 0xffffffu) << "undimmed after closing: " << c.tap;
  }
}

}  // namespace
