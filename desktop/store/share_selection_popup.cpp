// desktop/store/share_selection_popup.cpp - the service list, its styling and the choice's effect.
#include "desktop/store/share_selection_popup.h"

#include "desktop/gui/core/gui_settings.h"
#include "desktop/gui/popup/gui_list_selector_popup.h"
#include "foundation/text/sstring.h"
#include <algorithm>
#include <cstdio>

namespace {

// Lists the share services in a popup and carries out the user's choice. The rows hold service
// ids; when the popup closes, SelectionDone reads the highlighted row, releases the popup and
// passes the id to applyShareChoice, which fills the request and hands it to the platform. An id
// of 0 stands for no choice and drops the screenshot instead.
constexpr uint32_t titleColour = 0xff000000;
constexpr uint32_t listColour = 0x88ffffff;

// Called once when the popup has closed: holds what the choice needs.
class SelectionDone : public GUICallbackBase {
 public:
  // Sharing ownership of the request keeps it alive until the popup closes, whatever the caller
  // does with its own pointer.
  SelectionDone(std::shared_ptr<ShareRequest> request, SharePlatform& platform, GUIListSelectorPopup* popup)
      : request(std::move(request)), platform(platform), popup(popup) {}

  void call(const GUICallbackArg&) override {
    // popup is cleared on the first call, so a second one does nothing.
    if (!popup) return;
    const int row = popup->list.getHighlightedRow();
    // A row outside the list, as when nothing is highlighted, becomes id 0, for which
    // findShareService finds no service.
    const int id = row >= 0 && row < int(popup->list.items.size()) ? popup->list.items[size_t(row)].value : 0;
    // The popup goes first; it holds this callback, so keep ourselves until the end.
    GUICallbackRef self = GUICallbackRef::share(this);
    // The member is cleared before the release, so targets no longer matches a popup that is going
    // away.
    GUIListSelectorPopup* closed = popup;
    popup = nullptr;
    closed->closeCallback = GUICallbackRef();
    closed->decref();
    applyShareChoice(*request, id, platform);
  }
  bool equals(const GUICallbackBase* other) const override { return other == this; }
  bool targets(const void* object) const override { return object == popup; }

 private:
  std::shared_ptr<ShareRequest> request;
  SharePlatform& platform;
  GUIListSelectorPopup* popup;
};

void setMargins(GUILabel& label, float m) {
  label.marginLeft = label.marginRight = label.marginTop = label.marginBottom = m;
}

}  // namespace

GUIListSelectorPopup* makeShareSelectionPopup(const std::string& prompt, SharePlatform& platform) {
  auto* popup = new GUIListSelectorPopup;
  popup->caption.setText(prompt);
  popup->caption.color2 = titleColour;
  popup->list.color = listColour;
  // Margins and row height follow the text size: at 16 the margins are 8 and rows are at least 32
  // high.
  const float u = guiDefaultTextSize;
  setMargins(popup->caption, u / 2);
  setMargins(popup->list.normalStyle, u / 2);
  setMargins(popup->list.selectedStyle, u / 2);
  popup->list.defaultRowHeight = std::max(popup->list.defaultRowHeight, int(2 * u));
  for (const ShareService* s = shareServices(); s->id; s++)
    if (platform.supportsService(s->id)) popup->list.items.push_back({s->label, s->image, s->id});
  popup->list.reload();
  return popup;
}

bool showShareSelectionPopup(const std::shared_ptr<ShareRequest>& request, const std::string& prompt,
                             SharePlatform& platform) {
  if (!request) return false;
  GUIListSelectorPopup* popup = makeShareSelectionPopup(prompt, platform);
  // Set before show, so the callback is in place however soon the popup closes.
  popup->closeCallback = GUICallbackRef::adopt(new SelectionDone(request, platform, popup));
  if (popup->show(nullptr)) return true;  // show released the popup otherwise
  // The caller's request outlives this call, so its screenshot has to be dropped explicitly.
  request->screenshot = CountedRef<RefCount>();
  return false;
}

void applyShareChoice(ShareRequest& request, int chosenId, SharePlatform& platform) {
  const ShareService* service = findShareService(chosenId);
  if (!service) {
    request.screenshot = CountedRef<RefCount>();
    return;
  }
  // An empty template clears the message, service 2 keeps the message the request already carries,
  // and the others format their own.
  if (!*service->message) {
    request.message.clear();
  } else if (service->id != 2) {
    SString text;
    text.sprintf(service->message, service->extraText ? service->extraText : productName);
    request.message = text.c_str();
  }
  // A std::string must not be assigned a null pointer. The empty string also replaces a link left
  // from an earlier share.
  request.link = service->link ? service->link : "";
  request.service = service->id;
  platform.share(request);
}
