#pragma once
// An in-process service on :memory: SQLite with a hand-driven clock, plus a small client
// that keeps cookies like a browser and adds the request marker and token headers.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "api/app.hpp"

namespace velko::test {

inline constexpr const char* kPassword = "Secret123";
inline constexpr std::int64_t kStartMs = 1780000000000;  // a fixed moment in 2026

struct Reply {
  Response response;
  Json json;  // parsed body, null when not JSON
  int status() const { return response.status; }
  bool success() const { return json.is_object() && json.value("success", false); }
  std::string code() const;
  const Json& result() const { return json.at("result"); }
};

class TestService {
 public:
  explicit TestService(Settings settings = defaultSettings());
  static Settings defaultSettings();

  App& app() { return *app_; }
  void advance(std::int64_t ms) { now_ += ms; }
  std::int64_t now() const { return now_; }
  const std::vector<std::string>& logLines() const { return logLines_; }
  MemoryBlobStore& blobs() { return blobs_; }

 private:
  std::int64_t now_ = kStartMs;
  std::vector<std::string> logLines_;
  db::Database db_{":memory:"};
  MemoryBlobStore blobs_;
  std::unique_ptr<App> app_;
};

// A browser-like client: keeps cookies, sends the marker header and the token header.
class Client {
 public:
  explicit Client(TestService& service) : service_(service) {}

  Reply get(const std::string& target);
  Reply post(const std::string& target, const Json& body = nullptr);
  Reply patch(const std::string& target, const Json& body);
  Reply send(Request request);  // adds cookies only

  Request build(const std::string& method, const std::string& target, const Json& body = nullptr) const;
  std::string cookie(const std::string& name) const;
  void setCookie(const std::string& name, const std::string& value) { cookies_[name] = value; }
  // The peer address the service sees (127.0.0.1 unless set).
  void setAddress(const std::string& address) { address_ = address; }
  void dropCookie(const std::string& name) { cookies_.erase(name); }

  // Signs up (verified on request) and returns the user id.
  std::string signUp(const std::string& username, bool verified = true);
  Reply logIn(const std::string& email, const std::string& password = kPassword);
  std::string latestCodeFor(const std::string& email);

 private:
  void absorbCookies(const Response& response);
  TestService& service_;
  std::map<std::string, std::string> cookies_;
  std::string address_ = "127.0.0.1";
};

Reply toReply(Response response);
std::string emailOf(const std::string& username);

}  // namespace velko::test
