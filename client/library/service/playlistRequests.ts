// The service calls that read and change playlists. Replies are read here, once.
import { endpoints } from '../../api/endpoints';
import { apiRequest } from '../../api/request';
import {
  readPagination,
  readPlaylistDetail,
  readPlaylistSummary,
  readTrackMembership,
  type PlaylistDetail,
  type PlaylistSummary,
  type TrackMembership,
  type Visibility,
} from '../records/playlistRecords';
import { asFields, identifier, listOf } from '../../shared/records/readValues';
import { readVelkoTrack, type VelkoTrack } from '../records/velkoTrack';
import { PLAYLIST_PAGE_SIZE, TRACK_SEARCH_LIMIT } from '../data/limits';
import { UnreadableReplyError } from './unreadableReply';

export interface MyPlaylistsPage {
  playlists: PlaylistSummary[];
  nextCursor: string | null;
  hasMore: boolean;
}

function pageQuery(cursor: string | null) {
  return { limit: PLAYLIST_PAGE_SIZE, cursor };
}

/** One page of the own playlists; the pagination record stands inside the result here. */
export async function fetchMyPlaylistsPage(
  cursor: string | null,
  signal?: AbortSignal,
): Promise<MyPlaylistsPage> {
  const result = asFields(await apiRequest(endpoints.myPlaylists, { query: pageQuery(cursor), signal }));
  const pagination = readPagination(result?.pagination);
  return { playlists: listOf(result?.playlists, readPlaylistSummary), ...pagination };
}

/** A playlist with one page of its items. */
export async function fetchPlaylistPage(
  playlistId: string,
  cursor: string | null,
  signal?: AbortSignal,
): Promise<PlaylistDetail> {
  const result = asFields(
    await apiRequest(endpoints.playlist(playlistId), { query: pageQuery(cursor), signal }),
  );
  const playlist = readPlaylistDetail(result?.playlist);
  if (!playlist) throw new UnreadableReplyError('The playlist reply holds no playlist');
  return playlist;
}

export async function deletePlaylistRequest(playlistId: string): Promise<void> {
  await apiRequest(endpoints.playlistDelete(playlistId), { method: 'POST' });
}

export async function removePlaylistItemRequest(playlistId: string, itemId: string): Promise<void> {
  await apiRequest(endpoints.playlistItemDelete(playlistId, itemId), { method: 'POST' });
}

export async function addPlaylistItem(playlistId: string, trackId: string): Promise<void> {
  await apiRequest(endpoints.playlistItemAdd(playlistId), {
    method: 'POST',
    body: { velkoTrackId: trackId },
    once: true,
  });
}

/** The own playlists that hold the track, with the item under which it sits in each. */
export async function fetchTrackMemberships(
  trackId: string,
  signal?: AbortSignal,
): Promise<TrackMembership[]> {
  const result = asFields(
    await apiRequest(endpoints.playlistTrackMembership, { query: { velkoTrackId: trackId }, signal }),
  );
  return listOf(result?.memberships, readTrackMembership);
}

/** Tracks of the service's own catalogue matching `q`; the reply names the list `tracks` or `songs`. */
export async function searchVelkoTracks(
  q: string,
  limit: number = TRACK_SEARCH_LIMIT,
  signal?: AbortSignal,
): Promise<VelkoTrack[]> {
  const result = asFields(await apiRequest(endpoints.velkoSearch, { query: { q, limit }, signal }));
  const list = Array.isArray(result?.tracks) ? result.tracks : result?.songs;
  return listOf(list, readVelkoTrack);
}

export interface PlaylistWriteBody {
  name: string;
  description?: string;
  visibility: Visibility;
  has_image: boolean;
  format?: 'jpeg';
}

export interface PlaylistWriteReply {
  /** The playlist's id as the reply names it, when it does. */
  playlistId: string | null;
  /** The cover ticket, unread. */
  upload: unknown;
}

function readWriteReply(value: unknown): PlaylistWriteReply {
  const result = asFields(value);
  const playlistId = identifier(asFields(result?.playlist)?.id) ?? identifier(result?.playlistId);
  return { playlistId, upload: result?.upload };
}

export async function createPlaylistRequest(body: PlaylistWriteBody): Promise<PlaylistWriteReply> {
  return readWriteReply(await apiRequest(endpoints.playlistCreate, { method: 'POST', body, once: true }));
}

export async function updatePlaylistRequest(
  playlistId: string,
  body: PlaylistWriteBody,
): Promise<PlaylistWriteReply> {
  return readWriteReply(await apiRequest(endpoints.playlistUpdate(playlistId), { method: 'POST', body }));
}

export async function setPlaylistCover(playlistId: string, imageUrl: string): Promise<void> {
  await apiRequest(endpoints.playlistImage(playlistId), { method: 'POST', body: { image_url: imageUrl } });
}
