/*
 * Turns the SDK's cohort name into experiment flags when the manager awakes and serves them
 * through a static getter. The manager outlives scene loads, so the flags stay as first read.
 * ABController skips the flags and compares the cohort name with its own string.
 */
#include "Game/ABTestManager.h"

#include <utility>

#include "engine/sdk/Sdk.h"

ABFlags ABFlags::FromCohort(const std::string& cohort) {
  ABFlags f;
  static const std::pair<const char*, bool ABFlags::*> kTable[] = {
      {"Notoriety", &ABFlags::Notoriety},
      {"DashedOutline", &ABFlags::DashedOutline},
      {"CounterTestingVersion", &ABFlags::CounterTestingVersion},
      {"VIPClients", &ABFlags::VIPClients},
      {"Incremental", &ABFlags::TestingIncremental},
      {"ClientTimer", &ABFlags::ClientTimer},
      {"Sound", &ABFlags::TestingSound},
      {"BossLevel", &ABFlags::TestingBossLevel},
      {"AcceptOrDeclineVIPOrder", &ABFlags::AcceptOrDeclineVIPClientOrder},
      {"RVUpgradeNoMoney", &ABFlags::RVUpgradeNoMoney},
      {"NoEndGameFS", &ABFlags::NoEndGameFS},
  };
  // A name without a row in the table leaves every flag false.
  for (auto& [name, flag] : kTable)
    if (cohort == name) f.*flag = true;
  return f;
}

void ABTestManager::OnSingletonAwake() {
  engine::SceneManager::DontDestroyOnLoad(&gameObject());
  m_Flags = ABFlags::FromCohort(engine::Sdk::CohortName());
}

const ABFlags& ABTestManager::Get() {
  // Static, so the reference returned without a manager stays valid after the call.
  static const ABFlags kNone;
  ABTestManager* m = Instance();
  return m ? m->m_Flags : kNone;
}

void ABController::Awake() { gameObject().SetActive(engine::Sdk::CohortName() == abName); }
