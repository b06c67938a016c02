#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/sqlite.hpp"

namespace velko {

struct UserRecord {
  std::string id;
  std::string email;
  std::string username;
  std::string passwordHash;
  bool emailVerified = false;
  std::string displayName;
  std::optional<std::string> avatarKey;
  std::string bio;
  std::string locationName;
  bool isPrivate = false;
  std::string profileType = "user";
  std::optional<std::int64_t> typeUpdatedAt;
  std::string allowMessagesFrom = "all";
  bool allowGroupInvites = true;
  std::string spotifyAccount;
  std::string instagramHandle;
  std::string tiktokHandle;
  std::optional<std::string> profileSongId;
  std::int64_t createdAt = 0;
};

class UserRepo {
 public:
  explicit UserRepo(db::Database& db) : db_(db) {}

  // Throws db::DbError (isConstraint) when the id, email or username is taken.
  void insert(const UserRecord& user);
  std::optional<UserRecord> byId(const std::string& id);
  std::optional<UserRecord> byEmail(const std::string& normalisedEmail);
  std::optional<UserRecord> byUsername(const std::string& username);
  bool usernameTaken(const std::string& username);
  bool emailTaken(const std::string& normalisedEmail);
  void setEmailVerified(const std::string& id, bool verified);
  // Writes the editable profile fields of the record.
  void updateProfile(const UserRecord& user);
  void setAvatarKey(const std::string& id, const std::string& key);
  void setPasswordHash(const std::string& id, const std::string& hash);
  bool remove(const std::string& id);

  // Verified listeners whose username or display name starts with the text or has a word
  // starting with it, ignoring case; username prefixes first. Nobody with a block between them and
  // the viewer (none when signed out), in either direction.
  std::vector<UserRecord> search(const std::string& text, const std::optional<std::string>& viewerId,
                                 int limit);
  // Accounts that own tracks, the most liked catalogue first (ties by id); nobody with a block
  // between them and the viewer.
  std::vector<UserRecord> popularCreators(const std::optional<std::string>& viewerId, int limit);

 private:
  std::optional<UserRecord> selectOne(const std::string& where, const std::string& value);
  db::Database& db_;
};

}  // namespace velko
