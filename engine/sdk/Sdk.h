#pragma once
// The ads, analytics and consent services, run locally on this machine. Every
// completion runs exactly once, on the main thread, from Sdk::Tick (never inside the
// call that asked for it), and never after its receiver is gone.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Random.h"

namespace engine {

using AnalyticsValue = std::variant<std::string, int, float, bool>;
using AnalyticsParams = std::map<std::string, AnalyticsValue>;

// How an advert reaches the player: headless adverts finish on the next frame; the
// window shows a panel that the player closes.
class AdvertPresenter {
 public:
  virtual ~AdvertPresenter() = default;
  // Presents an advert; calls finished(watchedToTheEnd) once, later, on the main thread.
  virtual void Present(bool rewarded, std::function<void(bool)> finished) = 0;
};

class Sdk {
 public:
  static void Reset();

  static const std::string& CohortName() { return s_Cohort; }
  static void SetCohortName(std::string name) { s_Cohort = std::move(name); }

  // Interstitial pacing: seconds before the first one of the run, seconds between two,
  // at most this many games between two (0: no game rule), delay after a rewarded video (-1: none).
  static void SetInterstitialConditions(int firstDelay, int between, int maxGames, int afterRewarded);
  // Shows an interstitial when the conditions allow; `done` runs in every case.
  static void ShowInterstitial(std::weak_ptr<const void> receiver, std::function<void()> done);
  static int InterstitialsShown() { return s_InterstitialsShown; }
  static void CountGamePlayed() { ++s_GamesSinceInterstitial; }

  static bool IsRewardedVideoAvailable() { return s_RewardedAvailable; }
  // Every report of readiness reaches RewardedVideoLoaded at the next Tick, as an SDK
  // reports each video it loads (or fails to load).
  static void SetRewardedVideoAvailable(bool a);
  // The rewarded-video readiness notices (true: a video is ready), raised from Tick.
  static Event<bool>& RewardedVideoLoaded() { return s_RewardedLoaded; }
  // What a shown video reports: true when watched to the end (the window's panel decides itself).
  static void SetRewardedVideoOutcome(bool watched) { s_RewardedOutcome = watched; }
  static void ShowRewardedVideo(std::weak_ptr<const void> receiver, std::function<void(bool)> done);

  static void ShowBanner() { s_BannerShown = true; }
  static bool BannerShown() { return s_BannerShown; }
  static void ShowConsentBanner() { s_ConsentShown = true; }
  static void ShowCrossPromo(bool show) { s_CrossPromo = show; }
  static bool CrossPromoShown() { return s_CrossPromo; }
  static void ShowConsentSettings(std::weak_ptr<const void> receiver, std::function<void()> onClose);
  static void GameStarted(const std::string& level);
  static void GameFinished(const std::string& level, bool complete, int score);

  // Custom analytics events, appended as JSON lines to analytics.jsonl in the data folder
  // (whole lines only; the file is rotated to analytics.jsonl.1 at a few megabytes).
  static constexpr const char* kAnalyticsFile = "analytics.jsonl";
  static void TrackCustomEvent(const std::string& name, const AnalyticsParams& params);
  // A fresh positive identifier for analytics (the open and event ids). It comes
  // from the SDK's own generator, so drawing one never moves the game's random stream;
  // the generator starts from a fixed seed, so a run gives the same identifiers every time.
  static int NewIdentifier();

  static void SetPresenter(std::shared_ptr<AdvertPresenter> p) { s_Presenter = std::move(p); }
  // Delivers due completions; the game loop calls it once per frame.
  static void Tick();

 private:
  struct Pending {
    std::weak_ptr<const void> receiver;
    bool hadReceiver;
    std::function<void()> run;
  };
  static void Queue(std::weak_ptr<const void> receiver, std::function<void()> run);
  static void Present(bool rewarded, std::function<void(bool)> finished);

  static inline std::string s_Cohort;
  static inline int s_FirstDelay = 0, s_Between = 0, s_MaxGames = 0, s_AfterRewarded = -1;
  static inline double s_LastInterstitial = -1e9;
  static inline int s_GamesSinceInterstitial = 0;
  static inline int s_InterstitialsShown = 0;
  static inline bool s_RewardedAvailable = true, s_RewardedOutcome = true;
  static inline bool s_BannerShown = false, s_ConsentShown = false, s_CrossPromo = false;
  static inline std::vector<Pending> s_Pending, s_Delivering;
  static inline std::shared_ptr<AdvertPresenter> s_Presenter;
  static inline Event<bool> s_RewardedLoaded;
  static constexpr uint64_t kIdentifierSeed = 0x5eed1d5a11ull;
  static inline Random s_Identifiers{kIdentifierSeed};
};

}  // namespace engine
