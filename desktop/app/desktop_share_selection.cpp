// desktop/app/desktop_share_selection.cpp - the share-service popup over the application's one Sharing request.
#include "desktop/app/desktop_share_selection.h"

#include "desktop/app/app_lifecycle.h"
#include "desktop/app/desktop_share.h"
#include "desktop/scriptgui/sharing.h"
#include "desktop/store/share_selection_popup.h"
#include <memory>

namespace {

// The picture stays in the application's request; the popup's request holds
// this in its place, so releasing that screenshot releases the picture.
// Looked up when released: the popup may outlive the request at shutdown.
class SharingPicture : public RefCount {
 public:
  ~SharingPicture() override {
    if (Sharing* request = appSharing()) request->removeImage();
  }
};

class DesktopSharePlatform : public SharePlatform {
 public:
  bool supportsService(int id) override { return guiIsShareServiceAvailable(id); }
  void share(ShareRequest& choice) override {
    if (Sharing* request = appSharing()) {
      request->service = choice.service;
      request->message = SString(choice.message.c_str());
      request->url = SString(choice.link.c_str());
      guiShare(*request);
    }
    choice.screenshot = CountedRef<RefCount>();
  }
};

}  // namespace

void guiShowShareSelection(const std::string& prompt) {
  Sharing* request = appSharing();
  if (!request) return;
  static DesktopSharePlatform platform;
  auto choice = std::make_shared<ShareRequest>();
  choice->service = request->service;
  choice->message = request->message.c_str();
  choice->link = request->url.c_str();
  choice->attachedFile = request->attachFile.c_str();
  choice->screenshot = CountedRef<RefCount>::adopt(new SharingPicture);
  showShareSelectionPopup(choice, prompt, platform);
}
