// script/classes/async_url_caller.h - AsyncURLCaller, what runs File.callURL when a script gives a callback.
//
// The command-line program has none, and such calls log "Asynchronous call
// not supported". The desktop program's script GUI sets one: the request runs
// in the background and the callback later gets the result dictionary.
#pragma once

class ExtValue;
class SString;

class AsyncURLCaller {
 public:
  // post: the bytes to post, or null for a plain request. callback: a
  // script value that is not nothing (usually a FunctionReference).
  virtual void callURLAsync(const SString& url, const SString* post, const ExtValue& callback) = 0;

 protected:
  ~AsyncURLCaller() = default;
};
