#pragma once
// Where the answer to one bridge call goes (the page's promise).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace velko::bridge {

class Reply {
 public:
  virtual ~Reply() = default;
  virtual void resolve_json(const nlohmann::json& value) = 0;
  virtual void resolve_bytes(std::vector<std::uint8_t> bytes) = 0;
  virtual void reject(const std::string& message) = 0;
};

}  // namespace velko::bridge
