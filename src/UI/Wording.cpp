/*
 * Shows short words on a fixed pool of labels when a stage ends. Start gathers the child labels
 * and indexes the word sets by event name. PlayWording takes a free label, fills it from a random
 * entry and hands it to Animate, whose main tween calls Release at its end to return the label to
 * the pool. A label is therefore out of the pool for exactly as long as its main tween runs.
 */
#include "UI/Wording.h"

#include <algorithm>
#include <cmath>

#include "Game/GameManager.h"
#include "Lathe/ShapeAnalys.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace {
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

void Wording::OnSingletonAwake() {
  // Its own random source, seeded by the level, so the words vary from level to level
  // without moving the game's shared sequence.
  const GameManager* gm = GameManager::Instance();
  // A missing manager or a negative level counts as level 0, since a negative number would wrap in
  // the unsigned cast. The same level gives the same seed.
  const uint64_t level = gm ? static_cast<uint64_t>(std::max(gm->Level(), 0)) : 0;
  m_Random.Seed(0x9e3779b97f4a7c15ull ^ (level * 0xbf58476d1ce4e5b9ull + 1));
}

void Wording::Start() {
  if (IsDuplicate()) return;
  for (engine::Transform* child : transform().children())
    if (auto* text = child->gameObject().GetComponent<engine::ui::UIText>()) {
      // Labels start inactive because PlayWording takes only inactive ones as free.
      child->gameObject().SetActive(false);
      _TextsAvailable.push_back(text);
    }
  for (WordingEvent& e : _WordingEvents) {
    if (!e._WordingDatas || e._WordingDatas->_WordingInfo.empty()) {
      engine::Log::Warning("Wording: the set for '" + e._EventName + "' has no words; it stays silent");
      continue;
    }
    // The dictionary borrows the pointer, and _WordingEvents keeps the data alive, so that list
    // must not lose its entries while the dictionary is in use. A repeated name replaces the
    // earlier set.
    _WordingDictionary[e._EventName] = e._WordingDatas.get();
  }
  m_Tweens.reserve(_TextsAvailable.size());
  Track(GameManager::EventOnSmooting.Subscribe([this] { OnStageFinished(c_SCULPT_FINISH); }));
  Track(GameManager::EventOnPainting.Subscribe([this] { OnStageFinished(c_SPONGE_FINISH); }));
  Track(GameManager::EventOnFinal.Subscribe([this] { OnStageFinished(c_PAINT_FINISH); }));
}

void Wording::OnDestroy() {
  for (auto& t : m_Tweens)
    if (t) t->Kill();
  m_Tweens.clear();
}

void Wording::OnStageFinished(const char* eventName) {
  // Nothing carved, nothing to praise.
  if (!(ShapeAnalys::Accuracy > 0)) return;
  PlayWording(eventName, {1, 1}, 0, 0);
}

bool Wording::PlayWording(const std::string& eventName, engine::Vector2 position, float rotation, float delay) {
  // The checks for a label, a set and the quiet time come before any change, so a false result
  // leaves the pool and the set as they were.
  auto free = std::find_if(_TextsAvailable.begin(), _TextsAvailable.end(),
                           [](engine::ui::UIText* t) { return t && !t->gameObject().activeSelf(); });
  if (free == _TextsAvailable.end()) return false;
  auto entry = _WordingDictionary.find(eventName);
  if (entry == _WordingDictionary.end() || !entry->second || entry->second->_WordingInfo.empty()) return false;
  WordingData& data = *entry->second;
  const float now = engine::Time::time();
  if (now < data._WordingDelay) return false;
  // Speaking at time 10 with a delay of 3 keeps this set quiet until 13; other sets are not
  // affected. A delay of zero leaves the stored time alone.
  if (delay > 0 && std::isfinite(delay)) data._WordingDelay = now + delay;

  const auto count = static_cast<int>(data._WordingInfo.size());
  const WordingInfo& info = data._WordingInfo[static_cast<size_t>(m_Random.Range(0, count))];
  engine::ui::UIText* text = *free;
  // The label was copied out first because erase invalidates the iterator.
  _TextsAvailable.erase(free);
  _TextsUnavailable.push_back(text);

  // The absolute value keeps the range in order when the setting is negative. A setting of 15 with
  // a rotation of 10 gives an angle between -5 and 25.
  const float turn = std::fabs(Finite(data._RandomRotation, 0));
  const float angle = m_Random.Range(-turn, turn) + Finite(rotation, 0);
  text->transform().setLocalEulerAngles({0, 0, angle});
  if (auto* rect = text->gameObject().GetComponent<engine::ui::RectTransform>())
    rect->anchoredPosition = {Finite(position.x, 0), Finite(position.y, 0)};
  text->color = info._Color;
  text->text = info._Word;
  float lo = std::max(Finite(data._TextMinSize, 48), 1.0f), hi = std::max(Finite(data._TextMaxSize, 48), 1.0f);
  // Limits entered the wrong way round still work: 60 and 40 become 40 to 60.
  if (hi < lo) std::swap(lo, hi);
  const float size = m_Random.Range(lo, hi);
  text->fontSize = size;
  text->gameObject().SetActive(true);
  Animate(text, data, size);
  return true;
}

