/*
 * Drives program start from build settings to a running application and checks the exit code, the
 * error text and the context built on the way. run_startup gets a thread runner and two steps, one
 * that builds an AppContext and one that uses it, so a test can make any stage fail by swapping
 * one function. The remaining tests call build_app_context directly to see which settings it
 * rejects and what window, policy and desktop settings it derives from the accepted ones.
 */
#include "app/startup.hpp"

#include <gtest/gtest.h>
#include <pthread.h>

#include <sstream>

#include "core/app_identity.hpp"

namespace velko {
namespace {

// Baseline that build_app_context accepts; tests copy it and change single fields. The values are
// positional, so reordering the fields of BuildSettings would silently shift these strings.
BuildSettings good_settings() {
  return {"http://127.0.0.1:8787",
          "http://127.0.0.1:8787",
          "http://127.0.0.1:8787",
          "http://127.0.0.1:8787/api",
          "http://127.0.0.1:8787",
          "music.velko.desktop",
          false};
}

BuildSettings with_dev(BuildSettings s) {
  s.dev_build = true;
  return s;
}

// Stands in for a real thread: it ignores the stack size and runs the body on the caller's thread,
// so failures in the context and run steps are tested without threading.
bool run_inline(std::size_t, const std::function<void()>& body) {
  body();
  return true;
}

TEST(Startup, TheThreeFatalPathsExitWith101AndTheirMessage) {
  struct Case {
    const char* name;
    ThreadRunner runner;
    StartupSteps steps;
    const char* message;
    // False only for the row whose run step itself throws; that lambda replaces run_ok, so app_ran
    // would say nothing there.
    bool app_must_not_run;
  };
  bool app_ran = false;
  auto ok_context = [] { return build_app_context(good_settings(), embedded_asset_entries()); };
  auto run_ok = [&](AppContext&) { app_ran = true; };
  const Case cases[] = {
      {"thread",
       [](std::size_t, const std::function<void()>&) { return false; },
       {ok_context, run_ok},
       "unable to create thread with 8MiB stack",
       true},
      {"context",
       run_inline,
       {[]() -> AppContext { throw ContextError("broken table"); }, run_ok},
       "the generated application context failed during creation: broken table",
       true},
      {"run",
       run_inline,
       {ok_context, [](AppContext&) { throw std::runtime_error("cannot open a display"); }},
       "error while running the application: cannot open a display",
       false},
  };
  for (const auto& c : cases) {
    // Shared by the rows through run_ok's capture, so it is cleared before each one.
    app_ran = false;
    std::ostringstream err;
    EXPECT_EQ(run_startup(c.runner, c.steps, err), 101) << c.name;
    // Comparing the whole stream also proves that the message is printed once, with a single
    // newline and nothing else.
    EXPECT_EQ(err.str(), std::string(c.message) + "\n") << c.name;
    if (c.app_must_not_run) EXPECT_FALSE(app_ran) << c.name;
  }
}

TEST(Startup, SuccessRunsTheApplicationWithTheBuiltContext) {
  std::ostringstream err;
  std::string seen_url;
  StartupSteps steps{[] { return build_app_context(good_settings(), embedded_asset_entries()); },
                     [&](AppContext& ctx) { seen_url = ctx.window.start_url; }};
  // Uses the real thread runner. seen_url is read right after this call, which relies on
  // run_startup returning only once the run step has finished.
  EXPECT_EQ(run_startup(run_on_sized_thread, steps, err), 0);
  EXPECT_EQ(seen_url, "velko://localhost/");
  EXPECT_TRUE(err.str().empty());
}

TEST(Startup, ContextThreadHasAnEightMebibyteStack) {
  std::size_t stack = 0;
  // The body asks the running thread for its own stack size, so the test sees what was really
  // granted rather than what was requested.
  bool ok = run_on_sized_thread(kContextThreadStackBytes, [&] {
    pthread_attr_t attr;
    pthread_getattr_np(pthread_self(), &attr);
    pthread_attr_getstacksize(&attr, &stack);
    pthread_attr_destroy(&attr);
  });
  ASSERT_TRUE(ok);
  EXPECT_GE(stack, 8u * 1024 * 1024);
  // The upper bound catches a runner that ignores the request and falls back to some larger
  // default.
  EXPECT_LT(stack, 9u * 1024 * 1024);
}

TEST(AppContext, RefusesUnusableSettings) {
  // Each entry differs from the good settings in one field, so a throw can only come from that
  // change.
  auto with = [](auto change) {
    BuildSettings s = good_settings();
    change(s);
    return s;
  };
  const BuildSettings bad[] = {
      with([](BuildSettings& s) { s.api_origin = "not a url"; }),
      with([](BuildSettings& s) { s.stream_origin = "ftp://127.0.0.1"; }),
      with([](BuildSettings& s) { s.upload_origin = "https://user@host"; }),
      with([](BuildSettings& s) { s.api_origin = "http://api_host:8787"; }),
      with([](BuildSettings& s) { s.bundle_id = "../escape"; }),
      with([](BuildSettings& s) { s.bundle_id = ""; }),
  };
  for (const auto& s : bad) EXPECT_THROW(build_app_context(s, embedded_asset_entries()), ContextError);
  // An empty asset table is refused here, yet the same empty table is accepted for a development
  // build, whose start page comes from a local server address.
  EXPECT_THROW(build_app_context(good_settings(), {}), ContextError);  // no index.html
}

TEST(AppContext, ThePolicyNamesTheAllowListAndTheMediaOrigins) {
  BuildSettings settings = good_settings();
  settings.api_origin = "https://api.velko.music";
  settings.upload_origin = "https://uploads.velko.music:8443";
  settings.stream_origin = "https://cdn.velko.music";
  auto ctx = build_app_context(settings, embedded_asset_entries());
  const std::string& policy = ctx.content_security_policy;
  // The searched text runs from the directive name to its semicolon, so an extra, missing or
  // reordered source fails the test. The three origins differ, which shows where each one lands:
  // the API origin appears under connect-src but not under img-src or media-src.
  EXPECT_NE(policy.find("connect-src 'self' https://api.velko.music https://uploads.velko.music:8443 "
                        "https://cdn.velko.music;"),
            std::string::npos)
      << policy;
  EXPECT_NE(
      policy.find("img-src 'self' https://cdn.velko.music https://uploads.velko.music:8443 blob: data:;"),
      std::string::npos)
      << policy;
  EXPECT_NE(policy.find("media-src https://cdn.velko.music https://uploads.velko.music:8443 blob: data:;"),
            std::string::npos)
      << policy;
  EXPECT_NE(policy.find("script-src 'self';"), std::string::npos) << policy;
}

TEST(AppContext, WindowTableAndSettings) {
  auto ctx = build_app_context(good_settings(), embedded_asset_entries());
  EXPECT_EQ(ctx.window.label, "main");
  EXPECT_EQ(ctx.window.title, "Velko Music");
  EXPECT_EQ(ctx.window.width, 800);
  EXPECT_EQ(ctx.window.height, 600);
  EXPECT_FALSE(ctx.window.fullscreen);
  EXPECT_EQ(ctx.allow_list.patterns().size(), 3u);
  EXPECT_EQ(ctx.desktop_settings.api_base, "http://127.0.0.1:8787/api");
  EXPECT_EQ(ctx.desktop_settings.version, "0.1.0-beta.1");

  auto dev = build_app_context(with_dev(good_settings()), {});
  EXPECT_EQ(dev.window.start_url, "http://127.0.0.1:5173/");
  EXPECT_EQ(dev.own_origin, "http://127.0.0.1:5173");
}

}  // namespace
}  // namespace velko
