// The two kinds of track detail the track page shows, read tolerantly from the service's replies.
import { asFields, identifier, optionalNumber, optionalText } from '../../shared/records/readValues';
import { artistLineOf } from './personNames';

export type TrackKind = 'velko' | 'apple';

export interface Viewer {
  isLiked: boolean;
  isSaved: boolean;
}

export interface OwnerRef {
  id: string | null;
  username: string | null;
  display_name: string | null;
}

export interface VelkoTrackRecord {
  id: string | null;
  name: string | null;
  artwork_url: string | null;
  music_url: string | null;
  moment_url: string | null;
  duration_ms: number | null;
  has_lyrics: boolean;
  release_date: string | null;
  bpm: number | null;
  explicit: boolean;
  owner_id: string | null;
  owner: OwnerRef | null;
  /** The credited artists' names, from `credits`, else from `artists`. */
  artistLine: string;
  created_at: string | null;
  updated_at: string | null;
  like_count: number;
  save_count: number;
}

export interface AppleTrackRecord {
  id: string | null;
  name: string | null;
  artwork_url: string | null;
  preview_url: string | null;
  source: string | null;
  source_id: string | null;
  release_date: string | null;
  created_at: string | null;
  updated_at: string | null;
  like_count: number;
  save_count: number;
}

export interface VelkoTrackDetail {
  kind: 'velko';
  track: VelkoTrackRecord;
  viewer: Viewer;
}

export interface AppleTrackDetail {
  kind: 'apple';
  track: AppleTrackRecord;
  artist: { name: string | null; source_id: string | null };
  album: { name: string | null; source_id: string | null; release_date: string | null };
  viewer: Viewer;
}

export type TrackDetail = VelkoTrackDetail | AppleTrackDetail;

const count = (value: unknown): number => Math.max(0, optionalNumber(value) ?? 0);

export function readViewer(value: unknown): Viewer {
  const viewer = asFields(value);
  return { isLiked: viewer?.isLiked === true, isSaved: viewer?.isSaved === true };
}

export function readOwner(value: unknown): OwnerRef | null {
  const owner = asFields(value);
  if (!owner) return null;
  return {
    id: identifier(owner.id),
    username: optionalText(owner.username),
    display_name: optionalText(owner.display_name),
  };
}

export function readVelkoTrackDetail(reply: unknown): VelkoTrackDetail {
  const fields = asFields(reply);
  const track = asFields(fields?.track) ?? {};
  const credits = Array.isArray(track.credits) ? track.credits : track.artists;
  return {
    kind: 'velko',
    track: {
      id: identifier(track.id),
      name: optionalText(track.name),
      artwork_url: optionalText(track.artwork_url),
      music_url: optionalText(track.music_url),
      moment_url: optionalText(track.moment_url),
      duration_ms: optionalNumber(track.duration_ms),
      has_lyrics: track.has_lyrics === true,
      release_date: optionalText(track.release_date),
      bpm: optionalNumber(track.bpm),
      explicit: track.explicit === true,
      owner_id: identifier(track.owner_id),
      owner: readOwner(track.owner),
      // Credits name people first; the owner only stands in when nobody is credited.
      artistLine: artistLineOf(credits, null),
      created_at: optionalText(track.created_at),
      updated_at: optionalText(track.updated_at),
      like_count: count(track.like_count),
      save_count: count(track.save_count),
    },
    viewer: readViewer(fields?.viewer),
  };
}

export function readAppleTrackDetail(reply: unknown): AppleTrackDetail {
  const fields = asFields(reply);
  const track = asFields(fields?.track) ?? {};
  const artist = asFields(fields?.artist) ?? {};
  const album = asFields(fields?.album) ?? {};
  return {
    kind: 'apple',
    track: {
      id: identifier(track.id),
      name: optionalText(track.name),
      artwork_url: optionalText(track.artwork_url),
      preview_url: optionalText(track.preview_url),
      source: optionalText(track.source),
      source_id: identifier(track.source_id),
      release_date: optionalText(track.release_date),
      created_at: optionalText(track.created_at),
      updated_at: optionalText(track.updated_at),
      like_count: count(track.like_count),
      save_count: count(track.save_count),
    },
    artist: { name: optionalText(artist.name), source_id: identifier(artist.source_id) },
    album: {
      name: optionalText(album.name),
      source_id: identifier(album.source_id),
      release_date: optionalText(album.release_date),
    },
    viewer: readViewer(fields?.viewer),
  };
}
