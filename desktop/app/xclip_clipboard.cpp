// desktop/app/xclip_clipboard.cpp - the clipboard through "xclip -i" and "xclip -o".
#include "desktop/app/xclip_clipboard.h"

#include "foundation/platform/shell_commands.h"
#include <csignal>
#include <cstdio>
#include <ctime>

namespace {

bool xclipAvailable() {
  return isCommandAvailable("xclip", "Note: xclip must be installed for clipboard integration.");
}

}  // namespace

void guiSetClipboard(const std::string& text) {
  if (!xclipAvailable()) return;
  // The text goes through the pipe, never into the command line.
  FILE* pipe = popen("xclip -i", "w");
  if (!pipe) return;
  // An xclip that stops reading early must not end the program with SIGPIPE:
  // the signal stays blocked on this thread while writing and is taken away after.
  sigset_t pipeSignal, previous;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  std::fwrite(text.data(), 1, text.size(), pipe);
  pclose(pipe);
  const timespec noWait{0, 0};
  while (sigtimedwait(&pipeSignal, nullptr, &noWait) == SIGPIPE) {
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

std::string guiGetClipboard() { return xclipAvailable() ? getCommandOutput("xclip -o") : std::string(); }
