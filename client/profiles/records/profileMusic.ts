// The Music tab's records: liked songs, followed artists and playlists of a listener, and the
// discography of an artist, producer or DJ.
import { paths, trackLink } from '../../api/display';
import {
  asFields,
  identifier,
  listOf,
  optionalNumber,
  optionalText,
  text,
} from '../../shared/records/readValues';

export interface LikedSong {
  id: string;
  name: string;
  artist_name: string;
  artwork_url: string | null;
  source: string | null;
  source_id: string | null;
}

export interface FollowedArtist {
  id: string;
  name: string;
  image_url: string | null;
  source_id: string | null;
}

export interface ProfilePlaylist {
  id: string;
  name: string;
  image_url: string | null;
  count: number | null;
}

export interface Release {
  id: string;
  type: string;
  title: string;
  image_url: string | null;
  release_date: string | null;
}

export interface Discography {
  latest: Release | null;
  items: Release[];
}

export function readLikedSongs(value: unknown): LikedSong[] {
  return listOf(value, (entry) => {
    const fields = asFields(entry);
    const id = identifier(fields?.id);
    if (!fields || id === null) return null;
    return {
      id,
      name: text(fields.name),
      artist_name: text(fields.artist_name),
      artwork_url: optionalText(fields.artwork_url),
      source: optionalText(fields.source),
      source_id: identifier(fields.source_id),
    };
  });
}

/** A liked song without a source counts as an Apple Music song. */
export function likedSongLink(song: LikedSong): string {
  return trackLink({ id: song.id, source: song.source ?? 'apple_music', sourceId: song.source_id });
}

export function readFollowedArtists(value: unknown): FollowedArtist[] {
  return listOf(value, (entry) => {
    const fields = asFields(entry);
    const id = identifier(fields?.id);
    if (!fields || id === null) return null;
    return {
      id,
      name: text(fields.name),
      image_url: optionalText(fields.image_url),
      source_id: identifier(fields.source_id),
    };
  });
}

export function followedArtistLink(artist: FollowedArtist): string {
  return paths.appleArtist(artist.source_id ?? artist.id);
}

export function readProfilePlaylists(value: unknown): ProfilePlaylist[] {
  return listOf(value, (entry) => {
    const fields = asFields(entry);
    const id = identifier(fields?.id);
    if (!fields || id === null) return null;
    return {
      id,
      name: text(fields.name),
      image_url: optionalText(fields.image_url),
      count: optionalNumber(fields.item_count) ?? optionalNumber(fields.track_count),
    };
  });
}

function readRelease(value: unknown): Release | null {
  const fields = asFields(value);
  const id = identifier(fields?.id);
  if (!fields || id === null) return null;
  return {
    id,
    type: text(fields.type),
    title: text(fields.title),
    image_url: optionalText(fields.image_url),
    release_date: optionalText(fields.release_date),
  };
}

export function readDiscography(value: unknown): Discography {
  const fields = asFields(value);
  return { latest: readRelease(fields?.latest_release), items: listOf(fields?.items, readRelease) };
}

/** The latest release first, then the other items without it. */
export function orderedReleases({ latest, items }: Discography): Release[] {
  if (!latest) return items;
  return [latest, ...items.filter((item) => item.id !== latest.id)];
}

/** "album · 2025": the type with spaces for underscores, and the year when known. */
export function releaseLine(release: Release): string {
  const type = release.type.replaceAll('_', ' ');
  return release.release_date ? `${type} · ${release.release_date.slice(0, 4)}` : type;
}

/** Albums and EPs open the release page; every other release opens its track. */
export function releaseLink(release: Release): string {
  return release.type === 'album' || release.type === 'ep'
    ? paths.velkoRelease(release.id)
    : paths.velkoTrack(release.id);
}
