// Album, artist and release replies, read tolerantly once at the edge.
import { asFields, identifier, listOf, optionalNumber, optionalText } from '../../shared/records/readValues';
import { readOwner, type OwnerRef } from './trackDetail';

export interface AppleSong {
  id: string | null;
  name: string | null;
  artwork_url: string | null;
  preview_url: string | null;
  artist_name: string | null;
  source: string | null;
  source_id: string | null;
}

export interface AlbumReply {
  album: {
    id: string | null;
    name: string | null;
    artwork_url: string | null;
    release_date: string | null;
    track_count: number | null;
  };
  artist: { name: string | null; source_id: string | null };
  songs: AppleSong[];
  viewer: { isLiked: boolean; isSaved: boolean };
}

export interface ArtistAlbum {
  id: string | null;
  name: string | null;
  artwork_url: string | null;
  release_date: string | null;
  source_id: string | null;
}

export interface ArtistReply {
  artist: {
    id: string | null;
    name: string | null;
    image_url: string | null;
    has_full_discography: boolean | null;
  };
  songs: AppleSong[];
  albums: ArtistAlbum[];
  viewer: { isFan: boolean; isOwner: boolean };
}

export interface ReleaseTrack {
  id: string;
  name: string | null;
  artwork_url: string | null;
  music_url: string | null;
  moment_url: string | null;
  duration_ms: number | null;
  has_lyrics: boolean;
  owner_id: string | null;
}

export interface ReleaseReply {
  album: {
    name: string | null;
    artwork_url: string | null;
    release_type: string | null;
    release_date: string | null;
    track_count: number | null;
  };
  owner: OwnerRef | null;
  tracks: ReleaseTrack[];
}

const fieldsOf = (value: unknown) => asFields(value) ?? {};

export function readAppleSong(value: unknown): AppleSong | null {
  const song = asFields(value);
  if (!song) return null;
  return {
    id: identifier(song.id),
    name: optionalText(song.name),
    artwork_url: optionalText(song.artwork_url),
    preview_url: optionalText(song.preview_url),
    artist_name: optionalText(song.artist_name),
    source: optionalText(song.source),
    source_id: identifier(song.source_id),
  };
}

export function readAlbumReply(reply: unknown): AlbumReply {
  const fields = fieldsOf(reply);
  const album = fieldsOf(fields.album);
  const artist = fieldsOf(fields.artist);
  const viewer = fieldsOf(fields.viewer);
  return {
    album: {
      id: identifier(album.id),
      name: optionalText(album.name),
      artwork_url: optionalText(album.artwork_url),
      release_date: optionalText(album.release_date),
      track_count: optionalNumber(album.track_count),
    },
    artist: { name: optionalText(artist.name), source_id: identifier(artist.source_id) },
    songs: listOf(fields.songs, readAppleSong),
    viewer: { isLiked: viewer.isLiked === true, isSaved: viewer.isSaved === true },
  };
}

function readArtistAlbum(value: unknown): ArtistAlbum | null {
  const album = asFields(value);
  if (!album) return null;
  return {
    id: identifier(album.id),
    name: optionalText(album.name),
    artwork_url: optionalText(album.artwork_url),
    release_date: optionalText(album.release_date),
    source_id: identifier(album.source_id),
  };
}

export function readArtistReply(reply: unknown): ArtistReply {
  const fields = fieldsOf(reply);
  const artist = fieldsOf(fields.artist);
  const viewer = fieldsOf(fields.viewer);
  return {
    artist: {
      id: identifier(artist.id),
      name: optionalText(artist.name),
      image_url: optionalText(artist.image_url),
      has_full_discography:
        typeof artist.has_full_discography === 'boolean' ? artist.has_full_discography : null,
    },
    songs: listOf(fields.songs, readAppleSong),
    albums: listOf(fields.albums, readArtistAlbum),
    viewer: { isFan: viewer.isFan === true, isOwner: viewer.isOwner === true },
  };
}

function readReleaseTrack(value: unknown): ReleaseTrack | null {
  const track = asFields(value);
  const id = identifier(track?.id);
  if (!track || id === null) return null;
  return {
    id,
    name: optionalText(track.name),
    artwork_url: optionalText(track.artwork_url),
    music_url: optionalText(track.music_url),
    moment_url: optionalText(track.moment_url),
    duration_ms: optionalNumber(track.duration_ms),
    has_lyrics: track.has_lyrics === true,
    owner_id: identifier(track.owner_id),
  };
}

export function readReleaseReply(reply: unknown): ReleaseReply {
  const fields = fieldsOf(reply);
  const album = fieldsOf(fields.album);
  return {
    album: {
      name: optionalText(album.name),
      artwork_url: optionalText(album.artwork_url),
      release_type: optionalText(album.release_type),
      release_date: optionalText(album.release_date),
      track_count: optionalNumber(album.track_count),
    },
    owner: readOwner(fields.owner),
    tracks: listOf(fields.tracks, readReleaseTrack),
  };
}
