#pragma once
// Words of praise when a stage of the piece is done: a short word picked at random from the
// stage's set pops up over the level and fades away. The words are a small fixed set of
// labels (the children of this object), each in use at most once at a time; when all are
// busy a new word is skipped. Nothing shows for a piece with no accuracy.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Singleton.h"
#include "engine/animation/Easing.h"
#include "engine/animation/Tween.h"
#include "engine/core/Random.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine::ui {
class UIText;
}

struct WordingInfo {
  std::string _Word;
  engine::Color _Color = engine::Color::White();
};

struct WordingData {
  float _TextMinSize = 48;  // the word's size in layout units, picked in [min, max]
  float _TextMaxSize = 48;
  float _RandomRotation = 0;  // degrees either way
  float _FadeDuration = 0.5f;
  engine::EaseType _FadeEaseType = engine::EaseType::Linear;
  // true: the word pops in, stays for _DisableDelay seconds and goes; false: it shakes
  // and fades out over _FadeDuration.
  bool _UseAnim = false;
  float _DisableDelay = 0;
  std::vector<WordingInfo> _WordingInfo;
  float _WordingDelay = 0;  // run time: when this set may speak again (scene time)
};

struct WordingEvent {
  std::string _EventName;
  std::shared_ptr<WordingData> _WordingDatas;
};

class Wording : public Singleton<Wording> {
 public:
  static constexpr float c_POP_TIME = 0.3f;  // the pop-in of an animated word

  std::vector<engine::ui::UIText*> _TextsAvailable;
  std::vector<engine::ui::UIText*> _TextsUnavailable;
  std::vector<WordingEvent> _WordingEvents;
  std::map<std::string, WordingData*, std::less<>> _WordingDictionary;

  // Shows a word of `eventName`'s set at `position` (this object's layout units), turned
  // by `rotation` degrees plus the set's random turn. With a delay, the same set stays
  // quiet for that many seconds after speaking. False when nothing was shown.
  bool PlayWording(const std::string& eventName, engine::Vector2 position, float rotation, float delay);
  // The word each stage event plays.
  static constexpr const char* c_SCULPT_FINISH = "SculptFinish";
  static constexpr const char* c_SPONGE_FINISH = "SpongeFinish";
  static constexpr const char* c_PAINT_FINISH = "PaintFinish";

 protected:
  void OnSingletonAwake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnStageFinished(const char* eventName);
  void Release(engine::ui::UIText* text);
  void Animate(engine::ui::UIText* text, const WordingData& data, float size);

  engine::Random m_Random;
  std::vector<engine::TweenPtr> m_Tweens;  // the running word animations, killed with this object
};
