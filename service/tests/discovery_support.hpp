#pragma once
// The demo catalogues of both kinds (the service's own and the stand-in Apple Music one) with
// listeners to act on them.
#include "catalog_support.hpp"

namespace velko::test {

struct DiscoveryFixture : CatalogFixture {
  DiscoveryFixture() { seedAppleCatalog(service.app()); }
};

// The values of one field over a list of records.
inline std::vector<std::string> fieldOf(const Json& list, const char* field) {
  std::vector<std::string> values;
  for (const auto& item : list) values.push_back(item.value(field, std::string()));
  return values;
}

}  // namespace velko::test
