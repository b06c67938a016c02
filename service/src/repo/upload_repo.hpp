#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "db/sqlite.hpp"

namespace velko {

struct UploadRecord {
  std::string objectKey;
  std::string userId;
  std::string purpose;  // "avatar"
  std::string contentType;
  std::int64_t maxBytes = 0;
  std::int64_t expiresAt = 0;
  std::optional<std::int64_t> uploadedAt;
  std::optional<std::int64_t> size;
};

// Upload tickets handed out; each accepts one upload.
class UploadRepo {
 public:
  explicit UploadRepo(db::Database& db) : db_(db) {}
  void insert(const UploadRecord& record);
  std::optional<UploadRecord> find(const std::string& objectKey);
  // Claims the ticket for one upload; false when it was already used.
  bool markUploaded(const std::string& objectKey, std::int64_t now, std::int64_t size);
  // Gives the ticket back when the bytes could not be stored.
  void releaseClaim(const std::string& objectKey);

 private:
  db::Database& db_;
};

}  // namespace velko
