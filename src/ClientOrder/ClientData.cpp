/*
 * Builds the default client categories, looks and colours in code. Each set is a function-local
 * static, made on first use and then unchanged, so the references and pointers handed out stay
 * valid for the clients that keep them. Category combines the numbers of one type with the
 * characters it may appear as, and the two default sets are put together from such categories.
 */
#include "ClientOrder/ClientData.h"

const char* ToString(EClientType t) {
  switch (t) {
    case EClientType::COMMON: return "COMMON";
    case EClientType::RARE: return "RARE";
    case EClientType::VIP: return "VIP";
    case EClientType::NONE: return "NONE";
  }
  // Reached only by a value outside the enumeration, such as an integer cast to it.
  return "NONE";
}

namespace {
using engine::Color;

// Shared by the templates, which hold only a pointer to it; as a static it outlives them.
const ColorCharacterData& Palette() {
  static const ColorCharacterData data{{
      {"Shirt",
       kShirt,
       {{0.84f, 0.27f, 0.22f, 1},
        {0.22f, 0.48f, 0.80f, 1},
        {0.26f, 0.62f, 0.36f, 1},
        {0.93f, 0.68f, 0.18f, 1},
        {0.55f, 0.33f, 0.70f, 1}}},
      {"Trousers", kTrousers, {{0.18f, 0.22f, 0.34f, 1}, {0.32f, 0.26f, 0.20f, 1}, {0.25f, 0.25f, 0.27f, 1}}},
      {"Skin",
       kSkin,
       {{0.98f, 0.83f, 0.68f, 1}, {0.87f, 0.66f, 0.48f, 1}, {0.64f, 0.44f, 0.30f, 1}, {0.42f, 0.28f, 0.19f, 1}}},
      {"Hair",
       kHair,
       {{0.16f, 0.11f, 0.07f, 1},
        {0.45f, 0.28f, 0.12f, 1},
        {0.86f, 0.70f, 0.36f, 1},
        {0.62f, 0.62f, 0.62f, 1},
        {0.62f, 0.20f, 0.08f, 1}}},
  }};
  return data;
}

ClientCharacterTemplate Character(const char* name, float height, float width, bool beard, bool hat) {
  ClientCharacterTemplate t;
  t.name = name;
  t.height = height;
  t.width = width;
  t.hasBeard = beard;
  t.hasHat = hat;
  t.colorData = &Palette();
  return t;
}

ClientDataCategory Category(EClientType type, float chance, float minAccuracy, int minReward, int maxReward) {
  ClientDataCategory c;
  c.type = type;
  c.pickChance = chance;
  c.minAccuracy = minAccuracy;
  c.clientReward = {minReward, maxReward};
  // VIP clients have a single look. Its shirt colour is fixed, the other parts keep the template's
  // base colours, and the null colorData rules out random ones.
  if (type == EClientType::VIP) {
    ClientCharacterTemplate vip = Character("Tycoon", 1.05f, 1.1f, true, true);
    vip.baseColors[kShirt] = {0.12f, 0.12f, 0.14f, 1};
    vip.colorData = nullptr;  // always in the black suit
    c.characterPrefabs = {vip};
  } else {
    c.characterPrefabs = {Character("Tall", 1.08f, 0.92f, true, false), Character("Stout", 0.94f, 1.12f, true, false),
                          Character("Kid", 0.82f, 0.9f, false, false), Character("Hatted", 1.0f, 1.0f, true, true)};
  }
  return c;
}
}  // namespace

// The chances 70, 25 and 5 add up to 100, so a draw from 0 up to 1 always lands in a category.
// ClientManager::PickType subtracts them in this order.
const ClientCharacterData& DefaultClientCharacterData() {
  static const ClientCharacterData data{{Category(EClientType::COMMON, 70, 0.5f, 80, 140),
                                         Category(EClientType::RARE, 25, 0.6f, 150, 260),
                                         Category(EClientType::VIP, 5, 0.7f, 300, 500)}};
  return data;
}

// The cohort name must match the SDK's exactly. A draw of 0.85 shows the effect: by default 85 -
// 70 = 15 falls in RARE, while here 85 - 50 - 30 = 5 falls in VIP.
const ClientCharacterDatas& DefaultClientCharacterDatas() {
  static const ClientCharacterDatas data{
      {{"VIPClients",
        {{Category(EClientType::COMMON, 50, 0.5f, 80, 140), Category(EClientType::RARE, 30, 0.6f, 150, 260),
          Category(EClientType::VIP, 20, 0.7f, 300, 500)}}}}};
  return data;
}

const ClientCharacterTemplate& FallbackCharacter() {
  static const ClientCharacterTemplate t = Character("Passer-by", 1, 1, false, false);
  return t;
}
