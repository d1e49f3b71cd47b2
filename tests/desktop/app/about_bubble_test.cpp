// tests/desktop/app/about_bubble_test.cpp - the restricted banner's about bubble in the running application, its buttons clicked through the GLUT mouse callback: the help pages open and "<< Back" returns.
#include "desktop/app/app_screen.h"
#include "desktop/app/restricted_gui_banner.h"
#include "desktop/gui/controls/gui_button.h"
#include "desktop/gui/popup/help_bubble.h"
#include "desktop/gui/text/gui_label.h"
#include "tests/desktop/app/shipped_app.h"
#include "tests/test_support.h"
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// The visible button under control whose label reads text, or null.
GUIButton* findButton(GUIControl* control, const std::string& text) {
  if (!control->visible) return nullptr;
  if (auto* b = dynamic_cast<GUIButton*>(control))
    if (b->label.getText() == text) return b;
  for (GUIControl* child : control->getChildren())
    if (GUIButton* found = findButton(child, text)) return found;
  return nullptr;
}

class AboutBubble : public ShippedApp {
 protected:
  void SetUp() override {
    ShippedApp::SetUp();
    if (HasFatalFailure()) return;
    banner = appScreen()->restrictedBanner;
    ASSERT_NE(banner, nullptr) << "shown while the first show runs";
  }
  void clickCentre(GUIControl* c) {
    const Rectf r = c->getScreenRect();
    click(r.x + r.width / 2, r.y + r.height / 2);
  }
  // Clicks the bubble's button of that label; false when the bubble shows
  // none, or none a click reaches without scrolling.
  bool press(const std::string& label) {
    GUIButton* b = findButton(banner->getBubble(), label);
    if (!b) return false;
    const Rectf r = b->getScreenRect(), bubble = banner->getBubble()->getScreenRect();
    const float x = r.x + r.width / 2, y = r.y + r.height / 2;
    if (x < bubble.x || x >= bubble.x + bubble.width || y < bubble.y || y >= bubble.y + bubble.height) return false;
    click(x, y);
    return true;
  }
  // The share of the bubble's pixels that differ between two pictures.
  double changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    const Rectf r = banner->getBubble()->getScreenRect();
    int differ = 0, all = 0;
    for (int y = std::max(0, int(r.y)); y < std::min(H, int(r.y + r.height)); y += 2)
      for (int x = std::max(0, int(r.x)); x < std::min(W, int(r.x + r.width)); x += 2) {
        const size_t i = size_t((y * W + x) * 4);
        all++;
        if (std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 30) differ++;
      }
    return all ? double(differ) / all : 0;
  }
  // A picture once the bubble stopped changing: its pictures load in the background.
  std::vector<uint8_t> settledShot() {
    std::vector<uint8_t> last = shot();
    for (int i = 0; i < 500; i++) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      frames(2);
      std::vector<uint8_t> now = shot();
      if (changed(last, now) == 0) return now;
      last = now;
    }
    return last;
  }
  std::string bubbleText() { return banner->getBubble()->helpContent.label.getText(); }
  // The pictures the bubble's pages name that did not load.
  std::string missingPictures() {
    std::string missing;
    for (const LogCapture::Entry& e : log.entries())
      if (e.text.find("loading texture") != std::string::npos) missing += e.text + "\n";
    return missing;
  }

  LogCapture log{LOGGER_ALWAYS_RECEIVE};
  RestrictedGUIBanner* banner = nullptr;
};

TEST_F(AboutBubble, ItsButtonsOpenTheHelpPagesAndBackReturns) {
  clickCentre(banner->getInfoButton());
  ASSERT_TRUE(banner->isBubbleShown()) << "the info button opens the bubble";
  ASSERT_EQ(banner->getPage(), 0);
  const std::vector<uint8_t> title = settledShot();

  struct Case {
    const char* button;
    int page;
    const char* words;  // from its help file
  };
  for (const Case& c : {Case{"What is Animora?", 1, "genotype"}, Case{"About this app", 2, "gene pool"}}) {
    ASSERT_TRUE(press(c.button)) << c.button << " on the title page";
    EXPECT_EQ(banner->getPage(), c.page) << c.button;
    EXPECT_NE(bubbleText().find(c.words), std::string::npos) << c.button << ":\n" << bubbleText();
    const std::vector<uint8_t> page = shot();
    EXPECT_GT(changed(title, page), 0.05) << c.button << ": the bubble shows another page";
    ASSERT_TRUE(press("<< Back")) << c.button << ": the page ends with the back button, within the bubble";
    EXPECT_EQ(banner->getPage(), 0) << c.button;
    EXPECT_TRUE(banner->isBubbleShown());
    EXPECT_LT(changed(title, shot()), 0.02) << c.button << ": back at the title page";
  }
  EXPECT_EQ(missingPictures(), "");
}

}  // namespace
