#pragma once
// Daily caps of email verification codes: codes mailed and wrong codes tried, for each email
// address and for each client address, over the last 24 hours.
#include <cstdint>
#include <string>

#include "core/settings.hpp"
#include "repo/attempt_repo.hpp"

namespace velko {

class CodeLimits {
 public:
  CodeLimits(AttemptRepo& attempts, CodeLimitSettings limits) : attempts_(attempts), limits_(limits) {}

  // Seconds until another code may be mailed; 0 when it may be now.
  std::int64_t sendWaitSeconds(const std::string& email, const std::string& client, std::int64_t now) const;
  void sent(const std::string& email, const std::string& client, std::int64_t now) const;
  // Seconds until another code may be tried; 0 when it may be now.
  std::int64_t tryWaitSeconds(const std::string& email, const std::string& client, std::int64_t now) const;
  void wrongTry(const std::string& email, const std::string& client, std::int64_t now) const;

 private:
  // Seconds until fewer than `cap` attempts of the kind remain in the day; 0 when already so.
  std::int64_t waitUnderCap(const char* kind, const std::string& subject, int cap, std::int64_t now) const;
  void record(const char* kind, const std::string& subject, std::int64_t now) const;

  AttemptRepo& attempts_;
  CodeLimitSettings limits_;
};

}  // namespace velko
