// desktop/store/share_services.cpp - the share service table.
#include "desktop/store/share_services.h"

namespace {

// Holds the fixed table of share services and finds an entry by scanning up to the one with id 0.
constexpr const char* creatureMessage = "See my Zylotica Animora creature!";

// Entries may change places, but an id must stay with its service: applyShareChoice treats 2
// specially.
constexpr ShareService services[] = {
    {1, "Post on Facebook", "share_fb", creatureMessage, productSocialPage, nullptr},
    {2, "Post on Twitter", "share_tweet", creatureMessage, nullptr, "#iphone #android #ios #mobile"},
    {3, "Send in email", "share_email", creatureMessage, productWebSite, nullptr},
    {4, "Save a picture", "share_save", "", nullptr, nullptr},
    {5, "Save or send this genotype", "share_genotype", "", nullptr, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

}  // namespace

const ShareService* shareServices() { return services; }

const ShareService* findShareService(int id) {
  // 0 marks the table's end and also means that nothing was chosen, so it names no service.
  if (id == 0) return nullptr;
  for (const ShareService* s = services; s->id; s++)
    if (s->id == id) return s;
  return nullptr;
}
