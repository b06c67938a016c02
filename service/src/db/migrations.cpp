#include "db/migrations.hpp"

namespace velko::db {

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
  };
  return migrations;
}

int schemaVersion(Database& db) {
  auto statement = db.prepare("PRAGMA user_version");
  statement.step();
  return static_cast<int>(statement.integer(0));
}

int applyMigrations(Database& db, const std::vector<Migration>& migrations) {
  int applied = 0;
  const int current = schemaVersion(db);
  for (const auto& migration : migrations) {
    if (migration.version <= current) continue;
    Transaction transaction(db);
    db.exec(migration.sql);
    db.exec("PRAGMA user_version = " + std::to_string(migration.version));
    transaction.commit();
    ++applied;
  }
  return applied;
}

}  // namespace velko::db
