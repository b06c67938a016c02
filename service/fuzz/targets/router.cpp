// The stand-in's request handling end to end: the Host rules, routing and path parameters,
// query, cookie and JSON body parsing, the cross-site rules and every handler, on an in-memory
// service with the demo listeners and catalogues. Input: a request as text,
//   METHOD TARGET
//   name: value            (headers, until an empty line)
//
//   body
// An input with the cookie `velko_session=fuzz-session` is signed in as the demo listener.
// Every reply has a readable status and no request makes the service fail (500); replies in the
// service's envelope are JSON objects whose success matches the status.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "api/app.hpp"
#include "auth/crypto.hpp"
#include "core/json_parse.hpp"
#include "db/migrations.hpp"
#include "fuzz_check.hpp"
#include "seed.hpp"

namespace {
using velko::fuzz::require;

constexpr const char* kSessionToken = "fuzz-session";
constexpr const char* kListenerId = "usr_demo";
constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;

class Service {
 public:
  Service() {
    velko::db::applyMigrations(db_);
    velko::Settings settings;
    settings.passwordCost = velko::PasswordCost::Minimum;
    settings.uploadSecret = "fuzz-upload-secret-0123456789";
    settings.dev = true;
    settings.port = 8787;
    app_ = std::make_unique<velko::App>(
        settings, db_, blobs_, [this] { return now_; }, nullptr);
    velko::seedAccounts(*app_);
    velko::seedCatalog(*app_);
    velko::seedPlaylists(*app_);
    velko::seedAppleCatalog(*app_);
  }

  velko::Response handle(const velko::Request& request) {
    now_ += 1000;
    keepListenerSignedIn();
    return app_->handle(request);
  }

 private:
  // Inputs may delete the listener or end the session; the next input finds both again.
  void keepListenerSignedIn() {
    if (!app_->users.byId(kListenerId)) velko::seedAccounts(*app_);
    const auto hash = velko::crypto::hashHex(kSessionToken);
    if (!app_->sessions.userFor(hash, now_)) app_->sessions.create(hash, kListenerId, now_, now_ + kDayMs);
  }

  std::int64_t now_ = 1780000000000;
  velko::db::Database db_{":memory:"};
  velko::MemoryBlobStore blobs_;
  std::unique_ptr<velko::App> app_;
};

std::string_view nextLine(std::string_view& text) {
  const auto end = text.find('\n');
  auto line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

velko::Request requestOf(std::string_view text) {
  const auto first = nextLine(text);
  const auto space = first.find(' ');
  const std::string method(space == std::string_view::npos ? "GET" : first.substr(0, space));
  std::string target(space == std::string_view::npos ? first : first.substr(space + 1));
  if (target.empty() || target.front() != '/') target.insert(target.begin(), '/');
  auto request = velko::Request::fromTarget(method, target);
  for (auto line = nextLine(text); !line.empty(); line = nextLine(text)) {
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    auto value = line.substr(colon + 1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    request.headers[velko::toLower(std::string(line.substr(0, colon)))] = std::string(value);
  }
  request.body = std::string(text);
  if (!request.hasHeader("host")) request.headers["host"] = "127.0.0.1:8787";
  request.remoteAddress = "127.0.0.1";
  return request;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Service service;
  const auto request = requestOf(std::string_view(reinterpret_cast<const char*>(data), size));
  const auto response = service.handle(request);

  require(response.status >= 200 && response.status <= 599, "every reply has a readable status");
  require(response.status != 500, "no request makes the service fail");
  if (response.header("Content-Type").rfind("application/json", 0) != 0) return 0;
  const auto body = velko::parseJson(response.body);
  require(body.parsed() && body.value.is_object(), "an envelope is a JSON object");
  const auto success = body.value.find("success");
  require(success != body.value.end() && success->is_boolean(), "an envelope says whether it succeeded");
  require(success->get<bool>() == (response.status < 400), "success matches the status");
  return 0;
}