void Wording::Animate(engine::ui::UIText* text, const WordingData& data, float size) {
  // The tweens reach the label through a handle, so they do nothing once it is gone.
  auto handle = text->HandleOf(text);
  auto done = [this, handle] {
    if (engine::ui::UIText* t = handle.Get()) Release(t);
  };
  engine::TweenPtr main;
  if (data._UseAnim) {
    // Pops in, stays, and fades over the last moment of its time.
    const float stay = std::max(Finite(data._DisableDelay, 0), 0.0f);
    const engine::Color base = text->color;
    main = engine::Tweens::Float(0, stay, stay, [handle, size, stay, base](float t) {
      engine::ui::UIText* w = handle.Get();
      if (!w) return;
      const float pop = std::min(1.0f, t / c_POP_TIME);
      // OutBack starts at zero and overshoots before it settles, so the floor of 1 keeps the font
      // size positive on the first frames.
      w->fontSize = std::max(1.0f, size * engine::Evaluate(engine::EaseType::OutBack, pop));
      w->color = base;
      // With a stay of 1 second the word is opaque until 0.7 and half faded at 0.85. A stay under
      // 0.6 makes the pop and the fade overlap.
      w->color.a = base.a * std::clamp((stay - t) / c_POP_TIME, 0.0f, 1.0f);
    });
    // A linear ease keeps t equal to elapsed seconds, which the pop and fade sums rely on.
    main->SetEase(engine::EaseType::Linear);
  } else {
    // A short shake of its size while it fades.
    auto shake = engine::Tweens::ShakeValue({size, size}, 0.5f, 1, 10, 90, true, [handle](engine::Vector2 s) {
      if (engine::ui::UIText* w = handle.Get()) w->fontSize = std::max(1.0f, s.x);
    });
    // The shake has no completion callback; the fade alone decides when the label is released.
    shake->SetOwner(LifeToken());
    m_Tweens.push_back(shake);
    const float from = text->color.a;
    main = engine::Tweens::Float(from, 0, std::max(Finite(data._FadeDuration, 0.5f), 0.0f), [handle](float a) {
      if (engine::ui::UIText* w = handle.Get()) w->color.a = a;
    });
    main->SetEase(data._FadeEaseType);
  }
  main->SetOwner(LifeToken());
  main->OnComplete(done);
  m_Tweens.push_back(main);
}

void Wording::Release(engine::ui::UIText* text) {
  text->gameObject().SetActive(false);
  auto busy = std::find(_TextsUnavailable.begin(), _TextsUnavailable.end(), text);
  if (busy != _TextsUnavailable.end()) _TextsUnavailable.erase(busy);
  // Keeps a label from being listed twice in the pool.
  if (std::find(_TextsAvailable.begin(), _TextsAvailable.end(), text) == _TextsAvailable.end())
    _TextsAvailable.push_back(text);
  // Finished animations leave the list.
  std::erase_if(m_Tweens, [](const engine::TweenPtr& t) { return !t || !t->IsActive(); });
}
