#pragma once
// The item packages' short form of an amount: at most four significant characters and a
// magnitude suffix ("1.50k", "12.3k", "123k", "1.00m").
#include <array>
#include <string>
#include <string_view>

namespace TandryPackages::Tech::Items {

struct ExtensionMethodsDouble {
  static const std::array<std::string_view, 41> StringUnits;
  static std::string ToShortString(double value);
};

}  // namespace TandryPackages::Tech::Items
