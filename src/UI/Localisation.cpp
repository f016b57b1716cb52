#include "UI/Localisation.h"

#include <map>

std::string Localisation::Get(const std::string& id) {
  static const std::map<std::string, std::string> kEnglish = {
      {"UI_ACCURACY_ID", "ACCURACY"},
      {"UI_CLAIM_ID", "CLAIM"},
      {"UI_REDO_ID", "REDO"},
      {"UI_SKIP_ID", "SKIP LEVEL"},
  };
  auto it = kEnglish.find(id);
  return it != kEnglish.end() ? it->second : id;
}
