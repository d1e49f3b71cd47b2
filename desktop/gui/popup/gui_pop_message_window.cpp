// desktop/gui/popup/gui_pop_message_window.cpp - showing a message window as a popup and reporting its button after it closed.
#include "desktop/gui/popup/gui_pop_message_window.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_method_callback.h"
#include "desktop/gui/core/gui_services.h"
#include "foundation/log/log.h"

// Puts a message window up through a popup manager and reports the pressed button's tag after the
// window has closed. showText and showControl choose the body and pass on to create, which builds
// the window, lets onWindow adjust it and hands it to the manager. A press goes to buttonClicked,
// which asks the manager to close and stores the tag in result; popupDidClose later passes result
// on. Zero background and outline colours leave the window without a frame of its own.
GUIPopMessageWindow::GUIPopMessageWindow(GUIPopupMgrInterface* manager, const std::string& title,
                                         const std::string& text, const char* const* buttonLabels, int count,
                                         uint32_t textColour, GUIControl* content)
    : GUIMessageWindow(title, text, buttonLabels, count, textColour, 0, 0, content), manager(manager) {
  for (GUIButton* b : buttons) {
    b->callback = GUIMethodCallback<GUIPopMessageWindow>::make(this, &GUIPopMessageWindow::buttonClicked);
    // The closing sound comes from buttonClicked, and only when the window does close.
    b->soundKind = 0;
  }
}

GUIPopMessageWindow::~GUIPopMessageWindow() {
  userObject = CountedRef<RefCount>();
  closedCallback = GUICallbackRef();
  // The button callbacks carry a bare pointer to this window, so calls still waiting for it must
  // not outlive it.
  guiCancelCalls(this);
}

GUIPopMessageWindow* GUIPopMessageWindow::create(GUIPopupMgrInterface* manager, const std::string& title,
                                                 const std::string& text, GUIControl* content,
                                                 const char* const* buttonLabels, int count, ButtonFunction onButton,
                                                 WindowFunction onWindow) {
  if (!manager) {
    logPrintf("GUIPopMessageWindow", "create", LOG_ERROR, "no popup manager for '%s'", title.c_str());
    return nullptr;
  }
  GUIPopupMgrInterface* styleSource = getPopupManager();
  // The application's manager sets the text colour even when the window is shown through another
  // one; the given manager's style is used only when there is no application manager.
  const GUIPopupMgrInterface::MessageStyle& style = (styleSource ? styleSource : manager)->getMessageStyle();
  auto* window = new GUIPopMessageWindow(manager, title, text, buttonLabels, count, style.textColor, content);
  window->onButton = std::move(onButton);
  // Comes before show so that closedCallback, userObject and the like can be set before any
  // notification arrives.
  if (onWindow) onWindow(window);
  const bool shown = manager->show(window, nullptr, {0.5f, 0.5f}, SHOW_DURATION);
  // Drops the creator's reference. After a successful show the manager's stack or queue holds the
  // window; after a refusal this destroys it, which is why null is returned then.
  window->decref();
  return shown ? window : nullptr;
}

GUIPopMessageWindow* GUIPopMessageWindow::showText(GUIPopupMgrInterface* manager, const std::string& title,
                                                   const std::string& text, const char* const* buttonLabels,
                                                   int count, ButtonFunction onButton, WindowFunction onWindow) {
  // A null manager also leaves control null, so the call falls through to create, which logs the
  // error and returns null.
  GUIControl* control = manager ? manager->contentForMessage(text) : nullptr;
  if (!control)
    return create(manager, title, text, nullptr, buttonLabels, count, std::move(onButton), std::move(onWindow));
  // The text goes in empty because the control already presents it.
  GUIPopMessageWindow* window =
      create(manager, title, std::string(), control, buttonLabels, count, std::move(onButton), std::move(onWindow));
  // The window holds the control as its body now.
  control->decref();
  return window;
}

GUIPopMessageWindow* GUIPopMessageWindow::showControl(GUIPopupMgrInterface* manager, const std::string& title,
                                                      GUIControl* content, const char* const* buttonLabels,
                                                      int count, ButtonFunction onButton, WindowFunction onWindow) {
  return create(manager, title, std::string(), content, buttonLabels, count, std::move(onButton),
                std::move(onWindow));
}

void GUIPopMessageWindow::buttonClicked(const GUICallbackArg& arg, intptr_t) {
  // A refused close, as during a transition, leaves the window up, so the press makes no sound and
  // result keeps its value.
  if (!manager->close(CLOSE_DURATION)) return;
  guiPlaySound(CLOSE_SOUND);
  // Set after close has returned, so popupWillClose, which GUIPopupManager calls inside close,
  // still sees the old result. popupDidClose comes at the end of the animation and sees the new
  // one.
  result = static_cast<int32_t>(arg.value1);
}

void GUIPopMessageWindow::popupWillClose(const PopupRecord&) {
  // Covers closing by the dimmed area or the close button as well as by one of these buttons.
  for (GUIButton* b : buttons) b->disabled = true;
}

void GUIPopMessageWindow::popupDidClose(const PopupRecord&) {
  // result is still −1 if no button closed the window, for example after a tap beside it.
  if (onButton) onButton(result);
  if (!closedCallback) return;
  GUICallbackArg arg;
  arg.kind = GUICallbackArg::kHeldObject;
  arg.object = this;
  incref();  // held by this local argument, which lets go of it when it goes; the queued copy holds its own
  guiCallLater(closedCallback, arg, 0);
}
