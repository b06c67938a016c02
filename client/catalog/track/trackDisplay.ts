// What the track page derives from a detail: texts, links and the player track.
import { paths, webLink } from '../../api/display';
import { makePlayerTrack, type PlayerTrack } from '../../player/playerTrack';
import { personName } from '../records/personNames';
import type { TrackDetail, TrackKind } from '../records/trackDetail';
import { formatDuration, formatUpdatedDate, joinMeta, releaseYear } from '../shared/format';
import { trimText } from '../../shared/text/visibleText';

export const FALLBACK_TITLE = 'Track';
export const UNTITLED = 'Untitled';

export function trackTitle(detail: TrackDetail): string {
  return detail.track.name ?? FALLBACK_TITLE;
}

/** The credited artists (own catalogue, else the owner) or the Apple Music artist; empty when none. */
export function trackArtistLine(detail: TrackDetail): string {
  if (detail.kind === 'apple') return trimText(detail.artist.name ?? '');
  return detail.track.artistLine || personName(detail.track.owner);
}

export function trackMetaLine(detail: TrackDetail): string {
  if (detail.kind === 'apple') {
    return releaseYear(detail.track.release_date ?? detail.album.release_date);
  }
  const { track } = detail;
  return joinMeta([
    releaseYear(track.release_date),
    formatDuration(track.duration_ms),
    track.bpm !== null ? `${Math.round(track.bpm)} BPM` : '',
    track.explicit ? 'Explicit' : '',
  ]);
}

export function sourceLabel(detail: TrackDetail): string {
  if (detail.kind === 'velko') return 'Velko';
  switch (detail.track.source) {
    case 'spotify':
      return 'Spotify';
    case 'deezer':
      return 'Deezer';
    default:
      return 'Apple Music';
  }
}

export function lastUpdated(detail: TrackDetail): string {
  return formatUpdatedDate(detail.track.updated_at ?? detail.track.created_at);
}

export function isTrackPlayable(detail: TrackDetail): boolean {
  return detail.kind === 'velko' ? detail.track.music_url !== null : detail.track.preview_url !== null;
}

/** The page's public address: the route id for own tracks, the Apple Music id (else the route id) otherwise. */
export function trackShareUrl(kind: TrackKind, routeId: string, detail: TrackDetail | null): string {
  if (kind === 'velko') return webLink(paths.velkoTrack(routeId));
  const sourceId = detail?.kind === 'apple' ? detail.track.source_id : null;
  return webLink(paths.appleTrack(sourceId ?? routeId));
}

export interface ArtistLink {
  text: string;
  to: string | null;
}

export function artistLink(detail: TrackDetail): ArtistLink | null {
  const text = trackArtistLine(detail);
  if (text === '') return null;
  if (detail.kind === 'apple') {
    return { text, to: detail.artist.source_id ? paths.appleArtist(detail.artist.source_id) : null };
  }
  const username = detail.track.owner?.username;
  return { text, to: username ? paths.profile(username) : null };
}

export function albumLink(detail: TrackDetail): ArtistLink | null {
  if (detail.kind !== 'apple' || !detail.album.name) return null;
  return {
    text: detail.album.name,
    to: detail.album.source_id ? paths.appleAlbum(detail.album.source_id) : null,
  };
}

/** The record handed to the player when Play (or Preview) is pressed. */
export function trackPlayerTrack(detail: TrackDetail, routeId: string): PlayerTrack {
  const artistName = trackArtistLine(detail);
  if (detail.kind === 'velko') {
    const { track } = detail;
    return makePlayerTrack({
      id: track.id ?? routeId,
      name: track.name ?? UNTITLED,
      artistName,
      artworkUrl: track.artwork_url ?? '',
      previewUrl: track.music_url ?? '',
      momentUrl: track.moment_url ?? '',
      durationMs: track.duration_ms,
      hasLyrics: track.has_lyrics,
      ownerId: track.owner_id ?? track.owner?.id ?? '',
      source: 'velko',
    });
  }
  const { track } = detail;
  return makePlayerTrack({
    id: track.id ?? routeId,
    name: track.name ?? UNTITLED,
    artistName,
    artworkUrl: track.artwork_url ?? '',
    previewUrl: track.preview_url ?? '',
    source: track.source ?? 'apple_music',
    sourceId: track.source_id ?? routeId,
  });
}
