/*
 * Creates missing parent folders, writes the bytes to a neighbouring file and renames that over
 * the target, replacing an earlier version in one step.
 */
#include "media_file.hpp"

#include <fstream>
#include <stdexcept>

namespace velko::tools {

void writeFileWhole(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  const std::filesystem::path partial = path.string() + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("could not write " + partial.string());
  }
  // The block above has already closed the stream.
  std::filesystem::rename(partial, path);
}

}  // namespace velko::tools
