/*
 * Stores objects under string keys, either in a mutex-guarded map or as files below a root folder.
 * isSafeObjectKey is what keeps a key from leading out of that folder, so the file store checks it
 * before it builds a path. Both stores report a missing object as none and cut a read short at the
 * object's end.
 */
#include "media/blob_store.hpp"

#include <filesystem>
#include <fstream>

#include "auth/crypto.hpp"
#include "core/url.hpp"

namespace velko {

namespace fs = std::filesystem;

bool isSafeObjectKey(const std::string& key) {
  if (key.empty() || key.size() > 200 || key.front() == '/' || key.back() == '/') return false;
  if (key.find("//") != std::string::npos) return false;
  // The checks above have ruled out leading, trailing and doubled slashes, so the key has no empty
  // segment on which front() would be undefined.
  for (const auto& segment : splitPath(key)) {
    // Refuses "." and ".." as well as hidden names.
    if (segment.front() == '.') return false;
    for (char c : segment) {
      const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '_' || c == '-';
      if (!ok) return false;
    }
  }
  return true;
}

// Needs no key check: write refuses unsafe keys, so the map cannot hold one and the lookup finds
// nothing.
std::optional<std::uint64_t> MemoryBlobStore::size(const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto it = objects_.find(key);
  if (it == objects_.end()) return std::nullopt;
  return it->second.size();
}

std::optional<std::string> MemoryBlobStore::read(const std::string& key, std::uint64_t offset,
                                                 std::uint64_t length) const {
  std::lock_guard lock(mutex_);
  auto it = objects_.find(key);
  if (it == objects_.end()) return std::nullopt;
  // substr throws when the offset lies past the end, so that case is answered here with an empty
  // string. A length that runs past the end is simply cut.
  if (offset >= it->second.size()) return std::string();
  return it->second.substr(offset, length);
}

bool MemoryBlobStore::write(const std::string& key, const std::string& bytes) {
  if (!isSafeObjectKey(key)) return false;
  std::lock_guard lock(mutex_);
  objects_[key] = bytes;
  return true;
}

FileBlobStore::FileBlobStore(std::string root) : root_(std::move(root)) {}

std::string FileBlobStore::pathFor(const std::string& key) const { return root_ + "/" + key; }

std::optional<std::uint64_t> FileBlobStore::size(const std::string& key) const {
  if (!isSafeObjectKey(key)) return std::nullopt;
  std::error_code error;
  const auto path = pathFor(key);
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  const auto bytes = fs::file_size(path, error);
  if (error) return std::nullopt;
  return bytes;
}

std::optional<std::string> FileBlobStore::read(const std::string& key, std::uint64_t offset,
                                               std::uint64_t length) const {
  if (!isSafeObjectKey(key)) return std::nullopt;
  std::ifstream in(pathFor(key), std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(static_cast<std::streamoff>(offset));
  std::string bytes(length, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(length));
  // gcount is the number of bytes really read, so a range that crosses the end of the file comes
  // back shorter than asked.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

bool FileBlobStore::write(const std::string& key, const std::string& bytes) {
  if (!isSafeObjectKey(key)) return false;
  const fs::path target = pathFor(key);
  std::error_code error;
  fs::create_directories(target.parent_path(), error);
  // An existing folder is no error here, which is why the error code is tested and not the
  // returned bool.
  if (error) return false;
  // Write beside the target and rename, so a reader never sees half a file.
  const fs::path partial = target.string() + ".part-" + crypto::randomHex(6);
  {
    // The inner block closes the stream, and so flushes it, before the file is renamed.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  // The partial file sits in the target's own folder, so the rename stays on one file system and
  // replaces an older object in one step.
  fs::rename(partial, target, error);
  if (error) {
    fs::remove(partial, error);
    return false;
  }
  return true;
}

}  // namespace velko
