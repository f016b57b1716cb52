#pragma once
// The catalogue reads its definitions and remote records with the engine's data reader.
#include "engine/storage/DataReader.h"

namespace TandryPackages::Tech::Items {
using engine::DataReader;
}  // namespace TandryPackages::Tech::Items
