#pragma once
// The authored data of the client queue: the categories (common, rare, VIP) with their
// pick chances, rewards and minimum accuracies, the character looks each category draws
// from, the colour sets of those characters and the reaction smileys of the order bubble.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"

// Ordered: a greater value is a superior client.
enum class EClientType : int32_t { COMMON = 0, RARE = 1, VIP = 2, NONE = 3 };
enum class EClientReaction : int32_t { HAPPY = 0, SAD = 1 };

const char* ToString(EClientType t);

struct ColorData {
  std::string id;  // a label only
  int32_t materialIndex = 0;
  std::vector<engine::Color> colors;
};

struct ColorCharacterData {
  std::vector<ColorData> colorsData;
};

// The body parts a character is drawn with; materialIndex of a ColorData names one.
enum ClientMaterial : int32_t { kShirt = 0, kTrousers = 1, kSkin = 2, kHair = 3, kMaterialCount = 4 };

// One character template: its build and the colours it may take. Characters are drawn in
// code from simple shapes, so a template is data, not a model.
struct ClientCharacterTemplate {
  std::string name;
  float height = 1;  // relative to the common build
  float width = 1;
  bool hasBeard = false;
  bool hasHat = false;
  engine::Color baseColors[kMaterialCount] = {
      {0.3f, 0.5f, 0.8f, 1}, {0.2f, 0.2f, 0.3f, 1}, {0.95f, 0.78f, 0.62f, 1}, {0.3f, 0.2f, 0.1f, 1}};
  const ColorCharacterData* colorData = nullptr;  // optional: random colours
};

struct ClientReward {
  int32_t minReward = 0;
  int32_t maxReward = 0;
};

struct ClientDataCategory {
  EClientType type = EClientType::COMMON;
  float pickChance = 0;   // percent; the chances are meant to sum to 100
  float minAccuracy = 0;  // the level fails at or below it
  ClientReward clientReward;
  std::vector<ClientCharacterTemplate> characterPrefabs;
};

struct ClientCharacterData {
  std::vector<ClientDataCategory> m_ClientCategories;  // the order matters for the pick
};

struct ClientCharacterCohortData {
  std::string cohort;
  ClientCharacterData characterData;
};

struct ClientCharacterDatas {
  std::vector<ClientCharacterCohortData> clientCharacterCohortDatas;
};

// The workshop's own clients: built in code, as every look of this game is.
const ClientCharacterData& DefaultClientCharacterData();
// The cohort overrides: the VIP cohort meets VIP clients more often.
const ClientCharacterDatas& DefaultClientCharacterDatas();
// The character used when a category has none (logged by the caller).
const ClientCharacterTemplate& FallbackCharacter();
