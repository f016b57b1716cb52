#pragma once
// In the client-timer variant the queue refills by one client every period of real time,
// also while the game is closed, up to the queue's maximum. This runs the countdown,
// catches up on the time the game was closed and brings a campaign's clients at once.
#include <string>

#include "Game/Singleton.h"
#include "engine/core/Event.h"

struct ClientTimerData {
  float clientTimerInMin = 5;
  int clientCampaignCount = 3;
  int rvClientCampaignCount = 3;
};

class ClientTimerManager : public Singleton<ClientTimerManager> {
 public:
  static constexpr const char* LastPlayedKey = "ClientTimerLastPlayed";
  static constexpr const char* CampaignKey = "ClientCampaign";
  ClientTimerData m_ClientTimerData;  // editor value

  // Seconds already run on the countdown when the previous scene was torn down.
  static inline float m_TimerDuration = 0;
  // One client is due.
  static inline engine::Event<> EventOnClientTimerEnd;
  // Every frame while the queue is empty and a countdown runs: seconds left.
  static inline engine::Event<double> EventOnTimerTick;

  void OnCampaignLaunched(bool isRV);
  bool CountdownRunning() const { return m_Running; }
  double TimeLeft() const { return m_Running ? m_Left : 0; }
  double Elapsed() const { return m_Running ? m_Duration - m_Left : 0; }
  double Period() const { return m_NewClientTimer; }
  // The first empty queue ever offers the free campaign; later ones the rewarded video.
  static bool FreeCampaignOffered();
  // "MM:SS" of a span in seconds, hours not shown.
  static std::string FormatTime(double seconds);
  // Writes the quit time (the game is closing).
  void SaveQuitTime() const;

  void Update() override;

 protected:
  void OnSingletonAwake() override;
  void OnDestroy() override;

 private:
  void OnStart(bool queueFull);
  void StartCountdown(double seconds);
  void CountdownEnd();
  bool QueueFull() const;

  double m_NewClientTimer = 300;
  double m_Duration = 0;
  double m_Left = 0;
  bool m_Running = false;
  bool m_Ticking = false;  // the queue is empty: the time left is shown
};
