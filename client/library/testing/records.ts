// Small builders of already-read records for tests.
import type { PlaylistDetail, PlaylistItem, PlaylistSummary } from '../records/playlistRecords';
import type { VelkoTrack } from '../records/velkoTrack';

export function summary(id: string, patch: Partial<PlaylistSummary> = {}): PlaylistSummary {
  return {
    id,
    name: `Playlist ${id}`,
    description: '',
    visibility: 'public',
    image_url: null,
    track_count: null,
    ...patch,
  };
}

export function track(id: string, patch: Partial<VelkoTrack> = {}): VelkoTrack {
  return {
    id,
    name: `Track ${id}`,
    artwork_url: null,
    music_url: `https://media.example/${id}.mp3`,
    moment_url: null,
    duration_ms: 180000,
    has_lyrics: false,
    owner_id: 'owner-1',
    owner: { display_name: 'Owner', username: 'owner' },
    artists: [],
    ...patch,
  };
}

export function item(id: string, trackId: string | null = `t-${id}`): PlaylistItem {
  return { id, track: trackId === null ? null : track(trackId) };
}

export function detail(id: string, patch: Partial<PlaylistDetail> = {}): PlaylistDetail {
  return {
    ...summary(id),
    owner_id: 'owner-1',
    owner: { username: 'owner', display_name: 'Owner', avatar_url: null },
    items: [],
    pagination: { nextCursor: null, hasMore: false },
    ...patch,
  };
}
