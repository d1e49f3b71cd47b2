// desktop/store/share_services.h - the fixed table of share services, the product's name and addresses, and ShareRequest.
#pragma once

#include "foundation/value/ref_counted.h"
#include "desktop/base/counted_ref.h"
#include <functional>
#include <string>

inline constexpr const char* productName = "Zylotica Animora";
inline constexpr const char* productWebSite = "https://www.zylotica.org/animora";
inline constexpr const char* productSocialPage = "https://www.facebook.com/zylotica";

struct ShareService {
  int id;                 // 0 ends the table
  const char* label;
  const char* image;
  const char* message;    // a format with at most one %s
  const char* link;       // null: none
  const char* extraText;  // null: none (the product's name fills the message)
};

// In the order the selection lists them, ended by an entry with id 0.
const ShareService* shareServices();
// Null for an id that is not in the table.
const ShareService* findShareService(int id);

// One pending share, held by the script's Sharing object.
struct ShareRequest {
  int service = 0;
  std::string message;
  std::string link;
  std::string attachedFile;
  CountedRef<RefCount> screenshot;  // null: none yet
  std::function<void()> prepare;    // runs before the share when set
};

// What the running platform offers for sharing.
class SharePlatform {
 public:
  virtual ~SharePlatform() = default;
  virtual bool supportsService(int id) = 0;
  // Performs the share and releases the request's screenshot afterwards.
  virtual void share(ShareRequest& request) = 0;
};
