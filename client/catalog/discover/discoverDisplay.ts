// Labels, subtitles and destinations of the discover page's items.
import { countOf, paths, trackLink } from '../../api/display';
import type { UserSummary } from '../../shared/records/userRecords';
import { makePlayerTrack, OWN_CATALOGUE, type PlayerTrack } from '../../player/playerTrack';
import type { CatalogResult, PlaylistTile, RailTrack, SearchReply, Suggestion } from '../records/discover';
import { spacedType } from '../shared/format';

const SUGGESTION_LABELS: Readonly<Record<string, string>> = {
  velko_track: 'Velko Song',
  track: 'Song',
  album: 'Album',
  artist: 'Artist',
  playlist: 'Playlist',
  profile: 'Profile',
  badge: 'Badge',
};

export function suggestionLabel(type: string): string {
  return SUGGESTION_LABELS[type] ?? spacedType(type);
}

/** Where a suggestion leads: a page, or a full search for its title when it has no page. */
export type SuggestionTarget = { path: string } | { search: string };

export function suggestionTarget(s: Suggestion): SuggestionTarget {
  const sourceId = s.payload.source_id ?? s.id;
  switch (s.type) {
    case 'velko_track':
      return { path: paths.velkoTrack(s.id) };
    case 'track':
      return {
        path: trackLink({
          id: s.id,
          source: s.payload.source ?? 'apple_music',
          sourceId: s.payload.source_id ?? s.id,
        }),
      };
    case 'album':
      return { path: paths.appleAlbum(sourceId) };
    case 'artist':
      return { path: paths.appleArtist(sourceId) };
    case 'playlist':
      return { path: paths.playlist(s.id) };
    case 'profile': {
      const username = s.payload.username ?? s.title.replace(/^@/, '');
      return username ? { path: paths.profile(username) } : { search: s.title };
    }
    default:
      return { search: s.title };
  }
}

export function isRoundSuggestion(type: string): boolean {
  return type === 'profile' || type === 'artist';
}

export const catalogResultPath = {
  track: (r: CatalogResult) =>
    trackLink({ id: r.id, source: r.source ?? 'apple_music', sourceId: r.source_id ?? r.id }),
  album: (r: CatalogResult) => paths.appleAlbum(r.source_id ?? r.id),
  artist: (r: CatalogResult) => paths.appleArtist(r.source_id ?? r.id),
};

export function artistResultSubtitle(r: CatalogResult): string {
  return r.source === 'apple_music' ? 'Apple Music' : 'Artist';
}

export function profileTitle(user: UserSummary): string {
  return user.display_name ?? user.username ?? '';
}

export function profileHandle(user: UserSummary): string {
  return user.username ? `@${user.username}` : '';
}

/** Under a featured playlist: its owner, else its track count, else "Playlist". */
export function playlistTileSubtitle(p: PlaylistTile): string {
  if (p.ownerName) return p.ownerName;
  if (p.track_count !== null) return countOf(p.track_count, 'track');
  return 'Playlist';
}

/** Under a playlist search result: its owner, else "Playlist". */
export function playlistResultSubtitle(p: PlaylistTile): string {
  return p.ownerName || 'Playlist';
}

/** The letter standing in for a missing avatar. */
export function avatarLetter(username: string | null): string {
  return username && username.length > 0 ? username[0]!.toUpperCase() : '?';
}

export function hasAnyResult(reply: SearchReply): boolean {
  return (
    reply.profiles.length +
      reply.artists.length +
      reply.velkoTracks.length +
      reply.tracks.length +
      reply.albums.length +
      reply.playlists.length >
    0
  );
}

/** A rail or search result of the own catalogue as the player takes it; null without audio. */
export function railPlayerTrack(track: RailTrack): PlayerTrack | null {
  if (!track.music_url) return null;
  return makePlayerTrack({
    id: track.id,
    name: track.name ?? 'Untitled',
    artistName: track.artistLine,
    artworkUrl: track.artwork_url ?? '',
    previewUrl: track.music_url,
    durationMs: track.duration_ms,
    source: OWN_CATALOGUE,
  });
}
