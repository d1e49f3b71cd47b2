// tests/desktop/scriptgui/sharing_test.cpp - the script object Sharing over recording stand-ins of the shell's share back-end.
#include "desktop/scriptgui/sharing.h"

#include "desktop/gui/core/gui_services.h"
#include "desktop/render/texture/texture_image.h"
#include "tests/desktop/scriptgui/script_gui_fixture.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// What the stand-ins saw.
struct ShareRecord {
  // Kept in call order, so a test can tell that a popup came before a share.
  std::vector<std::string> events;
  int pictures = 0;
  // Points at the fixture's own Sharing object; SetUp renews it for each test, since the fixture
  // is built anew.
  Sharing* request = nullptr;
};
ShareRecord record;

class SharingTest : public ScriptGUITest {
 protected:
  void SetUp() override {
    ScriptGUITest::SetUp();
    // Starts from an empty record, so events and picture numbers of an earlier test cannot leak
    // into this one.
    record = ShareRecord();
    record.request = &sharing;
    GUIServices& s = guiServices();
    s.captureScreen = [] {
      auto* picture = new TextureImage();
      picture->width = ++record.pictures;  // tells the pictures apart
      return picture;
    };
    s.showShareSelection = [](const std::string& prompt) { record.events.push_back("popup " + prompt); };
    // Runs the prepare hook first and reads the message afterwards, so the recorded event shows
    // what the hook left in it. In the other order a message changed by the selected function
    // would go unseen.
    s.shareRequest = [] {
      record.request->runPrepareHook();
      record.events.push_back(std::string("share ") + record.request->message.c_str());
    };
    s.sharePageButton = [](int id) { record.events.push_back("page " + std::to_string(id)); };
    s.sharePageHTML = [] { return std::string("<p>share</p>"); };
    s.canShop = [] { return true; };
    s.tipTotals = [](int32_t& value, int32_t& units) {
      value = 250;
      units = 3;
    };
  }
  void TearDown() override {
    GUIServices& s = guiServices();
    // The services outlive the fixture. Left in place, shareRequest would follow record.request to
    // a Sharing object that no longer exists.
    s.captureScreen = nullptr;
    s.showShareSelection = nullptr;
    s.shareRequest = nullptr;
    s.sharePageButton = nullptr;
    s.sharePageHTML = nullptr;
    s.canShop = nullptr;
    s.tipTotals = nullptr;
    ScriptGUITest::TearDown();
  }
  void startSharing(const std::string& code) {
    // The object is put in moreObjects before start is called, so the name Sharing is there for
    // the script text that start is given.
    moreObjects.push_back(&sharing.getParam());
    start("function p(x) { Simulator.print(x); }\n" + code);
  }
  Sharing sharing{"/home/u"};
};

TEST_F(SharingTest, AttachmentsArePathsOrNamesUnderTheHomeDirectory) {
  startSharing("");
  struct Case {
    const char* path;
    const char* stored;
  };
  // A path that begins with a slash is stored as it is. The others get the home directory and a
  // slash in front, and a directory within the name stays: "d/b.png" becomes "/home/u/d/b.png".
  const Case cases[] = {{"/srv/a", "/srv/a"}, {"a.txt", "/home/u/a.txt"}, {"d/b.png", "/home/u/d/b.png"}};
  for (const Case& c : cases) {
    run(std::string("Sharing.attach_file = \"") + c.path + "\"; p(Sharing.attach_file);");
    EXPECT_EQ(printed(), Lines{c.stored}) << c.path << "\n" << log.text();
  }
}

TEST_F(SharingTest, PicturesAreTakenAgainAndRemoved) {
  startSharing("");
  // Removing when no picture was taken is allowed and leaves the object without one.
  run("Sharing.removeImage();");
  EXPECT_FALSE(sharing.picture);
  run("Sharing.addScreenshot(); Sharing.addScreenshot();");
  EXPECT_EQ(record.pictures, 2);
  ASSERT_TRUE(sharing.picture);
  EXPECT_EQ(sharing.picture->width, 2) << "the second picture is kept";
  run("Sharing.removeImage();");
  EXPECT_FALSE(sharing.picture);
}

TEST_F(SharingTest, InitiatePressesOnlyTheSharePagesButtons) {
  startSharing("");
  // 99900 and 99908 are the ends of the accepted range; 99899 and 99909 lie one step outside it
  // and must leave no event.
  run("Sharing.initiate(99899); Sharing.initiate(99900); Sharing.initiate(99908); Sharing.initiate(99909);");
  EXPECT_EQ(record.events, (std::vector<std::string>{"page 99900", "page 99908"}));
}

TEST_F(SharingTest, TheReadOnlyMembersAskTheBackEnd) {
  startSharing("");
  // The assignment to supported does not stop the script, yet the value read after it is still 1.
  run("p(Sharing.supported); p(Sharing.tip_value); p(Sharing.tip_units); p(Sharing.can_shop); p(Sharing.HTML);"
      "Sharing.supported = 0; p(Sharing.supported);");
  EXPECT_EQ(printed(), (Lines{"1", "250", "3", "1", "<p>share</p>", "1"})) << log.text();
  // A service that is not set reads as 0 instead of failing.
  guiServices().canShop = nullptr;
  run("p(Sharing.can_shop);");
  EXPECT_EQ(printed(), Lines{"0"});
}

TEST_F(SharingTest, TheSelectedFunctionRunsBeforeTheShareAndMayChangeTheMessage) {
  startSharing("function ready(x) { Sharing.message = \"chosen \" + x; }\n"
               "function choose(prompt) { Sharing.select(prompt, function ready); }\n");
  run("Sharing.message = \"first\"; choose(\"Share via\");");
  // Selecting shows the popup at once, but the chosen function has not run yet: the popup is the
  // sole event.
  ASSERT_EQ(record.events, (std::vector<std::string>{"popup Share via"})) << log.text();
  run("Sharing.execute();");
  // The hook calls ready with null, which gives "chosen null" and replaces the message "first".
  EXPECT_EQ(record.events.back(), "share chosen null");
  // The 5 also displaces the function selected earlier. Were ready still in place, the share would
  // read "chosen null" again.
  run("Sharing.message = \"plain\"; Sharing.select(\"Again\", 5); Sharing.execute();");
  EXPECT_EQ(record.events.back(), "share plain") << "no function: nothing runs before the share";
}

}  // namespace
