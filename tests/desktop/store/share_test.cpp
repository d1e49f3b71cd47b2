// tests/desktop/store/share_test.cpp - the share service popup, what a choice does to the request, and the sharing page.
#include "desktop/store/share_selection_popup.h"

#include "desktop/gui/popup/gui_list_selector_popup.h"
#include "desktop/store/gui_share_shopping.h"
#include "desktop/store/share_page.h"
#include "desktop/store/test_shopping.h"
#include "tests/desktop/gui/popup/gui_popup_support.h"
#include "tests/desktop/store/store_test_support.h"
#include "tests/test_support.h"
#include <set>

namespace {

// A platform offering the listed services; it records each share and releases the screenshot as a real one does.
class FakePlatform : public SharePlatform {
 public:
  explicit FakePlatform(std::set<int> offered) : offered(std::move(offered)) {}
  bool supportsService(int id) override { return offered.count(id) > 0; }
  void share(ShareRequest& r) override {
    shared.push_back(r.service);
    // If the request held the last reference, this destroys the picture.
    r.screenshot = CountedRef<RefCount>();
  }
  std::set<int> offered;
  std::vector<int> shared;
};

// Tells when it goes.
struct Picture : RefCount {
  // Keeps a reference to the caller's flag, which must therefore be declared before whatever holds
  // the picture, so as to outlive it.
  explicit Picture(bool& gone) : gone(gone) {}
  ~Picture() override { gone = true; }
  bool& gone;
};

TEST(ShareServices, TableEndsWithIdZeroAndFindsOnlyItsIds) {
  int count = 0;
  // Checks that the ids run 1, 2, 3 and so on without a gap, up to the entry with id 0 that ends
  // the table.
  for (const ShareService* s = shareServices(); s->id; s++) EXPECT_EQ(s->id, ++count);
  EXPECT_EQ(count, 5);
  // 0 marks the end of the table and must not be found as a service; 6 is the first id past the
  // last one.
  EXPECT_EQ(findShareService(0), nullptr);
  EXPECT_EQ(findShareService(6), nullptr);
  EXPECT_STREQ(findShareService(5)->label, "Save or send this genotype");
}

TEST(ShareServices, AChoiceSetsMessageLinkAndService) {
  struct Case {
    int id;
    const char* message;
    const char* link;
    int sharedService;  // 0: not shared
  };
  // Choices 1 and 3 replace both message and link, 2 keeps the user's message but clears the link,
  // and 4 and 5 clear both. An id outside the table, such as 0 or 42, leaves both texts as they
  // were and shares nothing.
  const Case cases[] = {
      {1, "See my Zylotica Animora creature!", productSocialPage, 1},
      {2, "my own words", "", 2},
      {3, "See my Zylotica Animora creature!", productWebSite, 3},
      {4, "", "", 4},
      {5, "", "", 5},
      {0, "my own words", "old link", 0},
      {42, "my own words", "old link", 0},
  };
  for (const Case& c : cases) {
    FakePlatform platform({1, 2, 3, 4, 5});
    bool gone = false;
    ShareRequest r;
    r.message = "my own words";
    r.link = "old link";
    // The request becomes the picture's only holder, so the flag turns true the moment the request
    // lets go.
    r.screenshot = CountedRef<RefCount>::adopt(new Picture(gone));
    applyShareChoice(r, c.id, platform);
    EXPECT_EQ(r.message, c.message) << c.id;
    EXPECT_EQ(r.link, c.link) << c.id;
    EXPECT_EQ(platform.shared, c.sharedService ? std::vector<int>{c.sharedService} : std::vector<int>{}) << c.id;
    // For 0 and 42 the platform is not called, so applyShareChoice has to drop the screenshot
    // itself.
    EXPECT_TRUE(gone) << "the screenshot is released either way, id " << c.id;
  }
}

TEST(ShareServices, ThePopupListsOnlyWhatThePlatformSupports) {
  FakePlatform onlySave({4});
  GUIListSelectorPopup* popup = makeShareSelectionPopup("Share", onlySave);
  ASSERT_EQ(popup->list.items.size(), 1u);
  EXPECT_EQ(popup->list.items[0].text, "Save a picture");
  EXPECT_EQ(popup->list.items[0].imageName, "share_save");
  EXPECT_EQ(popup->list.items[0].value, 4);
  EXPECT_EQ(popup->caption.color2, 0xff000000u);
  EXPECT_EQ(popup->list.color, 0x88ffffffu);
  // The maker hands its reference to the caller, who has to release the popup when it is not
  // shown.
  popup->decref();
  FakePlatform all({5, 3, 1});
  popup = makeShareSelectionPopup("Share", all);
  std::vector<int> ids;
  for (const auto& item : popup->list.items) ids.push_back(item.value);
  EXPECT_EQ(ids, (std::vector<int>{1, 3, 5})) << "in table order";
  popup->decref();
}

class SharePopup : public guitest::PopupFixture {
 protected:
  // Gives null when the current popup is of another kind or there is none, so callers check it
  // before use.
  GUIListSelectorPopup* shownPopup() {
    return dynamic_cast<GUIListSelectorPopup*>(manager->getCurrent().control);
  }
};

TEST_F(SharePopup, ClosingWithoutAChoiceReleasesTheScreenshot) {
  FakePlatform platform({2, 4});
  bool gone = false;
  // The test keeps its own pointer to the request. The picture can therefore go only if closing
  // the popup clears the screenshot, not because the request dies.
  auto request = std::make_shared<ShareRequest>();
  request->screenshot = CountedRef<RefCount>::adopt(new Picture(gone));
  ASSERT_TRUE(showShareSelectionPopup(request, "Share it", platform));
  settle();
  // While the popup is open a choice may still come, so the screenshot has to be there.
  EXPECT_FALSE(gone);
  manager->close(0.1f);
  settle();
  EXPECT_TRUE(gone);
  EXPECT_TRUE(platform.shared.empty());
}

TEST_F(SharePopup, ChoosingARowSharesThroughThePlatform) {
  FakePlatform platform({2, 4});
  auto request = std::make_shared<ShareRequest>();
  request->message = "look";
  ASSERT_TRUE(showShareSelectionPopup(request, "Share it", platform));
  settle();
  GUIListSelectorPopup* popup = shownPopup();
  ASSERT_NE(popup, nullptr);
  // Only services 2 and 4 are offered and rows follow the table, so row 0 stands for service 2.
  GUIControl* row = popup->list.getCell(0, true);
  ASSERT_NE(row, nullptr);
  tapCentreOf(row);
  // The tap's effect and the popup's closing take further frames; the checks are made once both
  // are over.
  frame(0.01);
  settle();
  EXPECT_EQ(platform.shared, std::vector<int>{2});
  // Service 2 is the choice that passes the user's own message on unchanged.
  EXPECT_EQ(request->message, "look");
  EXPECT_TRUE(manager->getStack().empty());
}

TEST(SharePage, TheTipJarRowNeedsAStoreThatCanShop) {
  Shopping cannot;
  TestShopping can;
  const std::string without = sharePageMarkup(cannot), with = sharePageMarkup(can);
  // Counts rows that hold a cell. Spacer rows open with a height attribute, "<tr height=0.3em>",
  // and do not match.
  auto rows = [](const std::string& s) {
    int n = 0;
    for (size_t at = s.find("<tr><td"); at != std::string::npos; at = s.find("<tr><td", at + 1)) n++;
    return n;
  };
  EXPECT_EQ(rows(without), 2);
  EXPECT_EQ(rows(with), 3);
  // Searching backwards from position 0 can match only at the start, so a result of 0 means that
  // the page begins with this markup.
  EXPECT_EQ(without.rfind("<table><tr><td width=30% valign=middle align=right><button id=99904 width=3em height=3em "
                          "padding=0.5em><img src=\"share_www\"></button></td><td width=5%></td><td width=65% "
                          "valign=middle>Visit our website</td></tr><tr height=0.3em></tr>",
                          0),
            0u);
  EXPECT_NE(with.find("button id=99908"), std::string::npos);
  // The last 8 characters are exactly as many as "</table>" has.
  EXPECT_EQ(with.substr(with.size() - 8), "</table>");
}

// Kept outside the test so that the lambda set as openURL reaches it without a capture.
std::vector<std::string> opened;

TEST(SharePage, LinkButtonsOpenTheirAddresses) {
  // The services are global to the program: they start from their defaults here and are put back
  // at the end, so that no later test opens links through this lambda.
  guiServices() = GUIServices();
  guiServices().openURL = [](const std::string& url) {
    opened.push_back(url);
    return 1;
  };
  opened.clear();
  Shopping store;
  ShoppingUI::Agent agent(store);
  EXPECT_TRUE(shareButtonPressed(99904, agent));
  EXPECT_TRUE(shareButtonPressed(99905, agent));
  // An id that is none of the page's buttons is reported as not handled and opens nothing.
  EXPECT_FALSE(shareButtonPressed(99901, agent));
  EXPECT_EQ(opened, (std::vector<std::string>{productWebSite, productSocialPage}));
  guiServices() = GUIServices();
}

// Started jobs by their text.
struct StartedJobs : GUIJobDisplay {
  void jobStarted(const GUIJob* job) override { started.push_back(job->description); }
  void jobFinished(const GUIJob*) override {}
  std::vector<std::string> started;
};

// Asks for product information and never hears back.
struct SilentStore : Shopping {
  bool canShop() override { return true; }
  // Only counts, so prices stay unknown until a test reports them itself.
  void requestProducts() override { requests++; }
  int requests = 0;
};

TEST(SharePage, TheTipJarButtonBeforePricesQueuesTheTipJarScreen) {
  SilentStore store;
  GUIShareShopping jar;
  jar.addProducts(store);
  // A product that is no tip, to show that the tip jar's screen leaves it out.
  store.addProduct(storetest::product("other"));
  ShoppingUI::Agent agent(store);
  StartedJobs jobs;
  agent.jobDisplay = &jobs;
  std::vector<ShoppingUI::Request> shown;
  agent.showScreen = [&](const ShoppingUI::Request& r) { shown.push_back(r); };
  // Prices are unknown, so the press counts as handled but shows nothing yet: the screen is
  // queued, one request goes to the store and the busy message starts.
  EXPECT_TRUE(shareButtonPressed(99908, agent));
  EXPECT_EQ(agent.queuedRequests(), 1);
  EXPECT_EQ(store.requests, 1);
  EXPECT_EQ(jobs.started, std::vector<std::string>{"Retrieving product information"});
  store.findProduct("tip1")->available = true;
  // The agent was not made the store's listener here, so the test delivers the update itself. It
  // releases the queued screen, although only one of the tips has become available.
  agent.productsUpdated();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "Tip Jar");
  ASSERT_EQ(shown[0].sections.size(), 1u);
  const ShoppingUI::Section& tips = shown[0].sections[0];
  EXPECT_NE(tips.header.find("If you enjoy Zylotica Animora, consider supporting its development by leaving a tip in "
                             "our Tip Jar."),
            std::string::npos);
  ASSERT_EQ(tips.products.size(), 5u) << "only the tips";
  EXPECT_EQ(tips.products[4]->id, "tip5");
}

// Without a store that takes money, the tip jar's screen is never offered, not even by a script's initiate.
TEST(SharePage, TheTipJarButtonOfAStoreThatCannotShopShowsNothing) {
  LogCapture log;
  // Keeps the request counter of SilentStore and changes only the answer to canShop.
  struct CannotShop : SilentStore {
    bool canShop() override { return false; }
  } store;
  GUIShareShopping jar;
  jar.addProducts(store);
  ShoppingUI::Agent agent(store);
  StartedJobs jobs;
  agent.jobDisplay = &jobs;
  int shown = 0;
  agent.showScreen = [&](const ShoppingUI::Request&) { shown++; };
  // Refused before anything is queued, requested or announced; the warning checked at the end is
  // the only trace.
  EXPECT_FALSE(shareButtonPressed(99908, agent));
  store.findProduct("tip1")->available = true;
  // Had the press left a request in the queue, this update would show it now.
  agent.productsUpdated();
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(agent.queuedRequests(), 0);
  EXPECT_EQ(store.requests, 0);
  EXPECT_TRUE(jobs.started.empty());
  EXPECT_TRUE(log.has("Sharing", "shareButtonPressed", LOG_WARN, "cannot shop"));
}

}  // namespace
