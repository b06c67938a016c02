/*
 * Turns the build settings and the asset list into one checked context, or throws ContextError at
 * the first check that fails. The three origins are checked before the allow-list is built,
 * because AllowList drops an origin it cannot parse without reporting it. The list's origins then
 * feed the content security policy, and the development flag decides whether the page comes from
 * the local server or from the asset table.
 */
#include "app/app_context.hpp"

#include "core/app_identity.hpp"

namespace velko {
namespace {

Origin checked_origin(const std::string& text) {
  auto parsed = parse_url(text);
  if (!parsed || parsed->has_userinfo ||
      (parsed->origin.scheme != "http" && parsed->origin.scheme != "https")) {
    throw ContextError("invalid allow-list origin: " + text);
  }
  // An origin can parse and still have no form that a policy accepts, so this is tested
  // separately.
  if (!policy_source(parsed->origin)) {
    throw ContextError("allow-list origin cannot be named in a content security policy: " + text);
  }
  return parsed->origin;
}

}  // namespace

AppContext build_app_context(const BuildSettings& settings, std::span<const AssetEntry> assets) {
  AppContext ctx;
  ctx.settings = settings;
  ctx.assets = AssetTable(assets);
  // A development build loads its page from the local server and may therefore run without this
  // entry.
  if (!settings.dev_build && !ctx.assets.find("/index.html")) {
    throw ContextError("the asset table has no /index.html");
  }
  // Called for its exception alone; the allow-list takes the setting's text.
  checked_origin(settings.api_origin);
  Origin upload = checked_origin(settings.upload_origin);
  Origin stream = checked_origin(settings.stream_origin);
  ctx.allow_list = AllowList({settings.api_origin, settings.upload_origin, settings.stream_origin});
  // What the page itself may load is bound by the same origins: connections by the allow-list,
  // media and pictures by the media and upload origins.
  ctx.content_security_policy = content_security_policy({ctx.allow_list.origins(), {stream, upload}});
  // The identifier also goes into the cookie file's path, where a slash or ".." could change the
  // directory.
  if (settings.bundle_id.empty() || settings.bundle_id.find('/') != std::string::npos ||
      settings.bundle_id.find("..") != std::string::npos) {
    throw ContextError("invalid bundle identifier: " + settings.bundle_id);
  }
  ctx.own_origin = std::string(settings.dev_build ? kDevServerOrigin : kAssetOrigin);
  ctx.window = WindowSpec{std::string(kMainWindowLabel),
                          std::string(kMainWindowTitle),
                          kMainWindowWidth,
                          kMainWindowHeight,
                          false,
                          std::string(settings.dev_build ? kDevServerUrl : kAssetStartUrl)};
  ctx.desktop_settings = {settings.desktop_api_base, settings.web_origin, std::string(kVersion)};
  return ctx;
}

}  // namespace velko
