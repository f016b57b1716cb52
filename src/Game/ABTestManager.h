#pragma once
#include <string>

#include "Game/Singleton.h"

// The experiments of the player's cohort: one flag per experiment, false unless the
// cohort's name sets it. Decided once per run, before the first gameplay scene.
struct ABFlags {
  bool TestingLibraryOfShape = false;
  bool TestingIncremental = false;
  bool TestingBossLevel = false;
  bool DashedOutline = false;
  bool TestingSound = false;
  bool CounterTestingVersion = false;
  bool RVUpgradeNoMoney = false;
  bool NoEndGameFS = false;
  bool VIPClients = false;
  bool Notoriety = false;
  bool ClientTimer = false;
  bool AcceptOrDeclineVIPClientOrder = false;

  // The flags a cohort name sets (exact, case-sensitive match of the whole name).
  static ABFlags FromCohort(const std::string& cohort);
};

class ABTestManager : public Singleton<ABTestManager> {
 public:
  const ABFlags& Flags() const { return m_Flags; }
  // The run's flags; all false when no manager exists (a scene started on its own).
  static const ABFlags& Get();

 protected:
  void OnSingletonAwake() override;

 private:
  ABFlags m_Flags;
};

// Shows its object only to one cohort.
class ABController : public engine::Component {
 public:
  std::string abName;
  void Awake() override;
};
