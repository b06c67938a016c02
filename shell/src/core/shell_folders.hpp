#pragma once
// Where the shell keeps its files, by kind, in the user's XDG folders: the web view's stored data
// (local storage, its databases) under data, its HTTP cache and the cookie jar under cache, and
// the window's place under state. Every folder is made private (0700) before anything is written.
#include <string>
#include <string_view>

namespace velko {

// The web view's folders keep the name the shell has always used, so a listener's local storage
// stays where it was.
inline constexpr std::string_view kWebDataFolder = "Velko Music";
inline constexpr std::string_view kStateFolder = "velko-music";
inline constexpr std::string_view kWindowPlaceFile = "window.json";

struct XdgHomes {
  std::string data;   // $XDG_DATA_HOME
  std::string cache;  // $XDG_CACHE_HOME
  std::string state;  // $XDG_STATE_HOME
};

struct ShellFolders {
  std::string web_data;
  std::string web_cache;
  std::string cookie_file;
  std::string window_place_file;
};

ShellFolders shell_folders(const XdgHomes& homes, std::string_view bundle_id);

// Creates `folder` and its parents as needed and makes it 0700; the error's text, or empty.
std::string make_private_folder(const std::string& folder);

}  // namespace velko
