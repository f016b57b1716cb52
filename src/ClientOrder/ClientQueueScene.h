#pragma once
namespace engine {
class Scene;
}
// The client queue and its order phase in a level scene: the queue, the offers, the
// notoriety and the new-client timer (the last two switch themselves off outside their cohorts).
void MakeClientQueue(engine::Scene& s);
