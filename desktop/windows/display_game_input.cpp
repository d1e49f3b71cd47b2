// desktop/windows/display_game_input.cpp - joining and leaving with the application's life.
#include "desktop/windows/display_game_input.h"

#include "desktop/app/app_lifecycle.h"
#include "desktop/app/gl_display.h"
#include "desktop/windows/vr/game_input_chain.h"
#include "desktop/windows/vr/gl_display_game_input.h"
#include "foundation/containers/function_callback_node.h"
#include <memory>

namespace {

std::unique_ptr<GLDisplayGameInput>& client() {
  static std::unique_ptr<GLDisplayGameInput> c;
  return c;
}

void join(void*, intptr_t) {
  GLDisplay* display = appDisplay();
  if (!display) return;
  client() = std::make_unique<GLDisplayGameInput>(*display);
  gameInputChain().addClient(client().get());
}

// Before the display goes; the client's destructor leaves the chain.
void leave(void*, intptr_t) { client().reset(); }

}  // namespace

void installDisplayGameInput() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  appLifeCycle().started.add(new FunctionCallbackNode(join, nullptr));
  appLifeCycle().quit.add(new FunctionCallbackNode(leave, nullptr));
}
