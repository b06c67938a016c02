// What the album, artist and release pages derive from their replies.
import { trackLink } from '../../api/display';
import { makePlayerTrack, type PlayerTrack } from '../../player/playerTrack';
import type { AlbumReply, AppleSong, ReleaseReply } from '../records/collections';
import { personName } from '../records/personNames';
import { joinMeta, spacedType, trackCountText, yearPrefix } from '../shared/format';

export const TOP_SONGS = 12;

/** Player tracks of the songs that have a preview, in order, each with its own artist else the given one. */
export function applePlayerTracks(songs: readonly AppleSong[], artistFallback: string): PlayerTrack[] {
  return songs
    .filter((song) => song.preview_url !== null && song.id !== null)
    .map((song) =>
      makePlayerTrack({
        id: song.id ?? '',
        name: song.name ?? 'Untitled',
        artistName: song.artist_name ?? artistFallback,
        artworkUrl: song.artwork_url ?? '',
        previewUrl: song.preview_url ?? '',
        source: song.source ?? 'apple_music',
        sourceId: song.source_id ?? '',
      }),
    );
}

/** The track page of a song of an Apple Music list; empty without any id. */
export function songLink(song: AppleSong): string {
  if (song.id === null && song.source_id === null) return '';
  return trackLink({
    id: song.id ?? song.source_id ?? '',
    source: song.source ?? 'apple_music',
    sourceId: song.source_id,
  });
}

export function albumMetaLine(reply: AlbumReply): string {
  return joinMeta([
    yearPrefix(reply.album.release_date),
    trackCountText(reply.album.track_count, reply.songs.length),
    'Apple Music',
  ]);
}

export function releaseOwnerName(reply: ReleaseReply): string {
  return personName(reply.owner);
}

export function releaseMetaLine(reply: ReleaseReply): string {
  const type = reply.album.release_type;
  return joinMeta([
    type ? spacedType(type) : '',
    yearPrefix(reply.album.release_date),
    trackCountText(reply.album.track_count, reply.tracks.length),
  ]);
}

/** Player tracks of the release's tracks that have music, with the release's artwork and owner as fallbacks. */
export function releasePlayerTracks(reply: ReleaseReply): PlayerTrack[] {
  const artistName = releaseOwnerName(reply);
  return reply.tracks
    .filter((track) => track.music_url !== null)
    .map((track) =>
      makePlayerTrack({
        id: track.id,
        name: track.name ?? 'Untitled',
        artistName,
        albumName: reply.album.name ?? '',
        artworkUrl: track.artwork_url ?? reply.album.artwork_url ?? '',
        previewUrl: track.music_url ?? '',
        momentUrl: track.moment_url ?? '',
        durationMs: track.duration_ms,
        hasLyrics: track.has_lyrics,
        ownerId: track.owner_id ?? reply.owner?.id ?? '',
        source: 'velko',
      }),
    );
}

/** "{title} by {who} on Velko Music", or without the "by" part when nobody is named. */
export function collectionDescription(title: string, who: string | null | undefined): string {
  return who ? `${title} by ${who} on Velko Music` : `${title} on Velko Music`;
}
