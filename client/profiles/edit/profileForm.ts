// The profile editing form: its fields, how it is filled from the own profile, and the change set
// that saving sends (only what differs from the record).
import type {
  MessagePermission,
  OwnProfile,
  ProfileSong,
  ProfileType,
} from '../../library/records/ownProfile';
import { trimText } from '../../shared/text/visibleText';

export const FORM_LIMITS = Object.freeze({ displayName: 20, bio: 100, location: 100 });

export interface ProfileForm {
  displayName: string;
  bio: string;
  location: string;
  isPrivate: boolean;
  profileType: ProfileType;
  song: ProfileSong | null;
  allowMessagesFrom: MessagePermission;
  allowGroupInvites: boolean;
  spotify: string;
  instagram: string;
  tiktok: string;
}

export type ProfileChangeSet = Partial<{
  displayName: string;
  bio: string;
  location_name: string;
  is_private: boolean;
  profile_type: ProfileType;
  allow_messages_from: MessagePermission;
  allow_group_invites: boolean;
  spotify_account: string;
  instagram_handle: string;
  tiktok_handle: string;
  profile_song_id: string;
}>;

export function fillForm(record: OwnProfile): ProfileForm {
  return {
    displayName: record.display_name,
    bio: record.bio,
    location: record.location_name,
    isPrivate: record.is_private,
    profileType: record.profile_type ?? 'user',
    song: record.profile_song,
    allowMessagesFrom: record.allow_messages_from,
    allowGroupInvites: record.allow_group_invites,
    spotify: record.spotify_account,
    instagram: record.instagram_handle,
    tiktok: record.tiktok_handle,
  };
}

/** The trimmed text cut to `limit` characters (not UTF-16 units). */
export function limitedText(value: string, limit: number): string {
  return Array.from(trimText(value)).slice(0, limit).join('');
}

/** The fields of the form that differ from the record, in the form the service takes them. */
export function buildChangeSet(form: ProfileForm, record: OwnProfile): ProfileChangeSet {
  const changes: ProfileChangeSet = {};
  const displayName = limitedText(form.displayName, FORM_LIMITS.displayName);
  if (displayName !== record.display_name) changes.displayName = displayName;
  const bio = limitedText(form.bio, FORM_LIMITS.bio);
  if (bio !== record.bio) changes.bio = bio;
  const location = limitedText(form.location, FORM_LIMITS.location);
  if (location !== record.location_name) changes.location_name = location;
  if (form.isPrivate !== record.is_private) changes.is_private = form.isPrivate;
  if (form.profileType !== record.profile_type) changes.profile_type = form.profileType;
  if (form.allowMessagesFrom !== record.allow_messages_from)
    changes.allow_messages_from = form.allowMessagesFrom;
  if (form.allowGroupInvites !== record.allow_group_invites)
    changes.allow_group_invites = form.allowGroupInvites;
  const spotify = trimText(form.spotify);
  if (spotify !== record.spotify_account) changes.spotify_account = spotify;
  const instagram = trimText(form.instagram);
  if (instagram !== record.instagram_handle) changes.instagram_handle = instagram;
  const tiktok = trimText(form.tiktok);
  if (tiktok !== record.tiktok_handle) changes.tiktok_handle = tiktok;
  const storedSongId = record.profile_song?.id ?? record.profile_song_id;
  if (form.song && form.song.id !== storedSongId) changes.profile_song_id = form.song.id;
  return changes;
}
