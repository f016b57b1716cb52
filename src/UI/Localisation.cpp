/*
 * Looks up display text in one fixed English table.
 */
#include "UI/Localisation.h"

#include <map>

std::string Localisation::Get(const std::string& id) {
  // Static, so the table is built on the first call and kept for later ones.
  static const std::map<std::string, std::string> kEnglish = {
      {"UI_ACCURACY_ID", "ACCURACY"},
      {"UI_CLAIM_ID", "CLAIM"},
      {"UI_REDO_ID", "REDO"},
      {"UI_SKIP_ID", "SKIP LEVEL"},
      {"UI_OFFER_ID", "NEW ORDER"},
      {"UI_NO_CLIENT_ID", "NEXT CLIENT IN"},
      {"UI_CAMPAIGN_ID", "CALL CLIENTS"},
      {"UI_RV_CAMPAIGN_ID", "CALL CLIENTS (AD)"},
      {"UI_VIP_OFFER_ID", "VIP ORDER!"},
      {"UI_ACCEPT_ID", "ACCEPT"},
      {"UI_DECLINE_ID", "DECLINE"},
      {"UI_RV_DECLINE_ID", "DECLINE (AD)"},
  };
  // A lookup with find adds no entry, so a missing id leaves the table unchanged.
  auto it = kEnglish.find(id);
  return it != kEnglish.end() ? it->second : id;
}
