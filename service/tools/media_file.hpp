#pragma once
// Writes the files the media tools make: whole or not at all (through a ".part" file renamed into
// place), so an interrupted build never leaves a half-written file that looks finished.
#include <filesystem>
#include <string>

namespace velko::tools {

// Throws std::runtime_error when the file cannot be written.
void writeFileWhole(const std::filesystem::path& path, const std::string& bytes);

}  // namespace velko::tools
