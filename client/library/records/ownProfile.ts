// The signed-in listener's own profile record as the service sends it.
import {
  asFields,
  identifier,
  listOf,
  optionalNumber,
  optionalText,
  text,
} from '../../shared/records/readValues';

export type ProfileType = 'user' | 'artist' | 'producer' | 'dj';
export type MessagePermission = 'all' | 'followers' | 'friends' | 'none';

const PROFILE_TYPES: readonly ProfileType[] = ['user', 'artist', 'producer', 'dj'];
const MESSAGE_PERMISSIONS: readonly MessagePermission[] = ['all', 'followers', 'friends', 'none'];

export interface ProfileSong {
  id: string;
  name: string;
  artwork_url: string | null;
  source: string;
  source_id: string | null;
  artist: { name: string };
}

export interface ProfileBadge {
  index: number;
  badge: { id: string; text: string; color_hex: string | null };
}

export interface OwnProfile {
  id: string;
  username: string;
  display_name: string;
  avatar_url: string | null;
  bio: string;
  location_name: string;
  is_private: boolean;
  /** As stored: null when the record holds no type (or one this client does not know). */
  profile_type: ProfileType | null;
  type_updated_at: string | null;
  allow_messages_from: MessagePermission;
  allow_group_invites: boolean;
  spotify_account: string;
  instagram_handle: string;
  tiktok_handle: string;
  profile_song: ProfileSong | null;
  profile_song_id: string | null;
  badges: ProfileBadge[];
  followers_count: number;
  following_count: number;
}

function oneOf<T extends string>(allowed: readonly T[], value: unknown, fallback: T): T {
  return allowed.includes(value as T) ? (value as T) : fallback;
}

function readProfileSong(value: unknown): ProfileSong | null {
  const fields = asFields(value);
  const id = identifier(fields?.id);
  if (!fields || id === null) return null;
  return {
    id,
    name: text(fields.name),
    artwork_url: optionalText(fields.artwork_url),
    source: text(fields.source),
    source_id: identifier(fields.source_id),
    artist: { name: text(asFields(fields.artist)?.name) },
  };
}

function readBadge(value: unknown): ProfileBadge | null {
  const fields = asFields(value);
  const badge = asFields(fields?.badge);
  const id = identifier(badge?.id);
  if (!fields || !badge || id === null) return null;
  return {
    index: optionalNumber(fields.index) ?? 0,
    badge: { id, text: text(badge.text), color_hex: optionalText(badge.color_hex ?? badge.colorHex) },
  };
}

/** The own profile, or null when the value is no record or has no id. Badges come in display order. */
export function readOwnProfile(value: unknown): OwnProfile | null {
  const fields = asFields(value);
  const id = identifier(fields?.id);
  if (!fields || id === null) return null;
  const song = readProfileSong(fields.profile_song);
  return {
    id,
    username: text(fields.username),
    display_name: text(fields.display_name),
    avatar_url: optionalText(fields.avatar_url),
    bio: text(fields.bio),
    location_name: text(fields.location_name),
    is_private: fields.is_private === true,
    profile_type: PROFILE_TYPES.includes(fields.profile_type as ProfileType)
      ? (fields.profile_type as ProfileType)
      : null,
    type_updated_at: optionalText(fields.type_updated_at),
    allow_messages_from: oneOf(MESSAGE_PERMISSIONS, fields.allow_messages_from, 'all'),
    allow_group_invites: fields.allow_group_invites !== false,
    spotify_account: text(fields.spotify_account),
    instagram_handle: text(fields.instagram_handle),
    tiktok_handle: text(fields.tiktok_handle),
    profile_song: song,
    profile_song_id: identifier(fields.profile_song_id) ?? song?.id ?? null,
    badges: listOf(fields.badges, readBadge).sort((a, b) => a.index - b.index),
    followers_count: optionalNumber(fields.followers_count) ?? 0,
    following_count: optionalNumber(fields.following_count) ?? 0,
  };
}
