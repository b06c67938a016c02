/*
 * Runs the service inside the test process and talks to it without a network. The TestService
 * constructor migrates an in-memory database, then builds the App on it with a clock and a log
 * sink tied to the fixture's own fields. A Client request goes from build to send, which adds the
 * stored cookies, calls the app directly, takes in the cookies that come back and wraps the
 * response as a Reply.
 */
#include "test_support.hpp"

#include "core/cookies.hpp"
#include "db/migrations.hpp"

namespace velko::test {

std::string Reply::code() const {
  // A body that is not an object, or has no error, gives an empty code instead of an exception.
  if (!json.is_object() || !json.contains("error")) return "";
  return json["error"].value("code", "");
}

Settings TestService::defaultSettings() {
  Settings settings;
  settings.passwordCost = PasswordCost::Minimum;
  settings.uploadSecret = "test-upload-secret-0123456789";
  settings.port = 8787;
  return settings;
}

TestService::TestService(Settings settings) {
  db::applyMigrations(db_);
  // Both callbacks capture this, so the object must stay at one address while app_ lives. The
  // clock is read at each call, which is how advance() reaches the app.
  app_ = std::make_unique<App>(
      settings, db_, blobs_, [this] { return now_; },
      [this](const std::string& line) { logLines_.push_back(line); });
}

Reply toReply(Response response) {
  Reply reply;
  // With false as the last argument a body that is not JSON, such as audio, does not throw but
  // gives a discarded value, turned into null below.
  reply.json = Json::parse(response.body, nullptr, false);
  if (reply.json.is_discarded()) reply.json = nullptr;
  reply.response = std::move(response);
  return reply;
}

std::string emailOf(const std::string& username) { return username + "@example.test"; }

Request Client::build(const std::string& method, const std::string& target, const Json& body) const {
  Request request = Request::fromTarget(method, target);
  request.headers["host"] = "127.0.0.1:8787";
  request.remoteAddress = address_;
  if (method != "GET") {
    request.headers["x-requested-via"] = "radezuvevad";
    // The token header repeats the cookie's value; until the client holds that cookie, the header
    // is left out.
    auto token = cookies_.find(kCsrfCookie);
    if (token != cookies_.end()) request.headers["x-csrf-token"] = token->second;
  }
  if (!body.is_null()) {
    request.body = body.dump();
    request.headers["content-type"] = "application/json";
  }
  return request;
}

Reply Client::send(Request request) {
  std::string header;
  for (const auto& [name, value] : cookies_) header += (header.empty() ? "" : "; ") + name + "=" + value;
  // A cookie header set by the test itself wins over the stored cookies.
  if (!header.empty() && !request.hasHeader("cookie")) request.headers["cookie"] = header;
  auto response = service_.app().handle(request);
  absorbCookies(response);
  return toReply(std::move(response));
}

Reply Client::get(const std::string& target) { return send(build("GET", target)); }
Reply Client::post(const std::string& target, const Json& body) { return send(build("POST", target, body)); }
Reply Client::patch(const std::string& target, const Json& body) {
  return send(build("PATCH", target, body));
}

std::string Client::cookie(const std::string& name) const {
  auto it = cookies_.find(name);
  return it == cookies_.end() ? "" : it->second;
}

void Client::absorbCookies(const Response& response) {
  for (const auto& line : response.headerValues("Set-Cookie")) {
    const auto eq = line.find('=');
    const auto end = line.find(';');
    const auto name = line.substr(0, eq);
    // For "sid=abc; Path=/" eq is 3 and end is 7, so the value is the 3 characters "abc". Without
    // a semicolon the count is huge and substr stops at the end of the line.
    const auto value = line.substr(eq + 1, end - eq - 1);
    if (value.empty() || line.find("Max-Age=0") != std::string::npos)
      cookies_.erase(name);
    else
      cookies_[name] = value;
  }
}

std::string Client::signUp(const std::string& username, bool verified) {
  auto reply = post("/api/signup/email/web", Json{{"email", emailOf(username)},
                                                  {"password", kPassword},
                                                  {"username", username},
                                                  {"profileType", "user"},
                                                  {"choseAvatar", false}});
  EXPECT_EQ(reply.status(), 201) << reply.response.body;
  const auto id = reply.result()["user"]["id"].get<std::string>();
  // Sets the flag directly, so no mailed code is needed.
  if (verified) service_.app().users.setEmailVerified(id, true);
  return id;
}

Reply Client::logIn(const std::string& email, const std::string& password) {
  return post("/api/login/email/web", Json{{"email", email}, {"password", password}});
}

std::string Client::latestCodeFor(const std::string& email) {
  auto messages = service_.app().outbox.forRecipient(email);
  // The first match wins, so the result depends on the order forRecipient gives.
  for (const auto& m : messages)
    if (m.kind == "verify" && m.code) return *m.code;
  return "";
}

}  // namespace velko::test
