/*
 * Builds the service's Settings in layers: built-in defaults, then environment variables, then
 * command-line flags. withEnvironment fills a Parsed, describe ties each flag to a field of that
 * same object, and parseSettings runs the parser, which writes through those ties. The order
 * matters, since a later layer overwrites an earlier one. Refused values travel as po::error and
 * come back as text in SettingsResult, not as an exception.
 */
#include "core/settings.hpp"

#include <boost/program_options.hpp>
#include <charconv>
#include <sstream>

// POSIX leaves this declaration to the program; the array ends with a null pointer.
extern char** environ;

namespace velko {

namespace po = boost::program_options;

namespace {
// Columns of the usage text; describe reserves at least half of them, 55, for the descriptions.
constexpr unsigned kUsageWidth = 110;
constexpr const char* kEnvironmentNote =
    "environment: VELKO_DEMO_PASSWORD, VELKO_UPLOAD_SECRET, VELKO_ALLOWED_ORIGINS (comma separated); "
    "flags win over them\n";

// An unset variable and one set to nothing both give "", so callers treat them alike.
std::string envValue(const Environment& env, const std::string& name) {
  auto it = env.find(name);
  return it == env.end() ? std::string() : it->second;
}

// Tries XDG_DATA_HOME, then HOME, then the current folder. With only HOME=/home/u set, the result
// is /home/u/.local/share/velko-service.
std::string defaultDataDir(const Environment& env) {
  auto base = envValue(env, "XDG_DATA_HOME");
  if (base.empty()) {
    const auto home = envValue(env, "HOME");
    base = (home.empty() ? std::string(".") : home) + "/.local/share";
  }
  return base + "/velko-service";
}

// Empty items are dropped, so "a,,b" gives a and b and an empty text gives an empty list. Items
// are not trimmed.
std::vector<std::string> splitList(const std::string& text) {
  std::vector<std::string> items;
  std::istringstream stream(text);
  for (std::string item; std::getline(stream, item, ',');)
    if (!item.empty()) items.push_back(item);
  return items;
}

// A refusal of one flag's value, in the words the usage text uses.
[[noreturn]] void refuse(const std::string& message) { throw po::error(message); }

template <class Number>
Number wholeNumber(const std::string& text, Number low, Number high, const std::string& refusal) {
  // from_chars accepts no leading space or plus sign and reports overflow as an error. It stops at
  // the first character that does not fit, so "80x" parses as 80 but leaves ptr before end and is
  // refused. For --port, "70000" parses fully and then fails the upper bound.
  Number value{};
  const auto* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || ptr != end || value < low || value > high) refuse(refusal);
  return value;
}

// Text flags checked by a notifier; numbers read as text so that every refusal names its flag.
auto numberFlag(int& target, int low, int high, const std::string& name) {
  // The notifier runs later, inside po::notify, so it copies the bounds and the name but holds
  // target by reference: the field must still exist at that point. A refused text throws before
  // the assignment, leaving target as it was.
  return po::value<std::string>()->value_name("N")->notifier(
      [&target, low, high, name](const std::string& text) {
        target =
            wholeNumber(text, low, high,
                        name + " needs a number from " + std::to_string(low) + " to " + std::to_string(high));
      });
}

// Holds --allowed-origin values apart from settings.allowedOrigins, because the library assigns
// the bound vector as a whole and would replace the origins read from the environment.
struct Parsed {
  Settings settings;
  std::vector<std::string> flagOrigins;
};

// The returned options point into parsed, so parsed must stay alive and in place until po::notify
// has run. Flags without default_value leave their field untouched when absent, which is how
// values from the environment or the struct's defaults survive.
po::options_description describe(Parsed& parsed) {
  auto& s = parsed.settings;
  po::options_description flags("usage: velko-service [options]", kUsageWidth, kUsageWidth / 2);
  // clang-format off
  flags.add_options()
    ("help", po::bool_switch(&s.showHelp), "print this text and exit")
    ("bind", po::value(&s.bind)->value_name("ADDR")->default_value(s.bind), "address to listen on")
    ("port", numberFlag(s.port, 0, 65535, "--port"), "port to listen on (default 8787; 0 picks a free one)")
    ("data-dir", po::value(&s.dataDir)->value_name("DIR"),
       "folder of the database and media (default $XDG_DATA_HOME/velko-service)")
    ("memory", po::bool_switch(&s.memory), "keep everything in memory instead of --data-dir")
    ("seed", po::value<std::string>()->value_name("demo")->notifier([&s](const std::string& v) {
       // Thrown from within po::notify, so it reaches the same catch in parseSettings as the
       // library's own errors.
       if (v != "demo") refuse("--seed knows only 'demo'");
       s.seed = v;
     }), "add the demo data")
    ("seed-bench-playlists", po::bool_switch(&s.seedBenchPlaylists),
       "with the demo data: two large playlists for benchmarks")
    ("seed-bench-posts", po::bool_switch(&s.seedBenchPosts), "with the demo data: a long feed for benchmarks")
    ("dev", po::bool_switch(&s.dev), "serve GET /dev/outbox, GET /dev/sockets and POST /dev/posts to loopback peers")
    ("web-root", po::value(&s.webRoot)->value_name("DIR"), "serve the built interface from this folder")
    ("demo-password", po::value<std::string>()->value_name("PW")->notifier([&s](const std::string& v) {
       if (v.size() < 8) refuse("--demo-password needs at least 8 characters");
       s.demoPassword = v;
     }), "password of the demo accounts (default $VELKO_DEMO_PASSWORD or velko-demo-2026)")
    ("upload-secret", po::value<std::string>()->value_name("KEY")->notifier([&s](const std::string& v) {
       if (v.size() < 16) refuse("--upload-secret needs at least 16 characters");
       s.uploadSecret = v;
     }), "key of presigned upload addresses (default $VELKO_UPLOAD_SECRET, else a random one)")
    ("public-origin", po::value(&s.publicOrigin)->value_name("URL"),
       "scheme and host under which listeners reach the service (default: the bound address)")
    ("allowed-origin", po::value(&parsed.flagOrigins)->value_name("URL")->composing(),
       "another browser origin allowed to call the service (repeatable)")
    ("password-cost", po::value<std::string>()->value_name("interactive|min")->notifier([&s](const std::string& v) {
       // The field is written only for the two known words; anything else ends in refuse, which
       // does not return.
       if (v == "interactive") s.passwordCost = PasswordCost::Interactive;
       else if (v == "min") s.passwordCost = PasswordCost::Minimum;
       else refuse("--password-cost is 'interactive' or 'min'");
     }), "argon2id cost of password hashes (default interactive)")
    ("password-workers", numberFlag(s.passwordWorkers, 1, 64, "--password-workers"),
       "threads that hash passwords (default 2)")
    ("password-queue", numberFlag(s.passwordQueue, 1, 100000, "--password-queue"),
       "hashes that may wait for a thread; past it log-ins answer 503 (default 64)")
    ("max-connections", numberFlag(s.connections.maxConnections, 1, 1000000, "--max-connections"),
       "open connections; past it new ones answer 503 (default 512, at most half the open-file limit)")
    ("idle-seconds", numberFlag(s.connections.idleSeconds, 1, 3600, "--idle-seconds"),
       "keep-alive wait for the next request (default 30)")
    ("busy-idle-seconds", numberFlag(s.connections.busyIdleSeconds, 1, 3600, "--busy-idle-seconds"),
       "the same while half the connections are in use (default 5)")
    ("login-free-failures", numberFlag(s.logins.freeFailures, 1, 1000000, "--login-free-failures"),
       "failed log-ins of one address on one account before delays start (default 10)")
    ("login-free-address-failures",
       numberFlag(s.logins.freeAddressFailures, 1, 1000000, "--login-free-address-failures"),
       "failed log-ins of one address on all accounts before delays start (default 20)")
    ("login-first-delay", numberFlag(s.logins.firstDelaySeconds, 1, 86400, "--login-first-delay"),
       "seconds of the first delay, doubled after each further failure (default 2)")
    ("login-longest-delay", numberFlag(s.logins.longestDelaySeconds, 1, 86400, "--login-longest-delay"),
       "seconds of the longest delay (default 900)")
    ("codes-per-email", numberFlag(s.codes.sendsPerEmail, 1, 1000000, "--codes-per-email"),
       "verification codes mailed to one address in 24 hours (default 10)")
    ("codes-per-client", numberFlag(s.codes.sendsPerClient, 1, 1000000, "--codes-per-client"),
       "verification codes asked for from one client address in 24 hours (default 100)")
    ("wrong-codes-per-email", numberFlag(s.codes.wrongPerEmail, 1, 1000000, "--wrong-codes-per-email"),
       "wrong codes tried for one address in 24 hours (default 20)")
    ("wrong-codes-per-client", numberFlag(s.codes.wrongPerClient, 1, 1000000, "--wrong-codes-per-client"),
       "wrong codes tried from one client address in 24 hours (default 100)");
  // clang-format on
  return flags;
}

// Must run before the flags are applied, since it assigns its fields without looking at what they
// hold.
Parsed withEnvironment(const Environment& env) {
  Parsed parsed;
  parsed.settings.dataDir = defaultDataDir(env);
  // Replaced only by a non-empty variable, so the default from Settings stays otherwise. The
  // upload secret below needs no such test, as empty already means that a random key is made.
  if (auto pw = envValue(env, "VELKO_DEMO_PASSWORD"); !pw.empty()) parsed.settings.demoPassword = pw;
  parsed.settings.uploadSecret = envValue(env, "VELKO_UPLOAD_SECRET");
  parsed.settings.allowedOrigins = splitList(envValue(env, "VELKO_ALLOWED_ORIGINS"));
  return parsed;
}
}  // namespace

