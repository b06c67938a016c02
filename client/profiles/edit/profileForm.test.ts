import { describe, expect, it } from 'vitest';
import { readOwnProfile, type OwnProfile } from '../../library/records/ownProfile';
import { buildChangeSet, fillForm, type ProfileForm } from './profileForm';

function record(patch: Record<string, unknown> = {}): OwnProfile {
  const profile = readOwnProfile({
    id: 'u1',
    username: 'ana',
    display_name: 'Ana',
    bio: 'Bio',
    location_name: 'Porto',
    is_private: false,
    profile_type: 'user',
    allow_messages_from: 'all',
    allow_group_invites: true,
    spotify_account: 'sp',
    instagram_handle: 'ig',
    tiktok_handle: 'tt',
    profile_song: { id: 'trk_1', name: 'Song', source: 'velko', artist: { name: 'A' } },
    ...patch,
  });
  if (!profile) throw new Error('fixture must read');
  return profile;
}

const formWith = (patch: Partial<ProfileForm>, from: OwnProfile = record()) => ({
  ...fillForm(from),
  ...patch,
});
const long = (n: number) => 'é'.repeat(n);
const song = (id: string) => ({
  id,
  name: 'S',
  artwork_url: null,
  source: 'velko',
  source_id: null,
  artist: { name: 'A' },
});

describe('change set', () => {
  it('is empty for an untouched form', () => {
    expect(buildChangeSet(fillForm(record()), record())).toEqual({});
  });

  it.each<[string, Partial<ProfileForm>, Record<string, unknown>]>([
    ['display name unchanged after trimming', { displayName: '  Ana  ' }, {}],
    ['display name changed', { displayName: ' Bea ' }, { displayName: 'Bea' }],
    ['display name cut to 20 characters', { displayName: long(30) }, { displayName: long(20) }],
    ['bio changed', { bio: 'New' }, { bio: 'New' }],
    ['bio cut to 100', { bio: long(140) }, { bio: long(100) }],
    ['location cut to 100', { location: long(101) }, { location_name: long(100) }],
    ['location cleared', { location: '   ' }, { location_name: '' }],
    ['private toggled', { isPrivate: true }, { is_private: true }],
    ['type changed', { profileType: 'dj' }, { profile_type: 'dj' }],
    ['who can message changed', { allowMessagesFrom: 'none' }, { allow_messages_from: 'none' }],
    ['group invites off', { allowGroupInvites: false }, { allow_group_invites: false }],
    ['spotify trimmed, unchanged', { spotify: ' sp ' }, {}],
    [
      'links changed',
      { spotify: 'x', instagram: 'y', tiktok: ' z ' },
      { spotify_account: 'x', instagram_handle: 'y', tiktok_handle: 'z' },
    ],
    ['same song picked again', { song: song('trk_1') }, {}],
    ['another song picked', { song: song('apl_9') }, { profile_song_id: 'apl_9' }],
    ['song cannot be removed', { song: null }, {}],
  ])('%s', (_name, patch, expected) => {
    expect(buildChangeSet(formWith(patch), record())).toEqual(expected);
  });

  it('compares against absent stored values as their defaults', () => {
    const bare = record({
      display_name: undefined,
      allow_messages_from: undefined,
      allow_group_invites: undefined,
      profile_song: null,
    });
    expect(buildChangeSet(fillForm(bare), bare)).toEqual({});
    expect(buildChangeSet(formWith({ song: song('trk_2') }, bare), bare)).toEqual({
      profile_song_id: 'trk_2',
    });
  });
});
