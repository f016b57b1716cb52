/*
 * Stands in for a game's advert, consent and analytics services: it decides whether an advert may
 * show, hands it to a presenter if there is one, and appends events to a local file. Completions
 * do not run inside the call that asked for them; they wait in s_Pending until Tick runs them, so
 * without Tick no caller hears back. All state is static and shared, and Reset returns it to its
 * starting values.
 */
#include "engine/sdk/Sdk.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sdk/JsonLinesFile.h"
#include "engine/storage/DataFolder.h"

namespace engine {

void Sdk::Reset() {
  s_Cohort.clear();
  s_FirstDelay = s_Between = s_MaxGames = 0;
  s_AfterRewarded = -1;
  // A time far in the past, so the gap between adverts does not hold back the first one.
  s_LastInterstitial = -1e9;
  s_GamesSinceInterstitial = 0;
  s_InterstitialsShown = 0;
  s_RewardedAvailable = s_RewardedOutcome = true;
  s_BannerShown = s_ConsentShown = s_CrossPromo = false;
  s_Pending.clear();
  s_Presenter.reset();
  s_RewardedLoaded.Clear();
  s_Identifiers.Seed(kIdentifierSeed);
}

int Sdk::NewIdentifier() {
  // 31 bits, never 0 (0 reads as "no identifier stored").
  return static_cast<int>(s_Identifiers.Next() % 0x7fffffffu) + 1;
}

void Sdk::SetInterstitialConditions(int firstDelay, int between, int maxGames, int afterRewarded) {
  s_FirstDelay = firstDelay;
  s_Between = between;
  s_MaxGames = maxGames;
  s_AfterRewarded = afterRewarded;
}

// The event fires from Tick with the value captured here, so two calls before a Tick fire twice,
// each with its own value.
void Sdk::SetRewardedVideoAvailable(bool a) {
  s_RewardedAvailable = a;
  Queue({}, [a] { s_RewardedLoaded.Fire(a); });
}

void Sdk::Queue(std::weak_ptr<const void> receiver, std::function<void()> run) {
  // A receiver that was never given (an empty token) does not gate the completion.
  const std::weak_ptr<const void> none;
  // expired() is true for both an empty pointer and one whose object died; comparing owners tells
  // them apart. This must come before receiver is moved from.
  bool had = receiver.owner_before(none) || none.owner_before(receiver);
  s_Pending.push_back({std::move(receiver), had, std::move(run)});
}

void Sdk::Present(bool rewarded, std::function<void(bool)> finished) {
  if (s_Presenter) {
    s_Presenter->Present(rewarded, std::move(finished));
  } else {
    // Headless: the advert is over at once; its completion still waits for the next Tick.
    finished(rewarded ? s_RewardedOutcome : true);
  }
}

void Sdk::ShowInterstitial(std::weak_ptr<const void> receiver, std::function<void()> done) {
  const double now = Time::realtimeSinceStartup();
  // With s_Between 60 and s_MaxGames 3, a request 20 seconds after the last advert is refused
  // after two games and allowed after three. s_FirstDelay applies in both cases, and an s_MaxGames
  // of 0 turns the games rule off.
  bool gamesDue = s_MaxGames > 0 && s_GamesSinceInterstitial >= s_MaxGames;
  bool allowed = now >= s_FirstDelay && (now - s_LastInterstitial >= s_Between || gamesDue);
  // Refused or shown, the caller's done is queued, so a game waiting on the advert goes on. The
  // captures are moved out, so finish may be called only once.
  auto finish = [receiver, done = std::move(done)](bool) mutable { Queue(std::move(receiver), std::move(done)); };
  if (!allowed) {
    finish(false);
    return;
  }
  s_LastInterstitial = now;
  s_GamesSinceInterstitial = 0;
  ++s_InterstitialsShown;
  Present(false, std::move(finish));
}

void Sdk::ShowRewardedVideo(std::weak_ptr<const void> receiver, std::function<void(bool)> done) {
  if (!s_RewardedAvailable) {
    Queue(std::move(receiver), [done = std::move(done)] { done(false); });
    return;
  }
  Present(true, [receiver, done = std::move(done)](bool watched) mutable {
    Queue(std::move(receiver), [done = std::move(done), watched] { done(watched); });
  });
}

void Sdk::ShowConsentSettings(std::weak_ptr<const void> receiver, std::function<void()> onClose) {
  Queue(std::move(receiver), std::move(onClose));
}

void Sdk::GameStarted(const std::string& level) { TrackCustomEvent("game_started", {{"level", level}}); }

void Sdk::GameFinished(const std::string& level, bool complete, int score) {
  TrackCustomEvent("game_finished", {{"level", level}, {"complete", complete}, {"score", score}});
}

void Sdk::TrackCustomEvent(const std::string& name, const AnalyticsParams& params) {
  nlohmann::json line;
  line["event"] = name;
  line["frame"] = Time::frameCount();
  nlohmann::json p = nlohmann::json::object();
  for (auto& [k, v] : params) std::visit([&p, &key = k](auto&& x) { p[key] = x; }, v);
  line["params"] = std::move(p);
  // Text that is not UTF-8 is replaced rather than refused: an event is never lost to it.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // An indent of -1 puts the whole event on one line, as a file of JSON lines needs.
  JsonLinesFile::Append(DataFolder::Get() / kAnalyticsFile, text);
}

void Sdk::Tick() {
  if (s_Pending.empty()) return;
  s_Delivering.swap(s_Pending);  // completions queued by a completion wait for the next frame
  // The receiver is tested just before its own completion, so one destroyed by an earlier
  // completion in this batch is skipped.
  for (auto& p : s_Delivering)
    if (!p.hadReceiver || !p.receiver.expired()) p.run();
  s_Delivering.clear();
}

}  // namespace engine
