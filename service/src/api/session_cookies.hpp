#pragma once
// Starting and ending sign-in sessions: the session row, the two cookies that carry it, and the
// realtime sockets opened with it, which end with it.
#include <string>

#include "api/call.hpp"
#include "core/time_format.hpp"
#include "realtime/hub.hpp"
#include "repo/session_repo.hpp"

namespace velko {

class SessionCookies {
 public:
  SessionCookies(SessionRepo& sessions, RealtimeHub& hub, Clock clock)
      : sessions_(sessions), hub_(hub), clock_(std::move(clock)) {}

  // Starts a fresh session for the user (the caller's old session, if any, ends first) and
  // queues the session and token cookies on the call.
  void start(Call& call, const std::string& userId) const;
  // Ends the caller's session (if any) and queues cookies that clear both.
  void end(Call& call) const;

 private:
  // Removes the session and closes the sockets that were opened with it.
  void endSession(const std::string& tokenHash) const;

  SessionRepo& sessions_;
  RealtimeHub& hub_;
  Clock clock_;
};

}  // namespace velko
