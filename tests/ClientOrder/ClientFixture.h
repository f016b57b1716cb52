#pragma once
// A level scene with the client queue and its order phase, launched as a cohort would
// launch it; `Launch` again is a scene reload within the same run.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ClientOrder/ClientManager.h"
#include "ClientOrder/ClientOfferManager.h"
#include "ClientOrder/ClientShape.h"
#include "ClientOrder/ClientTimerManager.h"
#include "ClientOrder/ClientVisual.h"
#include "ClientOrder/NotorietyManager.h"
#include "Game/ABTestManager.h"
#include "Game/LevelManager.h"
#include "Lathe/ShapeAnalys.h"
#include "engine/core/WallClock.h"
#include "support/TestWorld.h"

class ClientFixture : public TestWorld {
 protected:
  GameManager* gm = nullptr;
  LevelManager* level = nullptr;
  ClientManager* clients = nullptr;
  ClientOfferManager* offers = nullptr;
  NotorietyManager* notoriety = nullptr;
  ClientTimerManager* timer = nullptr;
  int shapeCount = 10;
  // Runs on the managers after they are made, before their first frame.
  std::function<void()> configure;

  void TearDown() override {
    engine::WallClock::UseSystemClock();
    TestWorld::TearDown();
  }

  void Launch(const std::string& cohort = "") {
    engine::Sdk::SetCohortName(cohort);
    Load([this](engine::Scene& s) {
      s.CreateObject("AB")->AddComponent<ABTestManager>();
      gm = s.CreateObject("GM")->AddComponent<GameManager>();
      for (int i = 0; i < shapeCount; ++i) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = "shape" + std::to_string(i);
        gm->shapes.push_back(sprite);
      }
      level = s.CreateObject("LM")->AddComponent<LevelManager>();
      clients = s.CreateObject("CM")->AddComponent<ClientManager>();
      offers = s.CreateObject("COM")->AddComponent<ClientOfferManager>();
      notoriety = s.CreateObject("NM")->AddComponent<NotorietyManager>();
      timer = s.CreateObject("CTM")->AddComponent<ClientTimerManager>();
      if (configure) configure();
    });
    Step(1);  // the first frame builds the queue
  }

  // Everything a client draws from its seed, as text, to compare two builds.
  static std::string Describe(const Client& c) {
    const ClientVisual& v = *c.m_ClientVisual;
    std::string s = std::string(ToString(c.Type)) + " " + v.Look().name + " idle" + std::to_string(v.IdleIndex()) +
                    (v.BeardShown() ? " beard" : "") + " x" + std::to_string(c.transform().position().x) + " z" +
                    std::to_string(c.transform().position().z);
    for (int i = 0; i < kMaterialCount; ++i) {
      const engine::Color& col = v.MaterialColor(i);
      s += " " + std::to_string(col.r) + "," + std::to_string(col.g) + "," + std::to_string(col.b);
    }
    const engine::SpriteRef& order = v.m_ClientShape->OrderSprite();
    return s + " " + (order ? order->name : "none");
  }
  std::vector<std::string> Queue() const {
    std::vector<std::string> out;
    for (const Client* c : clients->Clients()) out.push_back(Describe(*c));
    return out;
  }
};
