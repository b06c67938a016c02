#pragma once
// What a handler sees and what it gives back. A handler sees the request, its path parameters,
// the origin it was reached under, the signed-in user and the cookies to set; everything else it
// uses is a dependency of its area, captured when the area registers its routes.
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/envelope.hpp"
#include "core/http_types.hpp"
#include "core/router.hpp"
#include "repo/user_repo.hpp"

namespace velko {

enum class Access {
  Public,    // anybody
  SignedIn,  // a live session, verified or not
  Verified,  // a live session of an account whose email is verified
};

struct Call {
  const Request& request;
  PathParams params;
  std::string origin;              // scheme and host under which this service was reached
  std::optional<UserRecord> user;  // set for SignedIn and Verified routes
  std::string sessionTokenHash;    // hash of the presented session token, when any
  std::vector<std::string> setCookies;

  const UserRecord& currentUser() const;
  // The signed-in user's id; none for a visitor without a session.
  std::optional<std::string> viewerId() const;
};

// Work that must not hold up other requests (password hashing). `work` runs on a worker thread
// and touches only what it captured; `finish` runs afterwards on the thread that runs handlers.
struct Deferred {
  std::function<void()> work;
  std::function<Response(Call&)> finish;
};

using Outcome = std::variant<Response, Deferred>;
using Handler = std::function<Outcome(Call&)>;

// Deferred work that computes a value on a worker and hands it to `then`; a throw from `work`
// is raised again where `then` would have run.
template <class Value, class Work, class Then>
Deferred offload(Work work, Then then) {
  auto value = std::make_shared<std::optional<Value>>();
  auto failure = std::make_shared<std::exception_ptr>();
  return Deferred{[value, failure, work = std::move(work)] {
                    try {
                      value->emplace(work());
                    } catch (...) {
                      *failure = std::current_exception();
                    }
                  },
                  [value, failure, then = std::move(then)](Call& call) -> Response {
                    if (*failure) std::rethrow_exception(*failure);
                    return then(call, std::move(**value));
                  }};
}

struct RouteEntry {
  Access access = Access::Public;
  bool crossSiteChecks = true;  // non-GET requests must pass the cross-site rules
  Handler handler;
};

using Routes = RouteTable<RouteEntry>;

// A handler of an area: one of its functions of (dependencies, call), with the dependencies bound.
template <class Deps, class Fn>
Handler withDeps(const Deps& deps, Fn fn) {
  return [deps, fn](Call& call) -> Outcome { return fn(deps, call); };
}

}  // namespace velko
