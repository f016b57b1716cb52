#pragma once
// One saved value of the record store. A record slot holding nullptr is the "empty value".
#include <cstdint>
#include <string>
#include <variant>

#include "TandryPackages/Tech/BinaryRecord.h"

namespace TandryPackages::Tech {

using BinaryValue = std::variant<std::string, int32_t, bool, float, double, RecordPtr>;

}  // namespace TandryPackages::Tech
