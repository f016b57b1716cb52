#pragma once
// The bot's part in the client order screen: it reads the offer card and presses its
// buttons as a player would (finding each button on screen), declining an order now and
// then where the cohort allows it, and notes the order it took for the report.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/math/Vector.h"

namespace engine::ui {
class Button;
}

class AutoplayClients {
 public:
  // One frame in the client order state. Sets the pointer when it presses a button; false
  // when there is no card to answer (the caller then moves the level on itself).
  bool Drive(long stateFrames, int level, engine::Vector2& pointer, bool& held);
  // The order of the level that starts carving.
  void NoteOrder();
  void AddTo(nlohmann::json& j) const;
  void Reset();

 private:
  bool PressButton(engine::ui::Button* button, engine::Vector2& pointer, bool& held);

  std::string m_ClientType = "NONE";
  float m_Reward = 0, m_MinAccuracy = 0;
  int m_Declines = 0;  // as the offer manager counted them
  int m_DeclinePresses = 0;
  int m_Campaigns = 0;
  bool m_VIPOffer = false;
  int m_Pressing = 0;  // frames left holding the finger down
  long m_NextPress = 20;
  int m_ShownFor = 0;  // frames the card has been up
};
