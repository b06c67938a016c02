#include "core/settings.hpp"

#include <cstdlib>
#include <functional>

extern char** environ;

namespace velko {

namespace {
std::string envValue(const Environment& env, const std::string& name) {
  auto it = env.find(name);
  return it == env.end() ? std::string() : it->second;
}

std::string defaultDataDir(const Environment& env) {
  auto base = envValue(env, "XDG_DATA_HOME");
  if (base.empty()) {
    const auto home = envValue(env, "HOME");
    base = (home.empty() ? std::string(".") : home) + "/.local/share";
  }
  return base + "/velko-service";
}

std::vector<std::string> splitList(const std::string& text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start <= text.size()) {
    auto end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    auto item = text.substr(start, end - start);
    if (!item.empty()) items.push_back(item);
    start = end + 1;
  }
  return items;
}

std::optional<int> parsePort(const std::string& text) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  const int port = std::stoi(text);
  if (port > 65535) return std::nullopt;
  return port;
}
}  // namespace

Environment processEnvironment() {
  Environment env;
  for (char** entry = environ; entry && *entry; ++entry) {
    std::string text(*entry);
    const auto eq = text.find('=');
    if (eq != std::string::npos) env.emplace(text.substr(0, eq), text.substr(eq + 1));
  }
  return env;
}

SettingsResult parseSettings(const std::vector<std::string>& args, const Environment& env) {
  Settings settings;
  settings.dataDir = defaultDataDir(env);
  if (auto pw = envValue(env, "VELKO_DEMO_PASSWORD"); !pw.empty()) settings.demoPassword = pw;
  settings.uploadSecret = envValue(env, "VELKO_UPLOAD_SECRET");
  settings.allowedOrigins = splitList(envValue(env, "VELKO_ALLOWED_ORIGINS"));

  using Apply = std::function<std::string(const std::string&)>;  // returns an error or ""
  const std::map<std::string, Apply> valued = {
      {"--bind",
       [&](const std::string& v) {
         settings.bind = v;
         return std::string();
       }},
      {"--port",
       [&](const std::string& v) {
         auto port = parsePort(v);
         if (!port) return std::string("--port needs a number from 0 to 65535");
         settings.port = *port;
         return std::string();
       }},
      {"--data-dir",
       [&](const std::string& v) {
         settings.dataDir = v;
         return std::string();
       }},
      {"--seed",
       [&](const std::string& v) {
         if (v != "demo") return std::string("--seed knows only 'demo'");
         settings.seed = v;
         return std::string();
       }},
      {"--web-root",
       [&](const std::string& v) {
         settings.webRoot = v;
         return std::string();
       }},
      {"--demo-password",
       [&](const std::string& v) {
         if (v.size() < 8) return std::string("--demo-password needs at least 8 characters");
         settings.demoPassword = v;
         return std::string();
       }},
      {"--upload-secret",
       [&](const std::string& v) {
         if (v.size() < 16) return std::string("--upload-secret needs at least 16 characters");
         settings.uploadSecret = v;
         return std::string();
       }},
      {"--public-origin",
       [&](const std::string& v) {
         settings.publicOrigin = v;
         return std::string();
       }},
      {"--allowed-origin",
       [&](const std::string& v) {
         settings.allowedOrigins.push_back(v);
         return std::string();
       }},
      {"--password-cost",
       [&](const std::string& v) {
         if (v == "interactive")
           settings.passwordCost = PasswordCost::Interactive;
         else if (v == "min")
           settings.passwordCost = PasswordCost::Minimum;
         else
           return std::string("--password-cost is 'interactive' or 'min'");
         return std::string();
       }},
  };
  const std::map<std::string, std::function<void()>> switches = {
      {"--memory", [&] { settings.memory = true; }},
      {"--dev", [&] { settings.dev = true; }},
      {"--seed-bench-playlists", [&] { settings.seedBenchPlaylists = true; }},
      {"--help", [&] { settings.showHelp = true; }},
  };

  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    if (auto eq = name.find('='); eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    if (auto sw = switches.find(name); sw != switches.end() && !inlineValue) {
      sw->second();
      continue;
    }
    auto apply = valued.find(name);
    if (apply == valued.end()) return {std::nullopt, "unknown option: " + name};
    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else {
      if (i + 1 >= args.size()) return {std::nullopt, name + " needs a value"};
      value = args[++i];
    }
    if (auto error = apply->second(value); !error.empty()) return {std::nullopt, error};
  }
  return {settings, ""};
}

std::string usageText() {
  return "usage: velko-service [--bind ADDR] [--port N] [--data-dir DIR | --memory] [--seed demo] [--dev]\n"
         "                     [--seed-bench-playlists]\n"
         "                     [--web-root DIR] [--demo-password PW] [--upload-secret KEY]\n"
         "                     [--public-origin URL] [--allowed-origin URL]... [--password-cost "
         "interactive|min]\n"
         "environment: VELKO_DEMO_PASSWORD, VELKO_UPLOAD_SECRET, VELKO_ALLOWED_ORIGINS (comma separated)\n";
}

}  // namespace velko
