// viewer/app/property_window.cpp - showing and hiding a property window, and fitting it to its editor.
#include "viewer/app/property_window.h"

#include "canvas/canvas_window_container.h"
#include "foundation/containers/statrick_callback_node.h"

namespace {

void onClose(void* window, void*, intptr_t) { static_cast<PropertyWindow*>(window)->hide(); }

constexpr int32_t WINDOW_STYLE = DCanvasWindow::BORDER | DCanvasWindow::TITLE | DCanvasWindow::OPAQUE_BACKGROUND |
                                 DCanvasWindow::CLOSE_BOX | DCanvasWindow::RESIZABLE;

}  // namespace

PropertyWindow::PropertyWindow(const char* title, CanvasWindowContainer* root)
    : window(WINDOW_STYLE, title, &editor, &editor), root(root) {
  window.background[0] = window.background[1] = window.background[2] = 160;
  window.background[3] = 230;
  window.closeCallbacks.add(new StatrickCallbackNode(this, onClose, nullptr));
  editor.popupOwner = root;
}

void PropertyWindow::setObject(ParamInterface* edited, MutableParamInterface* notifier) {
  editor.setObject(notifier);
  editor.edited = edited;
  editor.rebuildPending = true;
}

bool PropertyWindow::isShown() const { return root && window.parent == root; }

void PropertyWindow::show() {
  if (!root || isShown()) return;
  // Beside what it would cover (the "Menu" button, the other window).
  root->placeWindow(&window);
  root->add(&window);
  // The root may have shrunk while the window was hidden.
  window.parentResized();
}

void PropertyWindow::hide() {
  if (isShown()) root->remove(&window);
}

void PropertyWindow::rebuildIfPending() {
  if (!isShown() || !editor.rebuildPending) return;
  editor.build();
  window.computeInsets();
  const LayoutSize size = editor.getMinSize();
  window.setSize(size.width + window.insets[0] + window.insets[2], size.height + window.insets[1] + window.insets[3]);
  // A wide editor is cut rather than its close box pushed off the screen.
  window.parentResized();
  if (CanvasDrawing_Impl* d = root->drawingImpl()) d->refresh();
}
