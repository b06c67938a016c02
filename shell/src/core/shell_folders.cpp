/*
 * Builds the shell's paths without touching the disk, and separately creates a folder with
 * owner-only access.
 */
#include "core/shell_folders.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/cookie_file.hpp"

namespace velko {

ShellFolders shell_folders(const XdgHomes& homes, std::string_view bundle_id) {
  namespace fs = std::filesystem;
  // Filled by position: all four fields are strings, so a swapped order would still compile.
  return {
      (fs::path(homes.data) / std::string(kWebDataFolder)).string(),
      (fs::path(homes.cache) / std::string(kWebDataFolder)).string(),
      cookie_file_path(homes.cache, bundle_id),
      (fs::path(homes.state) / std::string(kStateFolder) / std::string(kWindowPlaceFile)).string(),
  };
}

std::string make_private_folder(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return "cannot create " + folder + ": " + ec.message();
  // Also tightens a folder that already existed; parents created on the way keep their default
  // mode.
  if (::chmod(folder.c_str(), 0700) != 0)
    return "cannot make " + folder + " private: " + std::strerror(errno);
  return "";
}

}  // namespace velko
