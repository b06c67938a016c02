#pragma once
// Identity and fixed window settings of the desktop application.
#include <string_view>

namespace velko {

inline constexpr std::string_view kProductName = "Velko Music";
inline constexpr std::string_view kVersion = "0.1.0-beta.1";
inline constexpr std::string_view kDescription = "Velko Music Desktop App";

inline constexpr std::string_view kMainWindowLabel = "main";
inline constexpr std::string_view kMainWindowTitle = "Velko Music";
inline constexpr int kMainWindowWidth = 800;
inline constexpr int kMainWindowHeight = 600;

// The interface is served from this custom scheme (registered as secure).
inline constexpr std::string_view kAssetScheme = "velko";
inline constexpr std::string_view kAssetOrigin = "velko://localhost";
inline constexpr std::string_view kAssetStartUrl = "velko://localhost/";

// Development builds load the interface from the local development server.
inline constexpr std::string_view kDevServerOrigin = "http://127.0.0.1:5173";
inline constexpr std::string_view kDevServerUrl = "http://127.0.0.1:5173/";

// Name of the script-message handler the page posts to.
inline constexpr std::string_view kBridgeHandlerName = "velko";

// Stack size of the thread that builds the application context.
inline constexpr std::size_t kContextThreadStackBytes = 8u * 1024u * 1024u;

inline constexpr int kFatalExitStatus = 101;

}  // namespace velko
