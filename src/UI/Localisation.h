#pragma once
#include <string>

// Text by localisation id; the game ships English. An unknown id reads as itself.
class Localisation {
 public:
  static std::string Get(const std::string& id);
  // The device's language code; the game ships English.
  static std::string DeviceLanguage() { return "EN"; }
};
