#pragma once
// Writes the keyed records back when the app loses focus, quits normally, or unloads a
// scene, so a normal quit never loses a purchase.
namespace Scenes {
void WireSaveWriteBack();
}
