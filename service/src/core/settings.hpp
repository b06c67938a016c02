#pragma once
// Start-up settings from flags and environment. Secret values (demo password, upload key)
// are never printed.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velko {

enum class PasswordCost { Interactive, Minimum };

struct ConnectionLimits {
  int maxConnections = 512;  // past it a new connection is answered 503 and closed
  int idleSeconds = 30;      // how long a keep-alive connection may wait for its next request
  int busyIdleSeconds = 5;   // the same while at least half of the connections are in use
};

// Failed log-ins before delays start, and the delays: the first, doubled after each further
// failure, up to the longest.
struct LoginThrottleSettings {
  int freeFailures = 10;         // of one client address on one account
  int freeAddressFailures = 20;  // of one client address over all accounts
  int firstDelaySeconds = 2;
  int longestDelaySeconds = 15 * 60;
};

// Email verification codes allowed in 24 hours.
struct CodeLimitSettings {
  int sendsPerEmail = 10;    // mailed to one address
  int sendsPerClient = 100;  // asked for from one client address
  int wrongPerEmail = 20;    // wrong codes tried for one address
  int wrongPerClient = 100;  // wrong codes tried from one client address
};

struct Settings {
  std::string bind = "127.0.0.1";
  int port = 8787;
  std::string dataDir;
  bool memory = false;
  std::string seed;                 // "" or "demo"
  bool seedBenchPlaylists = false;  // with the demo seed: two large playlists for benchmarks
  bool seedBenchPosts = false;      // with the demo seed: a long feed for benchmarks
  bool dev = false;
  std::string webRoot;
  std::string demoPassword = "velko-demo-2026";
  std::string uploadSecret;                 // empty: a random key is made at start
  std::string publicOrigin;                 // empty: taken from the request's Host header
  std::vector<std::string> allowedOrigins;  // extra browser origins besides the service's own
  PasswordCost passwordCost = PasswordCost::Interactive;
  std::size_t maxBodyBytes = 1024 * 1024;
  std::size_t maxUploadBytes = 5 * 1024 * 1024;
  ConnectionLimits connections;
  int passwordWorkers = 2;  // threads that hash passwords beside the network thread
  int passwordQueue = 64;   // hashes that may wait for them; past it log-ins answer 503
  LoginThrottleSettings logins;
  CodeLimitSettings codes;
  bool showHelp = false;
};

struct SettingsResult {
  std::optional<Settings> settings;
  std::string error;
};

using Environment = std::map<std::string, std::string>;
Environment processEnvironment();

SettingsResult parseSettings(const std::vector<std::string>& args, const Environment& env);
std::string usageText();

}  // namespace velko
