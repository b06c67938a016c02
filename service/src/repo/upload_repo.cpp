/*
 * Keeps upload tickets in the uploads table, where a null uploaded_at marks a ticket as unused. A
 * ticket is inserted, looked up by key and claimed through markUploaded; releaseClaim clears the
 * claim so that the same key can be claimed again.
 */
#include "repo/upload_repo.hpp"

namespace velko {

void UploadRepo::insert(const UploadRecord& r) {
  db_.prepare(
         "INSERT INTO uploads (object_key, user_id, purpose, content_type, max_bytes, expires_at, "
         "uploaded_at, size) "
         "VALUES (?,?,?,?,?,?,?,?)")
      .bindAll(r.objectKey, r.userId, r.purpose, r.contentType, r.maxBytes, r.expiresAt, r.uploadedAt, r.size)
      .run();
}

std::optional<UploadRecord> UploadRepo::find(const std::string& key) {
  auto s = db_.prepare(
      "SELECT object_key, user_id, purpose, content_type, max_bytes, expires_at, uploaded_at, size FROM "
      "uploads "
      "WHERE object_key = ?");
  s.bindAll(key);
  if (!s.step()) return std::nullopt;
  return UploadRecord{
      s.text(0),           s.text(1), s.text(2), s.text(3), s.integer(4), s.integer(5), s.optionalInteger(6),
      s.optionalInteger(7)};
}

bool UploadRepo::markUploaded(const std::string& key, std::int64_t now, std::int64_t size) {
  // The IS NULL test is part of the UPDATE itself, so a second claim on the same key changes no
  // row and returns false.
  db_.prepare("UPDATE uploads SET uploaded_at = ?, size = ? WHERE object_key = ? AND uploaded_at IS NULL")
      .bindAll(now, size, key)
      .run();
  return db_.changes() == 1;
}

void UploadRepo::releaseClaim(const std::string& key) {
  db_.prepare("UPDATE uploads SET uploaded_at = NULL, size = NULL WHERE object_key = ?").bindAll(key).run();
}

}  // namespace velko
