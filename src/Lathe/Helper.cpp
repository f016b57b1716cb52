/*
 * Keeps the main camera in a shared handle, so the engine lookup runs only without a live one.
 */
#include "Lathe/Helper.h"

engine::Camera* Helper::MainCamera() {
  if (engine::Camera* c = s_Main.Get(); c && !c->IsDestroyed()) return c;
  engine::Camera* c = engine::Camera::main();
  s_Main = c ? c->HandleOf(c) : engine::Handle<engine::Camera>();
  return c;
}
