// What the player gets from a playlist: player tracks of the playable items and where to start.
import { sizeArtwork } from '../../api/display';
import { makePlayerTrack, OWN_CATALOGUE, type PlayerTrack } from '../../player/playerTrack';
import type { PlaylistItem } from '../records/playlistRecords';
import { artistNameOf, type VelkoTrack } from '../records/velkoTrack';

export const PLAYER_ARTWORK_SIZE = 300;
export const DEFAULT_QUEUE_SOURCE = 'Playlist';

export function toPlayerTrack(track: VelkoTrack): PlayerTrack {
  return makePlayerTrack({
    id: track.id,
    name: track.name,
    artistName: artistNameOf(track) ?? '',
    artworkUrl: sizeArtwork(track.artwork_url, PLAYER_ARTWORK_SIZE) ?? '',
    previewUrl: track.music_url ?? '',
    momentUrl: track.moment_url ?? '',
    durationMs: track.duration_ms,
    hasLyrics: track.has_lyrics,
    ownerId: track.owner_id ?? '',
    source: OWN_CATALOGUE,
  });
}

/** Player tracks of every item whose track can be played, in playlist order. */
export function playableTracks(items: readonly PlaylistItem[]): PlayerTrack[] {
  return items.flatMap((item) => (item.track?.music_url ? [toPlayerTrack(item.track)] : []));
}

/** The position to start from for a row's track: its first occurrence among the playable tracks. */
export function startIndexFor(queue: readonly PlayerTrack[], trackId: string): number {
  return queue.findIndex((track) => track.id === trackId);
}

export function queueSource(playlistName: string | null | undefined): string {
  return playlistName || DEFAULT_QUEUE_SOURCE;
}
