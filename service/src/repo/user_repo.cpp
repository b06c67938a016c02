/*
 * Stores user accounts and finds them by key, by name search or by the likes on their tracks.
 * Reads that return accounts share one column list and one reader, so these carry the email and
 * password hash too, and code that builds replies must pick its fields. Writes are split by
 * purpose: the profile update leaves sign-in data and the avatar alone, and those have setters of
 * their own. The two listings hide accounts on either side of a block but still show private ones,
 * because finding an account is a lesser right than seeing its content.
 */
#include "repo/user_repo.hpp"

#include "repo/owner_visibility.hpp"
#include "repo/text_match.hpp"

namespace velko {

namespace {
// Nineteen columns, in the order that readUser reads by index and insert binds. A new column needs
// a change in all three places, plus updateProfile if it is editable.
constexpr const char* kColumns =
    "id, email, username, password_hash, email_verified, display_name, avatar_key, bio, location_name, "
    "is_private, "
    "profile_type, type_updated_at, allow_messages_from, allow_group_invites, spotify_account, "
    "instagram_handle, "
    "tiktok_handle, profile_song_id, created_at";

// Indexes follow kColumns. Flags are stored as integers, with any nonzero value read as true; the
// avatar, type change time and profile song may be null.
UserRecord readUser(const db::Statement& s) {
  UserRecord u;
  u.id = s.text(0);
  u.email = s.text(1);
  u.username = s.text(2);
  u.passwordHash = s.text(3);
  u.emailVerified = s.integer(4) != 0;
  u.displayName = s.text(5);
  u.avatarKey = s.optionalText(6);
  u.bio = s.text(7);
  u.locationName = s.text(8);
  u.isPrivate = s.integer(9) != 0;
  u.profileType = s.text(10);
  u.typeUpdatedAt = s.optionalInteger(11);
  u.allowMessagesFrom = s.text(12);
  u.allowGroupInvites = s.integer(13) != 0;
  u.spotifyAccount = s.text(14);
  u.instagramHandle = s.text(15);
  u.tiktokHandle = s.text(16);
  u.profileSongId = s.optionalText(17);
  u.createdAt = s.integer(18);
  return u;
}
}  // namespace

void UserRepo::insert(const UserRecord& u) {
  db_.prepare(std::string("INSERT INTO users (") + kColumns +
              ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
      .bindAll(u.id, u.email, u.username, u.passwordHash, u.emailVerified, u.displayName, u.avatarKey, u.bio,
               u.locationName, u.isPrivate, u.profileType, u.typeUpdatedAt, u.allowMessagesFrom,
               u.allowGroupInvites, u.spotifyAccount, u.instagramHandle, u.tiktokHandle, u.profileSongId,
               u.createdAt)
      .run();
}

// A column name cannot be bound as a parameter, so it is joined into the text while the value is
// bound. Only the first match is read, so the column should identify a single user.
std::optional<UserRecord> UserRepo::selectOne(const std::string& where, const std::string& value) {
  // `where` is one of the fixed column names below, never outside input.
  auto s = db_.prepare(std::string("SELECT ") + kColumns + " FROM users WHERE " + where + " = ?");
  s.bind(1, value);
  if (!s.step()) return std::nullopt;
  return readUser(s);
}

std::optional<UserRecord> UserRepo::byId(const std::string& id) { return selectOne("id", id); }
std::optional<UserRecord> UserRepo::byEmail(const std::string& email) { return selectOne("email", email); }
std::optional<UserRecord> UserRepo::byUsername(const std::string& name) {
  return selectOne("username", name);
}

// Compares just as byUsername does, but without loading the record. The answer describes the
// moment of the query; a following insert is a separate statement.
bool UserRepo::usernameTaken(const std::string& username) {
  auto s = db_.prepare("SELECT 1 FROM users WHERE username = ?");
  s.bind(1, username);
  return s.step();
}

bool UserRepo::emailTaken(const std::string& email) {
  auto s = db_.prepare("SELECT 1 FROM users WHERE email = ?");
  s.bind(1, email);
  return s.step();
}

// Also decides whether the account appears in search, which lists verified accounts only.
void UserRepo::setEmailVerified(const std::string& id, bool verified) {
  db_.prepare("UPDATE users SET email_verified = ? WHERE id = ?").bindAll(verified, id).run();
}

// Writes twelve columns from the record, so start from a freshly read one or unchanged settings
// may be overwritten. Email, username, password hash, verification, avatar and creation time are
// left out, so differing values in the record have no effect on them.
void UserRepo::updateProfile(const UserRecord& u) {
  db_.prepare(
         "UPDATE users SET display_name = ?, bio = ?, location_name = ?, is_private = ?, profile_type = ?, "
         "type_updated_at = ?, allow_messages_from = ?, allow_group_invites = ?, spotify_account = ?, "
         "instagram_handle = ?, tiktok_handle = ?, profile_song_id = ? WHERE id = ?")
      .bindAll(u.displayName, u.bio, u.locationName, u.isPrivate, u.profileType, u.typeUpdatedAt,
               u.allowMessagesFrom, u.allowGroupInvites, u.spotifyAccount, u.instagramHandle, u.tiktokHandle,
               u.profileSongId, u.id)
      .run();
}

// Takes a plain string, so it sets or replaces the key but cannot return the column to null.
void UserRepo::setAvatarKey(const std::string& id, const std::string& key) {
  db_.prepare("UPDATE users SET avatar_key = ? WHERE id = ?").bindAll(key, id).run();
}

void UserRepo::setPasswordHash(const std::string& id, const std::string& hash) {
  db_.prepare("UPDATE users SET password_hash = ? WHERE id = ?").bindAll(hash, id).run();
}

bool UserRepo::remove(const std::string& id) {
  db_.prepare("DELETE FROM users WHERE id = ?").bindAll(id).run();
  return db_.changes() > 0;
}

// For the text "an", both the username "anna" and the display name "Joe Anders" match. Usernames
// starting with the text come first; accounts found by display name alone follow with the rest, in
// username order.
std::vector<UserRecord> UserRepo::search(const std::string& text, const std::optional<std::string>& viewerId,
                                         int limit) {
  const auto patterns = match::patterns(text);
  // The parentheses around the two match clauses matter: AND binds tighter than OR, so without
  // them a display name match would skip the email check, and a username match the block rule.
  // Both clauses reuse ?1 and ?2.
  auto s = db_.prepare(std::string("SELECT ") + kColumns + " FROM users WHERE email_verified = 1 AND (" +
                       match::clause("username") + " OR " + match::clause("display_name") + ") AND " +
                       visibility::notBlocked("users.id", "?4") + " ORDER BY " +
                       match::prefixFirst("username") + ", username, id LIMIT ?3");
  s.bind(1, patterns.prefix).bind(2, patterns.word).bind(3, limit).bind(4, viewerId);
  std::vector<UserRecord> rows;
  while (s.step()) rows.push_back(readUser(s));
  return rows;
}

// Ranks owners by the likes on all their tracks together: two tracks with 3 and 5 likes count 8.
// EXISTS requires at least one track, yet an owner whose tracks have no likes still qualifies with
// 0. The id settles ties, and unlike search there is no email check.
std::vector<UserRecord> UserRepo::popularCreators(const std::optional<std::string>& viewerId, int limit) {
  auto s = db_.prepare(std::string("SELECT ") + kColumns +
                       " FROM users u WHERE EXISTS (SELECT 1 FROM tracks t WHERE t.owner_id = u.id) AND " +
                       visibility::notBlocked("u.id", "?2") +
                       " ORDER BY (SELECT COUNT(*) FROM track_likes l JOIN tracks t ON t.id = l.track_id "
                       "WHERE t.owner_id = u.id) DESC, u.id LIMIT ?1");
  // The limit is ?1 here and the viewer ?2, unlike in search, where the match patterns occupy
  // those numbers.
  s.bind(1, limit).bind(2, viewerId);
  std::vector<UserRecord> rows;
  while (s.step()) rows.push_back(readUser(s));
  return rows;
}

}  // namespace velko
