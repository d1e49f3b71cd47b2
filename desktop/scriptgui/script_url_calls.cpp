// desktop/scriptgui/script_url_calls.cpp - ScriptURLCalls: starting the request and handing its result to the script.
#include "desktop/scriptgui/script_url_calls.h"

#include "desktop/scriptgui/script_gui.h"
#include "foundation/value/ref_counted.h"
#include "script/classes/file_object.h"
#include "script/vmachine.h"
#include "shell/show_manager.h"

namespace {

// The request's completion: reaches the caller object, if it still lives, on
// the thread that drains the main-thread queue.
class Completion : public BGDownloadArgs::Completion {
 public:
  Completion(std::weak_ptr<ScriptURLCalls*> c, ScriptURLCalls::Token t) : calls(std::move(c)), token(std::move(t)) {}

  void call(BGDownloadArgs& request) override {
    if (std::shared_ptr<ScriptURLCalls*> alive = calls.lock()) (*alive)->requestFinished(request, token);
    // The task that holds this may be freed on the worker; the script value must not be.
    token.function = ExtValue();
  }

 private:
  std::weak_ptr<ScriptURLCalls*> calls;
  ScriptURLCalls::Token token;
};

}  // namespace

ScriptURLCalls::ScriptURLCalls(ScriptGUI& g, ShowManager& manager)
    : gui(g), showManager(manager), self(std::make_shared<ScriptURLCalls*>(this)) {
  FileObject::getClassObject().asyncURLCaller = this;
}

ScriptURLCalls::~ScriptURLCalls() {
  if (FileObject::getClassObject().asyncURLCaller == this) FileObject::getClassObject().asyncURLCaller = nullptr;
}

ScriptURLCalls::Token ScriptURLCalls::newRequestToken(const ExtValue& function) const {
  return Token{function, gui.getDownloadGeneration()};
}

void ScriptURLCalls::callURLAsync(const SString& url, const SString* post, const ExtValue& callback) {
  BGDownloadArgs request;
  request.url = url;
  if (post) {
    RefCounted* bytes = new RefCounted;
    bytes->data.assign(post->c_str(), post->c_str() + post->len());
    request.post = CountedRef<RefCounted>::adopt(bytes);
  }
  Completion* completion = new Completion(self, newRequestToken(callback));
  request.callback.add(completion);
  completion->decref();
  BGDownloadArgs::start(request);
}

void ScriptURLCalls::requestFinished(const BGDownloadArgs& request, Token& token) {
  ExtValue function = token.function;
  token.function = ExtValue();
  if (token.generation != gui.getDownloadGeneration() || function.getType() != TypeObject) return;
  ExtValue result(FileObject::makeURLResult(request.url, request.result.get()));
  const ExtValue* arguments[1] = {&result};
  ExtValue returned;
  const bool was = showManager.isShowCodeRunning();
  showManager.setShowCodeRunning(true);
  VMachine::callFunctionReference(function.asObject(), arguments, 1, returned);
  showManager.setShowCodeRunning(was);
}
