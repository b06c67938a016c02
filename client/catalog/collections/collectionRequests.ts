// The service calls of the album, artist and release pages.
import { endpoints } from '../../api/endpoints';
import { apiRequest } from '../../api/request';
import {
  readAlbumReply,
  readArtistReply,
  readReleaseReply,
  type AlbumReply,
  type ArtistReply,
  type ReleaseReply,
} from '../records/collections';

export async function fetchAppleAlbum(sourceId: string, signal?: AbortSignal): Promise<AlbumReply> {
  return readAlbumReply(await apiRequest(endpoints.appleAlbum(sourceId), { signal }));
}

export async function fetchAppleArtist(sourceId: string, signal?: AbortSignal): Promise<ArtistReply> {
  return readArtistReply(await apiRequest(endpoints.appleArtist(sourceId), { signal }));
}

export async function fetchVelkoRelease(releaseId: string, signal?: AbortSignal): Promise<ReleaseReply> {
  return readReleaseReply(await apiRequest(endpoints.velkoRelease(releaseId), { signal }));
}

export async function requestFullDiscography(sourceId: string): Promise<void> {
  await apiRequest(endpoints.appleArtistLoadDiscography(sourceId), { method: 'POST' });
}

export type CollectionFlag = 'albumLike' | 'albumSave' | 'artistFollow';

const FLAG_PATHS = {
  albumLike: [endpoints.catalogAlbumLike, endpoints.catalogAlbumUnlike],
  albumSave: [endpoints.catalogAlbumSave, endpoints.catalogAlbumUnsave],
  artistFollow: [endpoints.catalogArtistFollow, endpoints.catalogArtistUnfollow],
} as const;

/** Sets the listener's like or save of an album, or follow of an artist, by the record's catalogue id. */
export async function sendCollectionFlag(flag: CollectionFlag, id: string, on: boolean): Promise<void> {
  const [set, unset] = FLAG_PATHS[flag];
  await apiRequest((on ? set : unset)(id), { method: 'POST' });
}
