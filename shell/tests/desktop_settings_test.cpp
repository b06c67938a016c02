/*
 * Runs the script made by desktop_settings_script in JavaScriptCore and reads the resulting global
 * back, so the tests judge what a page would see and not the script's text. One test checks the
 * values and that they cannot be changed; the other passes values full of characters that could
 * break out of a string literal.
 */
#include "core/desktop_settings.hpp"

#include <gtest/gtest.h>
#include <jsc/jsc.h>

namespace velko {
namespace {

// Runs the generated script in a real JavaScript engine and reads the result back.
std::string evaluate_after_script(const std::string& script, const char* expression) {
  JSCContext* ctx = jsc_context_new();
  // A bare JavaScriptCore context has no window object, so the global object takes its place. The
  // length -1 means the text ends at its zero byte, and each returned value belongs to the caller,
  // hence the unref.
  g_object_unref(jsc_context_evaluate(ctx, "var window = globalThis;", -1));
  g_object_unref(jsc_context_evaluate(ctx, script.c_str(), -1));
  JSCException* exception = jsc_context_get_exception(ctx);
  // The exception belongs to the context, so its message is copied into a std::string before the
  // context is released. A failing script then shows up as a readable mismatch in the test.
  std::string result = exception ? std::string("exception: ") + jsc_exception_get_message(exception) : "";
  if (!exception) {
    JSCValue* value = jsc_context_evaluate(ctx, expression, -1);
    char* text = jsc_value_to_string(value);
    result = text;
    g_free(text);
    g_object_unref(value);
  }
  g_object_unref(ctx);
  return result;
}

TEST(DesktopSettings, DefinesAFrozenGlobalWithTheValues) {
  DesktopSettings s{"http://127.0.0.1:8787/api", "http://127.0.0.1:8787", "0.1.0-beta.1"};
  std::string script = desktop_settings_script(s);
  struct Case {
    const char* expression;
    const char* expected;
  };
  // Results are compared as strings, so a boolean reads "true". Writing to a read-only property
  // throws in strict mode, hence the try block, but is silently ignored otherwise, so the last
  // case writes and then reads the old value back.
  const Case cases[] = {
      {"window.__VELKO_DESKTOP__.apiBase", "http://127.0.0.1:8787/api"},
      {"window.__VELKO_DESKTOP__.webOrigin", "http://127.0.0.1:8787"},
      {"window.__VELKO_DESKTOP__.version", "0.1.0-beta.1"},
      {"Object.isFrozen(window.__VELKO_DESKTOP__)", "true"},
      {"(function(){ 'use strict'; try { window.__VELKO_DESKTOP__ = 1; return 'replaced'; } catch (e) { "
       "return 'kept'; } })()",
       "kept"},
      {"(function(){ window.__VELKO_DESKTOP__.apiBase = 'x'; return window.__VELKO_DESKTOP__.apiBase; })()",
       "http://127.0.0.1:8787/api"},
  };
  // Each case gets a fresh context, so an attempted overwrite cannot affect the next one.
  for (const auto& c : cases)
    EXPECT_EQ(evaluate_after_script(script, c.expression), c.expected) << c.expression;
}

TEST(DesktopSettings, ValuesWithQuotesAndNewlinesStayData) {
  // Unescaped, the first value would close its string and run "throw 1". The others carry a
  // newline, the U+2028 line separator, which older JavaScript does not allow in a string literal,
  // and a closing script tag. Reading back the exact input shows that they stayed data.
  DesktopSettings s{"http://h/\"); throw 1; (\"", "line\nbreak\u2028", "</script>"};
  std::string script = desktop_settings_script(s);
  EXPECT_EQ(evaluate_after_script(script, "window.__VELKO_DESKTOP__.apiBase"), s.api_base);
  EXPECT_EQ(evaluate_after_script(script, "window.__VELKO_DESKTOP__.webOrigin"), s.web_origin);
  EXPECT_EQ(evaluate_after_script(script, "window.__VELKO_DESKTOP__.version"), s.version);
}

}  // namespace
}  // namespace velko
