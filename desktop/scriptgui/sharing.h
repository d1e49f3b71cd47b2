// desktop/scriptgui/sharing.h - Sharing, the application's share request and the script object Sharing over it.
//
// The shell makes one and shares it through its share back-end
// (guiServices: the selection popup, the share action, the screen picture,
// the share page, the tip jar); scripts fill it and start the share. The
// share action runs the prepare hook first, so a function given to select
// can still change the message, the URL or the attachment.
#pragma once

#include "foundation/param/param.h"
#include "foundation/text/sstring.h"
#include "foundation/value/ext_value.h"
#include <cstdint>
#include <memory>
#include <string>

struct TextureImage;

class Sharing {
 public:
  enum Service : int32_t { NONE = 0, FACEBOOK = 1, TWITTER = 2, EMAIL = 3, SAVE = 4 };

  // homeDir: where relative attachments are found.
  explicit Sharing(std::string homeDir);
  ~Sharing();
  Sharing(const Sharing&) = delete;
  Sharing& operator=(const Sharing&) = delete;

  // The script object Sharing.
  Param& getParam() { return param; }

  // An absolute path is kept; any other one is taken under the home directory.
  void setAttachFile(const SString& path);
  // Any picture goes first.
  void addScreenshot();
  void removeImage();
  // f (a FunctionReference, else none) runs, with one null argument, when the share action prepares.
  void select(const SString& prompt, const ExtValue& f);
  void execute();
  // The share page's button of that code (ScriptGUIElement::FIRST_SHARE_ID ..
  // LAST_SHARE_ID); other codes do nothing.
  void initiate(int32_t code);
  // Run by the share action before it shares.
  void runPrepareHook();

  int32_t service = NONE;
  SString message, url, attachFile;
  std::unique_ptr<TextureImage> picture;  // null: none
  ExtValue selectFunction;                // a FunctionReference or null
  void (*prepareHook)(Sharing& request) = nullptr;
  int32_t supported = 1;

 private:
  static const ParamEntry* getParamTable();
  static void callSelectFunction(Sharing& request);

  std::string homeDir;
  Param param;
};
