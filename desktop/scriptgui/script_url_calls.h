// desktop/scriptgui/script_url_calls.h - ScriptURLCalls, File.callURL with a callback: the request in the background, the result to the script.
//
// callURLAsync (GUI thread) starts a BGDownloadArgs whose completion holds
// the request's token: the callback and the script GUI's download generation
// at the start. The worker fetches; the main-thread drain runs the
// completion, and requestFinished calls the callback with the result
// dictionary, as show code, unless the generation moved on (the show changed
// or reloaded: ScriptGUI::clearTimers) or the function is gone. The token
// lets go of its script value on the GUI thread, also when dropped.
//
// The application makes one after its ScriptGUI and deletes it before; it
// installs itself as the File class's asynchronous caller while it lives. A
// request still on its way when this object goes finds it gone and drops
// its result.
#pragma once

#include "desktop/base/bg_download_args.h"
#include "foundation/value/ext_value.h"
#include "script/classes/async_url_caller.h"
#include <cstdint>
#include <memory>

class ScriptGUI;
class ShowManager;

class ScriptURLCalls final : public AsyncURLCaller {
 public:
  ScriptURLCalls(ScriptGUI& gui, ShowManager& showManager);
  ~ScriptURLCalls();
  ScriptURLCalls(const ScriptURLCalls&) = delete;
  ScriptURLCalls& operator=(const ScriptURLCalls&) = delete;

  void callURLAsync(const SString& url, const SString* post, const ExtValue& callback) override;

  // What a request carries from its start to its end.
  struct Token {
    ExtValue function;
    int32_t generation = 0;
  };
  // Stamps a token with the current download generation.
  Token newRequestToken(const ExtValue& function) const;
  // GUI thread: runs the token's function with the result of request when
  // the token is still current; the token's function is released either way.
  void requestFinished(const BGDownloadArgs& request, Token& token);

 private:
  ScriptGUI& gui;
  ShowManager& showManager;
  // Requests hold it weakly: the completion runs only while this lives.
  std::shared_ptr<ScriptURLCalls*> self;
};
