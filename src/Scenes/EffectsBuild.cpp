/*
 * Builds the interface effects as objects under a given parent, adds the component that runs each
 * one and sets its tuning; no animation is played from here. Most builders stand alone, but the
 * in-game view searches the scene for the money counter while it is being built, so the counter
 * has to exist by then. Buttons that get the shine share one texture, painted in code on first
 * use.
 */
#include "Scenes/EffectsBuild.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Lathe/CutterMoneyText.h"
#include "Scenes/ScreenPalette.h"
#include "UI/CohortText.h"
#include "UI/ConfettiBurst.h"
#include "UI/Confettis.h"
#include "UI/InGameView.h"
#include "UI/ScaleUIEffect.h"
#include "UI/Shine.h"
#include "UI/WhiteFlash.h"
#include "UI/Wording.h"
#include "engine/core/Scene.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRectMask.h"
#include "engine/ui/UIText.h"

namespace Scenes {
using engine::Color;
using engine::ui::UIFactory;

namespace {

// One stage's words.
WordingEvent Words(const char* event, std::vector<WordingInfo> words, bool popAndStay, float stay) {
  // Each stage gets its own data object, so its timing can be changed without touching the other
  // stages.
  auto data = std::make_shared<WordingData>();
  data->_TextMinSize = 84;
  data->_TextMaxSize = 104;
  // The interface draws its text upright.
  data->_RandomRotation = 0;
  data->_FadeDuration = 0.9f;
  data->_FadeEaseType = engine::EaseType::InQuad;
  // Only the paint stage passes true here, with a stay of 0.75; the sculpting and sponge words
  // pass false and 0.
  data->_UseAnim = popAndStay;
  data->_DisableDelay = stay;
  data->_WordingInfo = std::move(words);
  return {event, data};
}

}  // namespace

void BuildWording(engine::Scene& s, engine::Transform* root) {
  // In the middle of the screen: below the piece while it turns, above the tool buttons
  // while painting, and clear of the perfect-shape word near the top.
  auto* holder = UIFactory::CreateRect(s, "Wording", root, {1000, 150});
  holder->Place({0.5f, 0.5f}, {0, 0}, {1000, 150});
  constexpr int kTexts = 3;
  for (int i = 0; i < kTexts; ++i) {
    auto* t = UIFactory::CreateLabel(s, "WordingText", &holder->transform(), "", 96, Color::White());
    t->outline = true;
    t->outlineColor = {0.25f, 0.12f, 0.03f, 1};
    t->outlineWidth = 7;
    t->fontStyle = engine::ui::FontStyle::Bold;
    // The longest phrases may not fit the 1000-wide box at full size, so the text may shrink.
    t->shrinkToFit = true;
    UIFactory::RectOf(*t).Place({0.5f, 0.5f}, {0, 0}, {1000, 150});
  }
  // Wording is handed no pointers to the labels; they are already children of its object when it
  // is added.
  auto* wording = holder->gameObject().AddComponent<Wording>();
  const Color gold = kGold, white = Color::White(), mint{0.55f, 0.95f, 0.62f, 1}, sky{0.55f, 0.82f, 1, 1};
  wording->_WordingEvents = {
      Words(Wording::c_SCULPT_FINISH,
            {{"NICE SHAPE!", gold}, {"GREAT CARVING!", white}, {"CLEAN CUTS!", mint}, {"WELL TURNED!", sky}}, false, 0),
      Words(Wording::c_SPONGE_FINISH, {{"SMOOTH!", white}, {"SILKY!", sky}, {"POLISHED!", gold}, {"SO SMOOTH!", mint}},
            false, 0),
      // The finished piece's word stays while the camera settles on it.
      Words(Wording::c_PAINT_FINISH,
            {{"BEAUTIFUL!", gold}, {"MASTERPIECE!", gold}, {"STUNNING!", white}, {"GORGEOUS!", mint}}, true, 0.75f),
  };
}

void BuildInGameView(engine::Scene& s, engine::Transform* root) {
  auto* rect = UIFactory::CreateRect(s, "InGameView", root);
  rect->Stretch();
  auto* view = rect->gameObject().AddComponent<InGameView>();
  view->m_FadeInDuration = 0.3f;
  view->m_Count = 12;
  // With no counter in the scene, the destination keeps its default value.
  if (engine::GameObject* counter = s.FindObject("MoneyCounter"))
    view->m_DestinationTr = counter->GetComponent<engine::ui::RectTransform>();
  // A name and a function that dresses a new object: no amount is created here. The function
  // captures nothing, so it can safely outlive this call.
  view->m_CutterMoneyPf = {"CutterMoneyTxt", [](engine::GameObject& g) {
                             g.AddComponent<engine::ui::RectTransform>()->sizeDelta = {320, 110};
                             auto* text = g.AddComponent<engine::ui::UIText>();
                             text->fontStyle = engine::ui::FontStyle::Bold;
                             text->outlineWidth = 5;
                             auto* label = g.AddComponent<CutterMoneyText>();
                             label->m_Text = text;
                             label->m_BaseMaterial = {{1, 0.93f, 0.55f, 1}, {0.3f, 0.17f, 0.03f, 1}, 58};
                             // Perfect cuts share the bold face and outline width set above, and
                             // differ in colours and in the last number, 84 against 58.
                             label->m_PerfectMaterial = {kGold, {0.45f, 0.1f, 0.02f, 1}, 84};
                           }};
}

void BuildConfetti(engine::Scene& s, engine::Transform* root) {
  auto* rect = UIFactory::CreateRect(s, "Confettis", root);
  rect->Stretch();
  // The burst is made first because Confettis needs a pointer to it; both sit on one object.
  auto* burst = rect->gameObject().AddComponent<ConfettiBurst>();
  rect->gameObject().AddComponent<Confettis>()->m_ParticleSystem = burst;
}

void BuildWhiteFlash(engine::Scene& s, engine::Transform* root) {
  // Alpha 0 keeps the full-screen panel unseen until something raises it, and with raycastTarget
  // off it does not swallow touches meanwhile.
  auto* white = UIFactory::CreatePanel(s, "WhiteFlash", root, {1, 1, 1, 0});
  UIFactory::RectOf(*white).Stretch();
  white->raycastTarget = false;
  white->gameObject().AddComponent<WhiteFlash>()->m_SpriteRenderer = white;
}

namespace {
// A soft white stroke leaning to the right, fading to nothing on every side, so the band
// never shows its own rectangle.
std::shared_ptr<engine::Texture> ShineTexture() {
  // The static runs its painter once, on the first call; later calls return the same texture,
  // which lives until the program ends.
  static const std::shared_ptr<engine::Texture> tex = [] {
    constexpr int kW = 64, kH = 64;
    engine::Image img(kW, kH, {255, 255, 255, 0});
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        // Half a pixel is added to sample pixel centres, so u and v run from 0.008 to 0.992 and
        // the fades match at both ends.
        const float u = (static_cast<float>(x) + 0.5f) / kW, v = (static_cast<float>(y) + 0.5f) / kH;
        // Distance across the stroke, whose centre line runs from (0.3, 0) to (0.7, 1).
        const float across = std::abs(u - (0.3f + 0.4f * v)) / 0.16f;
        const float stroke = std::clamp(1 - across, 0.0f, 1.0f);
        // The ends fade over the outer sixth of the height: v = 1/12 gives 0.5, and from 1/6 to
        // 5/6 the stroke is at full strength.
        const float ends = std::clamp(std::min(v, 1 - v) * 6, 0.0f, 1.0f);
        // Halfway up, the centre is at u = 0.5. At u = 0.58, across is 0.5, stroke 0.5 and ends 1,
        // so alpha is 0.25, stored as 64.
        const float a = stroke * stroke * ends;
        img.SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(a * 255))});
      }
    return std::make_shared<engine::Texture>(std::move(img));
  }();
  return tex;
}
}  // namespace

