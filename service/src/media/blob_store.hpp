#pragma once
// Where uploaded and seeded media bytes live: a folder on disk, or memory for tests
// and the in-memory mode. Keys are object keys such as "avatars/usr_1/ab12.jpg" and
// must pass isSafeObjectKey before they reach a store.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace velko {

// Segments of letters, digits, '.', '_' and '-', none empty, "." or "..", none starting with '.'.
bool isSafeObjectKey(const std::string& key);

class BlobStore {
 public:
  virtual ~BlobStore() = default;
  virtual std::optional<std::uint64_t> size(const std::string& key) const = 0;
  // Bytes [offset, offset + length) of the object; none when it is missing.
  virtual std::optional<std::string> read(const std::string& key, std::uint64_t offset,
                                          std::uint64_t length) const = 0;
  virtual bool write(const std::string& key, const std::string& bytes) = 0;
};

class MemoryBlobStore : public BlobStore {
 public:
  std::optional<std::uint64_t> size(const std::string& key) const override;
  std::optional<std::string> read(const std::string& key, std::uint64_t offset,
                                  std::uint64_t length) const override;
  bool write(const std::string& key, const std::string& bytes) override;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string> objects_;
};

class FileBlobStore : public BlobStore {
 public:
  explicit FileBlobStore(std::string root);
  std::optional<std::uint64_t> size(const std::string& key) const override;
  std::optional<std::string> read(const std::string& key, std::uint64_t offset,
                                  std::uint64_t length) const override;
  bool write(const std::string& key, const std::string& bytes) override;

 private:
  std::string pathFor(const std::string& key) const;
  std::string root_;
};

}  // namespace velko
