/*
 * Holds the database schema as a list of numbered SQL steps and brings a database up to date by
 * running the steps it has not had yet. The number of the last step applied is kept in the
 * database itself, in SQLite's user_version, so no bookkeeping table is needed. applyMigrations
 * reads that number through schemaVersion, skips the steps up to it and runs the rest in list
 * order, storing the new number in the same transaction as the step's changes. A stop between two
 * steps therefore leaves a database that the next run can continue from.
 */
#include "db/migrations.hpp"

namespace velko::db {

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. Treat it as append-only: a database that already stands at version 3 never runs
// step 3 again, so an edit to that step would reach new databases only and the two schemas would
// drift apart. A change to an existing table goes into a new step at the end with the next number,
// the way step 4 adds created_at to two tables from step 3.
const std::vector<Migration>& schemaMigrations() {
  static const std::vector<Migration> migrations = {
      {1, R"sql(
CREATE TABLE users (
  id TEXT PRIMARY KEY,
  email TEXT NOT NULL UNIQUE,
  username TEXT NOT NULL UNIQUE,
  password_hash TEXT NOT NULL,
  email_verified INTEGER NOT NULL DEFAULT 0,
  display_name TEXT NOT NULL DEFAULT '',
  avatar_key TEXT,
  bio TEXT NOT NULL DEFAULT '',
  location_name TEXT NOT NULL DEFAULT '',
  is_private INTEGER NOT NULL DEFAULT 0,
  profile_type TEXT NOT NULL DEFAULT 'user',
  type_updated_at INTEGER,
  allow_messages_from TEXT NOT NULL DEFAULT 'all',
  allow_group_invites INTEGER NOT NULL DEFAULT 1,
  spotify_account TEXT NOT NULL DEFAULT '',
  instagram_handle TEXT NOT NULL DEFAULT '',
  tiktok_handle TEXT NOT NULL DEFAULT '',
  profile_song_id TEXT,
  created_at INTEGER NOT NULL
);
CREATE TABLE sessions (
  token_hash TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  created_at INTEGER NOT NULL,
  expires_at INTEGER NOT NULL
);
CREATE INDEX sessions_user ON sessions(user_id);
CREATE TABLE email_codes (
  id INTEGER PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  code_hash TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  expires_at INTEGER NOT NULL,
  attempts INTEGER NOT NULL DEFAULT 0,
  consumed INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX email_codes_user ON email_codes(user_id, id);
CREATE TABLE password_resets (
  token_hash TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  created_at INTEGER NOT NULL,
  expires_at INTEGER NOT NULL,
  used INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX password_resets_user ON password_resets(user_id, created_at);
CREATE TABLE outbox (
  id INTEGER PRIMARY KEY,
  to_email TEXT NOT NULL,
  kind TEXT NOT NULL,
  code TEXT,
  link TEXT,
  created_at INTEGER NOT NULL
);
CREATE INDEX outbox_to ON outbox(to_email, id);
CREATE TABLE uploads (
  object_key TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  purpose TEXT NOT NULL,
  content_type TEXT NOT NULL,
  max_bytes INTEGER NOT NULL,
  expires_at INTEGER NOT NULL,
  uploaded_at INTEGER,
  size INTEGER
);
CREATE TABLE reports (
  id TEXT PRIMARY KEY,
  reporter_id TEXT REFERENCES users(id) ON DELETE SET NULL,
  target_type TEXT NOT NULL,
  target_id TEXT NOT NULL,
  reason TEXT NOT NULL,
  reported_user_id TEXT,
  content TEXT NOT NULL,
  status TEXT NOT NULL,
  priority TEXT NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE TABLE login_failures (
  email TEXT NOT NULL,
  at INTEGER NOT NULL
);
CREATE INDEX login_failures_email ON login_failures(email, at);
CREATE TABLE service_keys (
  name TEXT PRIMARY KEY,
  value TEXT NOT NULL
);
)sql"},
      {2, R"sql(
CREATE TABLE artists (
  id TEXT PRIMARY KEY,
  user_id TEXT REFERENCES users(id) ON DELETE SET NULL,
  username TEXT NOT NULL,
  display_name TEXT NOT NULL
);
CREATE TABLE releases (
  id TEXT PRIMARY KEY,
  owner_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  release_type TEXT NOT NULL,
  release_date TEXT,
  artwork_key TEXT,
  created_at INTEGER NOT NULL
);
CREATE TABLE tracks (
  id TEXT PRIMARY KEY,
  owner_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  release_id TEXT REFERENCES releases(id) ON DELETE SET NULL,
  position INTEGER NOT NULL DEFAULT 0,
  name TEXT NOT NULL,
  audio_key TEXT,
  artwork_key TEXT,
  moment_key TEXT,
  duration_ms INTEGER,
  bpm REAL,
  explicit INTEGER NOT NULL DEFAULT 0,
  release_date TEXT,
  created_at INTEGER NOT NULL,
  updated_at INTEGER NOT NULL
);
CREATE INDEX tracks_release ON tracks(release_id, position);
CREATE TABLE track_artists (
  track_id TEXT NOT NULL REFERENCES tracks(id) ON DELETE CASCADE,
  artist_id TEXT NOT NULL REFERENCES artists(id) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  is_primary INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (track_id, artist_id)
);
CREATE TABLE track_lyrics (
  track_id TEXT PRIMARY KEY REFERENCES tracks(id) ON DELETE CASCADE,
  original_language TEXT NOT NULL,
  is_synced INTEGER NOT NULL,
  has_translation INTEGER NOT NULL,
  plain_text TEXT NOT NULL,
  lines_json TEXT NOT NULL
);
CREATE TABLE track_likes (
  user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  track_id TEXT NOT NULL REFERENCES tracks(id) ON DELETE CASCADE,
  created_at INTEGER NOT NULL,
  PRIMARY KEY (user_id, track_id)
);
CREATE INDEX track_likes_user ON track_likes(user_id, created_at);
CREATE TABLE track_saves (
  user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  track_id TEXT NOT NULL REFERENCES tracks(id) ON DELETE CASCADE,
  created_at INTEGER NOT NULL,
  PRIMARY KEY (user_id, track_id)
);
CREATE INDEX track_saves_user ON track_saves(user_id, created_at);
CREATE TABLE track_plays (
  id INTEGER PRIMARY KEY,
  track_id TEXT NOT NULL REFERENCES tracks(id) ON DELETE CASCADE,
  user_id TEXT REFERENCES users(id) ON DELETE SET NULL,
  listen_ms INTEGER NOT NULL,
  source TEXT NOT NULL,
  completed INTEGER NOT NULL,
  app_version TEXT NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE INDEX track_plays_track ON track_plays(track_id);
CREATE TABLE playlists (
  id TEXT PRIMARY KEY,
  owner_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  description TEXT NOT NULL DEFAULT '',
  visibility TEXT NOT NULL,
  image_key TEXT,
  created_at INTEGER NOT NULL,
  updated_at INTEGER NOT NULL
);
CREATE INDEX playlists_owner ON playlists(owner_id, created_at);
CREATE TABLE playlist_items (
  id TEXT PRIMARY KEY,
  playlist_id TEXT NOT NULL REFERENCES playlists(id) ON DELETE CASCADE,
  track_id TEXT REFERENCES tracks(id) ON DELETE SET NULL,
  position INTEGER NOT NULL,
  added_at INTEGER NOT NULL
);
CREATE INDEX playlist_items_order ON playlist_items(playlist_id, position);
CREATE INDEX playlist_items_track ON playlist_items(track_id);
)sql"},
      {3, R"sql(
CREATE TABLE catalog_artists (
  id TEXT PRIMARY KEY,
  source TEXT NOT NULL,
  source_id TEXT NOT NULL,
  name TEXT NOT NULL,
  image_key TEXT,
  has_full_discography INTEGER NOT NULL DEFAULT 1,
  UNIQUE (source, source_id)
);
CREATE TABLE catalog_albums (
  id TEXT PRIMARY KEY,
  source TEXT NOT NULL,
  source_id TEXT NOT NULL,
  artist_id TEXT REFERENCES catalog_artists(id) ON DELETE SET NULL,
  name TEXT NOT NULL,
  artwork_key TEXT,
  release_date TEXT,
  UNIQUE (source, source_id)
);
CREATE TABLE catalog_songs (
  id TEXT PRIMARY KEY,
  source TEXT NOT NULL,
  source_id TEXT NOT NULL,
  artist_id TEXT REFERENCES catalog_artists(id) ON DELETE SET NULL,
  album_id TEXT REFERENCES catalog_albums(id) ON DELETE SET NULL,
  track_number INTEGER NOT NULL DEFAULT 0,
  name TEXT NOT NULL,
  artwork_key TEXT,
  preview_key TEXT,
  release_date TEXT,
  created_at INTEGER NOT NULL,
  UNIQUE (source, source_id)
);
CREATE INDEX catalog_songs_album ON catalog_songs(album_id, track_number);
CREATE INDEX catalog_songs_artist ON catalog_songs(artist_id);
)sql"},
      {4, R"sql(
ALTER TABLE catalog_artists ADD COLUMN created_at INTEGER NOT NULL DEFAULT 0;
ALTER TABLE catalog_albums ADD COLUMN created_at INTEGER NOT NULL DEFAULT 0;
CREATE INDEX catalog_albums_artist ON catalog_albums(artist_id);
CREATE TABLE catalog_marks (
  user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  target_type TEXT NOT NULL,
  target_id TEXT NOT NULL,
  kind TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  PRIMARY KEY (user_id, target_type, target_id, kind)
);
CREATE INDEX catalog_marks_target ON catalog_marks(target_type, target_id, kind, created_at);
CREATE INDEX catalog_marks_user ON catalog_marks(user_id, kind, target_type, created_at);
CREATE TABLE catalog_plays (
  id INTEGER PRIMARY KEY,
  song_id TEXT NOT NULL REFERENCES catalog_songs(id) ON DELETE CASCADE,
  user_id TEXT REFERENCES users(id) ON DELETE SET NULL,
  created_at INTEGER NOT NULL
);
CREATE INDEX catalog_plays_song ON catalog_plays(song_id, created_at);
CREATE INDEX track_likes_track ON track_likes(track_id, created_at);
CREATE INDEX track_saves_track ON track_saves(track_id, created_at);
CREATE INDEX track_plays_track_time ON track_plays(track_id, created_at);
CREATE TABLE search_badges (
  id TEXT PRIMARY KEY,
  title TEXT NOT NULL,
  subtitle TEXT NOT NULL
);
)sql"},
      {5, R"sql(
CREATE TABLE attempts (
  kind TEXT NOT NULL,
  subject TEXT NOT NULL,
  at INTEGER NOT NULL
);
CREATE INDEX attempts_subject ON attempts(kind, subject, at);
CREATE INDEX attempts_at ON attempts(at);
DROP TABLE login_failures;
)sql"},
      {6, R"sql(
CREATE TABLE posts (
  id TEXT PRIMARY KEY,
  owner_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  kind TEXT NOT NULL,
  caption TEXT NOT NULL DEFAULT '',
  template_name TEXT,
  media TEXT NOT NULL DEFAULT '[]',
  velko_track_id TEXT REFERENCES tracks(id) ON DELETE SET NULL,
  velko_track_in_content INTEGER NOT NULL DEFAULT 0,
  catalog_song_id TEXT REFERENCES catalog_songs(id) ON DELETE SET NULL,
  track_snapshot TEXT,
  content_track TEXT,
  comment_count INTEGER NOT NULL DEFAULT 0,
  share_count INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL
);
CREATE INDEX posts_time ON posts(created_at, id);
CREATE INDEX posts_owner ON posts(owner_id, created_at);
CREATE TABLE post_likes (
  user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  post_id TEXT NOT NULL REFERENCES posts(id) ON DELETE CASCADE,
  created_at INTEGER NOT NULL,
  PRIMARY KEY (user_id, post_id)
);
CREATE INDEX post_likes_post ON post_likes(post_id, created_at);
CREATE TABLE post_reposts (
  user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  post_id TEXT NOT NULL REFERENCES posts(id) ON DELETE CASCADE,
  created_at INTEGER NOT NULL,
  PRIMARY KEY (user_id, post_id)
);
CREATE INDEX post_reposts_post ON post_reposts(post_id, created_at);
CREATE INDEX post_reposts_user ON post_reposts(user_id, created_at);
CREATE TABLE post_impressions (
  user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  post_id TEXT NOT NULL REFERENCES posts(id) ON DELETE CASCADE,
  count INTEGER NOT NULL,
  first_at INTEGER NOT NULL,
  last_at INTEGER NOT NULL,
  PRIMARY KEY (user_id, post_id)
);
)sql"},
      {7, R"sql(
CREATE TABLE comments (
  id TEXT PRIMARY KEY,
  target_type TEXT NOT NULL CHECK (target_type IN ('track', 'post')),
  target_id TEXT NOT NULL,
  author_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  parent_id TEXT REFERENCES comments(id) ON DELETE CASCADE,
  reply_to_user_id TEXT REFERENCES users(id) ON DELETE SET NULL,
  kind TEXT NOT NULL CHECK (kind IN ('text', 'gif', 'track')),
  text TEXT NOT NULL DEFAULT '',
  gif_key TEXT,
  shared_track_id TEXT,
  is_pinned INTEGER NOT NULL DEFAULT 0,
  is_hidden INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL
);
CREATE INDEX comments_top ON comments(target_type, target_id, is_pinned, created_at, id) WHERE parent_id IS NULL;
CREATE INDEX comments_replies ON comments(parent_id, created_at, id);
CREATE TABLE comment_likes (
  comment_id TEXT NOT NULL REFERENCES comments(id) ON DELETE CASCADE,
  user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  created_at INTEGER NOT NULL,
  PRIMARY KEY (comment_id, user_id)
);
-- A post's comment_count counts its comments and replies; replies removed with their top-level
-- comment (through the cascade) are counted off one by one.
CREATE TRIGGER post_comment_added AFTER INSERT ON comments WHEN NEW.target_type = 'post'
BEGIN
  UPDATE posts SET comment_count = comment_count + 1 WHERE id = NEW.target_id;
END;
CREATE TRIGGER post_comment_removed AFTER DELETE ON comments WHEN OLD.target_type = 'post'
BEGIN
  UPDATE posts SET comment_count = max(comment_count - 1, 0) WHERE id = OLD.target_id;
END;
CREATE TRIGGER post_removed_with_comments AFTER DELETE ON posts
BEGIN
  DELETE FROM comments WHERE target_type = 'post' AND target_id = OLD.id;
END;
)sql"},
      {8, R"sql(
CREATE TABLE follows (
  follower_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  followee_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  created_at INTEGER NOT NULL,
  PRIMARY KEY (follower_id, followee_id)
);
CREATE INDEX follows_followee ON follows(followee_id, created_at);
CREATE TABLE follow_requests (
  requester_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  target_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  status TEXT NOT NULL DEFAULT 'pending',
  created_at INTEGER NOT NULL,
  PRIMARY KEY (requester_id, target_id)
);
CREATE INDEX follow_requests_target ON follow_requests(target_id, created_at);
CREATE TABLE blocks (
  blocker_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  blocked_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  created_at INTEGER NOT NULL,
  PRIMARY KEY (blocker_id, blocked_id)
);
CREATE INDEX blocks_blocked ON blocks(blocked_id);
CREATE TABLE profile_badges (
  user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  badge_id TEXT NOT NULL,
  position INTEGER NOT NULL,
  text TEXT NOT NULL,
  color_hex TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (user_id, badge_id)
);
)sql"},
      {9, R"sql(
CREATE TABLE conversations (
  id TEXT PRIMARY KEY,
  kind TEXT NOT NULL,
  title TEXT NOT NULL DEFAULT '',
  dm_key TEXT UNIQUE,
  created_by TEXT REFERENCES users(id) ON DELETE SET NULL,
  created_at INTEGER NOT NULL,
  last_message_at INTEGER
);
CREATE TABLE conversation_members (
  conversation_id TEXT NOT NULL REFERENCES conversations(id) ON DELETE CASCADE,
  user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  joined_at INTEGER NOT NULL,
  left_at INTEGER,
  last_read_seq INTEGER,
  last_read_message_id TEXT,
  last_read_at INTEGER,
  PRIMARY KEY (conversation_id, user_id)
);
CREATE INDEX conversation_members_user ON conversation_members(user_id, left_at);
CREATE TABLE messages (
  seq INTEGER PRIMARY KEY,
  id TEXT NOT NULL UNIQUE,
  conversation_id TEXT NOT NULL REFERENCES conversations(id) ON DELETE CASCADE,
  sender_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  client_id TEXT,
  kind TEXT NOT NULL,
  text TEXT NOT NULL DEFAULT '',
  target_id TEXT,
  caption TEXT NOT NULL DEFAULT '',
  created_at INTEGER NOT NULL
);
CREATE INDEX messages_conversation ON messages(conversation_id, seq);
CREATE UNIQUE INDEX messages_client_id ON messages(conversation_id, sender_id, client_id)
  WHERE client_id IS NOT NULL;
)sql"},
      {10, R"sql(
CREATE TABLE idempotent_replies (
  user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  key TEXT NOT NULL,
  request_hash TEXT NOT NULL,
  status INTEGER NOT NULL,
  content_type TEXT NOT NULL,
  body TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  PRIMARY KEY (user_id, key)
);
CREATE INDEX idempotent_replies_created ON idempotent_replies(created_at);
)sql"},
  };
  // In step 7, comments.target_id may name a track or a post, so it cannot be a foreign key, and
  // triggers do the work for posts. Take a post with comment_count 3, made of one comment and two
  // replies: deleting the comment cascades to the replies, the delete trigger fires once per row,
  // and the count goes 3, 2, 1, 0. The max() keeps it from falling below zero. When the post
  // itself is deleted, its comments go too, and the count update then matches no row, because the
  // post is already gone.
  return migrations;
}

// A database that SQLite has just created reports 0, which is below the first step's number, so a
// new file needs no special case and gets the whole list.
int schemaVersion(Database& db) {
  auto statement = db.prepare("PRAGMA user_version");
  statement.step();
  // SQLite stores user_version as a 32-bit signed number, so narrowing it to int loses nothing.
  return static_cast<int>(statement.integer(0));
}

// Returns how many steps ran. With the ten steps above, a database at version 3 skips three, runs
// 4 to 10, returns 7 and ends at version 10; a second call returns 0. The list is a parameter, so
// a shorter one can be passed to stop at an earlier version. If an exception ends the loop, the
// steps committed before it stay in place and the next call resumes after them.
int applyMigrations(Database& db, const std::vector<Migration>& migrations) {
  int applied = 0;
  // Read once, before the loop, and not refreshed as steps run. Two entries with the same number
  // would therefore both run, so version numbers must be unique.
  const int current = schemaVersion(db);
  // The list is not sorted here and must be in ascending order. Given 1, 3, 2 on a new database,
  // the stored version would end at 2, and the next call would run step 3 again.
  for (const auto& migration : migrations) {
    // A step equal to the stored version has already been applied; running it again would fail at
    // its first CREATE TABLE because the table exists. A database with a higher version than the
    // whole list passes through unchanged.
    if (migration.version <= current) continue;
    // Opened inside the loop so that each step stands alone: a failure in step 6 does not undo
    // step 5.
    Transaction transaction(db);
    db.exec(migration.sql);
    db.exec("PRAGMA user_version = " + std::to_string(migration.version));
    // Must come after the version is stored. Were the number written after the commit, a stop
    // between the two would leave the new tables under the old version, and the next start would
    // try to create them again.
    transaction.commit();
    // Counted after the commit, so the result covers only steps that took effect.
    ++applied;
  }
  return applied;
}

}  // namespace velko::db