Environment processEnvironment() {
  Environment env;
  // The first test covers a null environ, the second the end of the array.
  for (char** entry = environ; entry && *entry; ++entry) {
    std::string text(*entry);
    const auto eq = text.find('=');
    // Splits at the first '=', so "A=b=c" gives A the value "b=c". An entry without '=' is
    // skipped, and emplace keeps the first of two equal names.
    if (eq != std::string::npos) env.emplace(text.substr(0, eq), text.substr(eq + 1));
  }
  return env;
}

// Returns either settings with an empty error or no settings with the reason. --help is not
// handled here; it only sets showHelp for the caller to act on.
SettingsResult parseSettings(const std::vector<std::string>& args, const Environment& env) {
  auto parsed = withEnvironment(env);
  const auto flags = describe(parsed);
  try {
    po::variables_map values;
    // With guessing on, the library would accept an unambiguous prefix, such as --web for
    // --web-root; without it a flag must be written in full.
    const auto style = po::command_line_style::default_style & ~po::command_line_style::allow_guessing;
    po::store(po::command_line_parser(args).options(flags).style(style).run(), values);
    // store only collects the values; the fields are written and the notifiers run here, so the
    // settings are not complete before this call.
    po::notify(values);
  } catch (const po::error& error) {
    return {std::nullopt, error.what()};
  }
  auto& origins = parsed.settings.allowedOrigins;
  // Origins add up instead of overriding: those from the environment come first, then those from
  // flags in the order given.
  origins.insert(origins.end(), parsed.flagOrigins.begin(), parsed.flagOrigins.end());
  return {parsed.settings, ""};
}

// Describes a fresh Parsed that never saw the environment, so the text is the same on every
// machine and shows no value taken from a variable.
std::string usageText() {
  Parsed defaults;
  std::ostringstream text;
  text << describe(defaults) << kEnvironmentNote;
  return text.str();
}

}  // namespace velko
