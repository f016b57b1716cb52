/*
 * Fires the cutting and pointer-up events at a scene with a sound manager and watches its audio
 * source. Sound needs both the "Sound" cohort and an enabled setting, so each test picks the
 * cohort through Build before firing.
 */
#include "Game/ABTestManager.h"
#include "Lathe/DragReader.h"
#include "Lathe/Wood.h"
#include "UI/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Clips.h"
#include "support/TestWorld.h"

namespace {

class SoundManagerTest : public TestWorld {
 protected:
  engine::AudioSource* source = nullptr;
  void Build(const char* cohort) {
    engine::Sdk::SetCohortName(cohort);
    Load([this](engine::Scene& s) {
      s.CreateObject("AB")->AddComponent<ABTestManager>();
      auto* obj = s.CreateObject("Sound");
      source = obj->AddComponent<engine::AudioSource>();
      // Keeps the source silent on load, so isPlaying can only come from the event.
      source->playOnAwake = false;
      obj->AddComponent<SoundManager>();
    });
  }
  WoodSoundData cut{engine::Clips::WoodCut(), EWoodType::WOOD, 0.7f};
};

TEST_F(SoundManagerTest, CuttingSoundPlaysOnlyInTheSoundCohortAndFadesWhenTheFingerLifts) {
  Build("Sound");
  // The fallback is 0, so reading 1 shows that the setting was stored during the build.
  EXPECT_EQ(engine::Settings::GetInt("SoundActive", 0), 1);
  Wood::EventOnIntersectionSound.Fire(&cut);
  ASSERT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->volume, 0.7f);
  DragReader::EventOnPointerUp.Fire();
  // Twenty ticks, a third of a second, let the fade finish and stop the source.
  for (int i = 0; i < 20; ++i) {
    engine::Time::BeginFrame(1.0f / 60, 1.0 / 60);
    engine::Tweens::Tick(1.0f / 60, 1.0f / 60);
  }
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(SoundManagerTest, SilentOutsideTheCohortOrWithSoundOff) {
  Build("Control");
  Wood::EventOnIntersectionSound.Fire(&cut);
  EXPECT_FALSE(source->isPlaying());
  engine::SceneManager::Shutdown();
  // A stored 0 must outlast the build, even in the right cohort.
  engine::Settings::SetInt("SoundActive", 0);
  Build("Sound");
  Wood::EventOnIntersectionSound.Fire(&cut);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
