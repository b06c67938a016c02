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

struct Settings {
  std::string bind = "127.0.0.1";
  int port = 8787;
  std::string dataDir;
  bool memory = false;
  std::string seed;                 // "" or "demo"
  bool seedBenchPlaylists = false;  // with the demo seed: two large playlists for benchmarks
  bool dev = false;
  std::string webRoot;
  std::string demoPassword = "velko-demo-2026";
  std::string uploadSecret;                 // empty: a random key is made at start
  std::string publicOrigin;                 // empty: taken from the request's Host header
  std::vector<std::string> allowedOrigins;  // extra browser origins besides the service's own
  PasswordCost passwordCost = PasswordCost::Interactive;
  std::size_t maxBodyBytes = 1024 * 1024;
  std::size_t maxUploadBytes = 5 * 1024 * 1024;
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
