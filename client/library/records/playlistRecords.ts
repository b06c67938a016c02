// Playlist summaries, details and items as the service sends them, read once at the edge.
import {
  asFields,
  identifier,
  listOf,
  optionalNumber,
  optionalText,
  text,
  type Fields,
} from '../../shared/records/readValues';
import { readVelkoTrack, type VelkoTrack } from './velkoTrack';

export type Visibility = 'public' | 'unlisted' | 'private';
export const VISIBILITIES: readonly Visibility[] = ['public', 'unlisted', 'private'];

export interface PlaylistSummary {
  id: string;
  name: string;
  /** Empty when the playlist has none. */
  description: string;
  visibility: Visibility;
  image_url: string | null;
  /** Null when the service sent no number: the interface then shows no count. */
  track_count: number | null;
}

export interface UserSummary {
  username: string;
  display_name: string;
  avatar_url: string | null;
}

export interface PlaylistItem {
  id: string;
  /** Null when the track is no longer available. */
  track: VelkoTrack | null;
}

export interface Pagination {
  nextCursor: string | null;
  hasMore: boolean;
}

export interface PlaylistDetail extends PlaylistSummary {
  owner_id: string | null;
  owner: UserSummary | null;
  items: PlaylistItem[];
  pagination: Pagination;
}

export interface TrackMembership {
  playlistId: string;
  itemId: string;
}

export function readVisibility(value: unknown): Visibility {
  return VISIBILITIES.includes(value as Visibility) ? (value as Visibility) : 'public';
}

function summaryFields(fields: Fields, id: string): PlaylistSummary {
  return {
    id,
    name: text(fields.name),
    description: text(fields.description),
    visibility: readVisibility(fields.visibility),
    image_url: optionalText(fields.image_url),
    track_count: optionalNumber(fields.track_count),
  };
}

/** A playlist summary, or null when the value is no record or has no id. */
export function readPlaylistSummary(value: unknown): PlaylistSummary | null {
  const fields = asFields(value);
  const id = identifier(fields?.id);
  return fields && id !== null ? summaryFields(fields, id) : null;
}

export function readUserSummary(value: unknown): UserSummary | null {
  const fields = asFields(value);
  if (!fields) return null;
  return {
    username: text(fields.username),
    display_name: text(fields.display_name),
    avatar_url: optionalText(fields.avatar_url),
  };
}

export function readPagination(value: unknown): Pagination {
  const fields = asFields(value);
  return {
    nextCursor: optionalText(fields?.nextCursor),
    hasMore: fields?.hasMore === true,
  };
}

/** An item without an id is dropped; an item whose track cannot be read keeps a null track. */
export function readPlaylistItem(value: unknown): PlaylistItem | null {
  const fields = asFields(value);
  const id = identifier(fields?.id);
  if (!fields || id === null) return null;
  return { id, track: readVelkoTrack(fields.track) };
}

export function readPlaylistDetail(value: unknown): PlaylistDetail | null {
  const fields = asFields(value);
  const id = identifier(fields?.id);
  if (!fields || id === null) return null;
  return {
    ...summaryFields(fields, id),
    owner_id: identifier(fields.owner_id),
    owner: readUserSummary(fields.owner),
    items: listOf(fields.items, readPlaylistItem),
    pagination: readPagination(fields.pagination),
  };
}

export function readTrackMembership(value: unknown): TrackMembership | null {
  const fields = asFields(value);
  const playlistId = identifier(fields?.playlistId ?? fields?.playlist_id);
  const itemId = identifier(fields?.itemId ?? fields?.item_id);
  return playlistId !== null && itemId !== null ? { playlistId, itemId } : null;
}
