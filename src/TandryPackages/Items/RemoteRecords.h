#pragma once
// The catalogue's records of the remote configuration, read and checked once per load of
// the configuration. A record that is bad in any field is logged with its key and ignored.
#include <memory>
#include <vector>

#include "TandryPackages/Items/ServerRecords.h"

namespace TandryPackages::Tech::Items {

class RemoteRecords {
 public:
  static const std::vector<std::unique_ptr<ItemServer>>& Items();
  static const std::vector<std::unique_ptr<PackServer>>& Packs();
  static const std::vector<std::unique_ptr<PaymentServer>>& Payments();

 private:
  static void Refresh();
};

}  // namespace TandryPackages::Tech::Items