void AddShineAndPulse(engine::Scene& s, engine::ui::Button& button) {
  engine::GameObject& face = button.gameObject();
  // The mask clips the band to the face, so it is not seen beyond the button's edges as it
  // travels.
  face.AddComponent<engine::ui::UIRectMask>();
  // Read once, so the button needs its final size before this call. A face 100 high gets a band
  // 120 by 100.
  const engine::Vector2 size = UIFactory::RectOf(button).sizeDelta;
  // A soft diagonal stroke as tall as the face; its faded ends keep the corners clean.
  auto* band = UIFactory::CreatePanel(s, "Shine", &face.transform(), {1, 1, 1, 0.5f});
  band->texture = ShineTexture();
  UIFactory::RectOf(*band).Place({0.5f, 0.5f}, {0, 0}, {size.y * 1.2f, size.y});
  band->raycastTarget = false;
  auto* shine = band->gameObject().AddComponent<Shine>();
  shine->timeOfTravel = 1.4f;
  // The label goes back on top of the band.
  if (auto* label = face.GetComponentInChildren<engine::ui::UIText>(true)) {
    // Detaching and attaching again makes the label the last child, drawn after the band. Only the
    // first label found is moved, and a button without one is left as it is.
    engine::Transform& t = label->transform();
    t.SetParent(nullptr, false);
    t.SetParent(&face.transform(), false);
  }
  auto* pulse = face.AddComponent<ScaleUIEffect>();
  pulse->m_Button = &button;
  pulse->m_Duration = 0.45f;
  // The pulse peaks at 1.07 times the size, so a face 300 wide grows by 21.
  pulse->m_ScaleFactor = 1.07f;
  pulse->m_Delay = 0.9f;
  pulse->m_IsLooping = true;
  pulse->m_StartLaunch = true;
}

void BuildCohortText(engine::Scene& s, engine::Transform* root) {
  // In the strip under the order card.
  auto* label = UIFactory::CreateLabel(s, "CohortText", root, "", 26, {1, 1, 1, 0.55f});
  label->alignment = engine::TextAlign::Right;
  label->shrinkToFit = true;
  // Anchored to the bottom right corner, 24 in and 3 up; right alignment keeps the text's end
  // there whatever its length.
  UIFactory::RectOf(*label).Place({1, 0}, {-24, 3}, {420, 34});
  label->gameObject().AddComponent<CohortText>();
}

}  // namespace Scenes
