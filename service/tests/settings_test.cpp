// Start-up settings: every flag, its default and its environment fallback.
#include "core/settings.hpp"

#include <gtest/gtest.h>

namespace velko {
namespace {

// Parses arguments that are expected to be valid. A parse error is recorded as a failure with its
// message, and default settings are returned so that the calling test can go on without reading an
// empty result. The check cannot be an ASSERT, because those return without a value.
Settings parsed(const std::vector<std::string>& args, const Environment& env = {}) {
  auto result = parseSettings(args, env);
  EXPECT_TRUE(result.settings) << result.error;
  return result.settings.value_or(Settings{});
}

// HOME is passed in through the environment argument, so the result does not depend on the machine
// that runs the test.
TEST(Settings, DefaultsWithoutFlags) {
  const auto settings = parsed({}, {{"HOME", "/home/ada"}});
  EXPECT_EQ(settings.bind, "127.0.0.1");
  EXPECT_EQ(settings.port, 8787);
  EXPECT_EQ(settings.dataDir, "/home/ada/.local/share/velko-service");
  EXPECT_FALSE(settings.memory);
  EXPECT_EQ(settings.seed, "");
  EXPECT_FALSE(settings.seedBenchPlaylists);
  EXPECT_FALSE(settings.seedBenchPosts);
  EXPECT_FALSE(settings.dev);
  EXPECT_EQ(settings.webRoot, "");
  EXPECT_EQ(settings.demoPassword, "velko-demo-2026");
  EXPECT_EQ(settings.uploadSecret, "");
  EXPECT_EQ(settings.publicOrigin, "");
  EXPECT_TRUE(settings.allowedOrigins.empty());
  EXPECT_EQ(settings.passwordCost, PasswordCost::Interactive);
  EXPECT_FALSE(settings.showHelp);
}

TEST(Settings, DataFolderFollowsTheXdgVariable) {
  // XDG_DATA_HOME wins over HOME. Without either, the folder is relative to the working directory.
  // In these cases a velko-service folder is appended, whereas a path given with --data-dir is
  // used exactly as written.
  EXPECT_EQ(parsed({}, {{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/ada"}}).dataDir, "/data/velko-service");
  EXPECT_EQ(parsed({}, {}).dataDir, "./.local/share/velko-service");
  EXPECT_EQ(parsed({"--data-dir", "/srv/velko"}).dataDir, "/srv/velko");
}

TEST(Settings, TheEntryScriptsFlags) {
  // Switches such as --dev stand directly before another flag here, so they must not swallow the
  // next word as their value.
  const auto settings = parsed({"--bind", "127.0.0.1", "--port", "8797", "--seed", "demo", "--dev",
                                "--web-root", "/repo/dist", "--allowed-origin", "http://127.0.0.1:5173",
                                "--seed-bench-playlists", "--seed-bench-posts", "--memory"});
  EXPECT_EQ(settings.port, 8797);
  EXPECT_EQ(settings.seed, "demo");
  EXPECT_TRUE(settings.dev);
  EXPECT_EQ(settings.webRoot, "/repo/dist");
  EXPECT_EQ(settings.allowedOrigins, std::vector<std::string>{"http://127.0.0.1:5173"});
  EXPECT_TRUE(settings.seedBenchPlaylists);
  EXPECT_TRUE(settings.seedBenchPosts);
  EXPECT_TRUE(settings.memory);
}

TEST(Settings, ValuesInlineOrAsTheNextWord) {
  const auto settings =
      parsed({"--port=0", "--bind=::1", "--public-origin", "https://music.example", "--password-cost=min",
              "--demo-password", "long-enough", "--upload-secret", "0123456789abcdef"});
  EXPECT_EQ(settings.port, 0);
  EXPECT_EQ(settings.bind, "::1");
  EXPECT_EQ(settings.publicOrigin, "https://music.example");
  EXPECT_EQ(settings.passwordCost, PasswordCost::Minimum);
  EXPECT_EQ(settings.demoPassword, "long-enough");
  EXPECT_EQ(settings.uploadSecret, "0123456789abcdef");
  EXPECT_EQ(parsed({"--password-cost", "interactive"}).passwordCost, PasswordCost::Interactive);
}

TEST(Settings, EnvironmentFallbacksAndFlagsOverThem) {
  // The list of origins is split at commas and the empty entry between the two commas is dropped,
  // so three pieces become two origins.
  const Environment env{{"VELKO_DEMO_PASSWORD", "from-the-env"},
                        {"VELKO_UPLOAD_SECRET", "secret-from-the-environment"},
                        {"VELKO_ALLOWED_ORIGINS", "http://a.test,,http://b.test"}};
  const auto fromEnv = parsed({}, env);
  EXPECT_EQ(fromEnv.demoPassword, "from-the-env");
  EXPECT_EQ(fromEnv.uploadSecret, "secret-from-the-environment");
  EXPECT_EQ(fromEnv.allowedOrigins, (std::vector<std::string>{"http://a.test", "http://b.test"}));

  // A flag with a single value replaces the one from the environment. Origins add up instead: the
  // two from the environment come first, then the two flags in the order given, which makes four.
  const auto flags = parsed({"--demo-password", "from-the-flag", "--allowed-origin", "http://c.test",
                             "--allowed-origin", "http://d.test"},
                            env);
  EXPECT_EQ(flags.demoPassword, "from-the-flag");
  EXPECT_EQ(flags.allowedOrigins,
            (std::vector<std::string>{"http://a.test", "http://b.test", "http://c.test", "http://d.test"}));
}

TEST(Settings, LimitsAndThrottles) {
  const Settings defaults = parsed({});
  EXPECT_EQ(defaults.connections.maxConnections, 512);
  EXPECT_EQ(defaults.connections.idleSeconds, 30);
  // The shorter limit for busy times has to stay below the normal 30 seconds, or it would free no
  // connection sooner. Only this relation is checked, so the default can be tuned.
  EXPECT_LT(defaults.connections.busyIdleSeconds, 30);
  EXPECT_EQ(defaults.passwordWorkers, 2);
  // Within each group of settings the values differ, for instance 6, 7, 8 and 11 for the code
  // limits. A flag wired to its neighbour's field therefore shows up as a wrong number.
  const auto settings = parsed({"--max-connections",
                                "8",
                                "--idle-seconds",
                                "20",
                                "--busy-idle-seconds",
                                "2",
                                "--password-workers",
                                "3",
                                "--password-queue",
                                "9",
                                "--login-free-failures",
                                "4",
                                "--login-free-address-failures",
                                "12",
                                "--login-first-delay",
                                "5",
                                "--login-longest-delay",
                                "60",
                                "--codes-per-email",
                                "6",
                                "--codes-per-client",
                                "7",
                                "--wrong-codes-per-email",
                                "8",
                                "--wrong-codes-per-client",
                                "11"});
  EXPECT_EQ(settings.connections.maxConnections, 8);
  EXPECT_EQ(settings.connections.idleSeconds, 20);
  EXPECT_EQ(settings.connections.busyIdleSeconds, 2);
  EXPECT_EQ(settings.passwordWorkers, 3);
  EXPECT_EQ(settings.passwordQueue, 9);
  EXPECT_EQ(settings.logins.freeFailures, 4);
  EXPECT_EQ(settings.logins.freeAddressFailures, 12);
  EXPECT_EQ(settings.logins.firstDelaySeconds, 5);
  EXPECT_EQ(settings.logins.longestDelaySeconds, 60);
  EXPECT_EQ(settings.codes.sendsPerEmail, 6);
  EXPECT_EQ(settings.codes.sendsPerClient, 7);
  EXPECT_EQ(settings.codes.wrongPerEmail, 8);
  EXPECT_EQ(settings.codes.wrongPerClient, 11);
  // Zero and negative numbers are refused like text that is no number, so the limit cannot be set
  // to a value that admits no connection.
  for (const char* bad : {"0", "-3", "many"})
    EXPECT_FALSE(parseSettings({"--max-connections", bad}, {}).settings);
}

// The flag takes no value, and parsing succeeds with it alone.
TEST(Settings, HelpIsASwitch) { EXPECT_TRUE(parsed({"--help"}).showHelp); }

TEST(Settings, RefusesBadValuesWithAMessageNamingTheFlag) {
  // Each case pairs the arguments with the text that the error must contain. 70000 lies above
  // 65535, the highest port. "80a" begins with a number but the whole word has to be one. A flag
  // at the end of the line without its value is an error too, as is an unknown flag, which is
  // repeated in the message.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--port", "70000"}, "--port"},
      {{"--port", "80a"}, "--port"},
      {{"--port", "-1"}, "--port"},
      {{"--port"}, "--port"},
      {{"--seed", "full"}, "--seed"},
      {{"--demo-password", "short"}, "--demo-password"},
      {{"--upload-secret", "too-short"}, "--upload-secret"},
      {{"--password-cost", "max"}, "--password-cost"},
      {{"--no-such-flag"}, "--no-such-flag"},
  };
  for (const auto& [args, named] : cases) {
    const auto result = parseSettings(args, {});
    // Refusal shows as an empty settings result together with a filled error text, not as an
    // exception.
    EXPECT_FALSE(result.settings) << args.front();
    EXPECT_NE(result.error.find(named), std::string::npos) << result.error;
  }
}

TEST(Settings, UsageNamesEveryFlagAndVariable) {
  const auto usage = usageText();
  // The names are listed by hand, so a new flag or variable has to be added here to be covered. A
  // failure prints the name that the usage text lacks.
  for (const char* name : {"--bind", "--port", "--data-dir", "--memory", "--seed", "--seed-bench-playlists",
                           "--seed-bench-posts", "--dev", "--web-root", "--demo-password", "--upload-secret",
                           "--public-origin", "--allowed-origin", "--password-cost", "--help",
                           "VELKO_DEMO_PASSWORD", "VELKO_UPLOAD_SECRET", "VELKO_ALLOWED_ORIGINS"})
    EXPECT_NE(usage.find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace velko
