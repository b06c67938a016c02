#pragma once
// Starting and ending sign-in sessions: the session row and the two cookies that carry it.
#include <string>

#include "api/call.hpp"
#include "core/time_format.hpp"
#include "repo/session_repo.hpp"

namespace velko {

class SessionCookies {
 public:
  SessionCookies(SessionRepo& sessions, Clock clock) : sessions_(sessions), clock_(std::move(clock)) {}

  // Starts a fresh session for the user (the caller's old session, if any, ends first) and
  // queues the session and token cookies on the call.
  void start(Call& call, const std::string& userId) const;
  // Ends the caller's session (if any) and queues cookies that clear both.
  void end(Call& call) const;

 private:
  SessionRepo& sessions_;
  Clock clock_;
};

}  // namespace velko
