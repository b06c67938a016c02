// Service calls of the lists a profile shows: posts, reposts, liked songs, followed artists,
// playlists and discography. The profile is the own one when no user name is given.
import { endpoints } from '../../api/endpoints';
import { apiRequest, apiRequestPaged } from '../../api/request';
import { asFields } from '../../shared/records/readValues';
import {
  readDiscography,
  readFollowedArtists,
  readLikedSongs,
  readProfilePlaylists,
  type Discography,
  type FollowedArtist,
  type LikedSong,
  type ProfilePlaylist,
} from '../records/profileMusic';
import type { FeedItem } from '../../feed/records/feedItem';
import { readPostEntries, readRepostEntries } from '../records/postGridItem';

export const POSTS_PAGE_SIZE = 24;
export const MUSIC_LIMIT = 30;

export type PostListKind = 'posts' | 'reposts';

export interface PostPage {
  items: FeedItem[];
  nextCursor: string | null;
  hasMore: boolean;
}

function postPath(kind: PostListKind, username: string | null): string {
  if (kind === 'posts') return username === null ? endpoints.myPosts : endpoints.userPosts(username);
  return username === null ? endpoints.myReposts : endpoints.userReposts(username);
}

export async function fetchPostPage(
  kind: PostListKind,
  username: string | null,
  cursor: string | null,
  signal?: AbortSignal,
): Promise<PostPage> {
  const page = await apiRequestPaged(postPath(kind, username), {
    query: { limit: POSTS_PAGE_SIZE, cursor: cursor ?? undefined },
    signal,
  });
  const posts = asFields(page.result)?.posts;
  return {
    items: kind === 'posts' ? readPostEntries(posts) : readRepostEntries(posts),
    nextCursor: page.pagination?.nextCursor ?? null,
    hasMore: page.pagination?.hasMore ?? false,
  };
}

export async function fetchLikedSongs(username: string | null, signal?: AbortSignal): Promise<LikedSong[]> {
  const path = username === null ? endpoints.myLikedMusic : endpoints.userLikedMusic(username);
  const page = await apiRequestPaged(path, { query: { type: 'songs', limit: MUSIC_LIMIT }, signal });
  return readLikedSongs(asFields(page.result)?.songs);
}

export async function fetchFollowedArtists(
  username: string | null,
  signal?: AbortSignal,
): Promise<FollowedArtist[]> {
  const path = username === null ? endpoints.myFollowingArtists : endpoints.userFollowingArtists(username);
  const page = await apiRequestPaged(path, { query: { limit: MUSIC_LIMIT }, signal });
  return readFollowedArtists(asFields(page.result)?.artists);
}

export async function fetchProfilePlaylists(
  username: string | null,
  signal?: AbortSignal,
): Promise<ProfilePlaylist[]> {
  const path = username === null ? endpoints.myPlaylists : endpoints.userPlaylists(username);
  const result = asFields(await apiRequest(path, { signal }));
  return readProfilePlaylists(result?.playlists);
}

export async function fetchDiscography(username: string | null, signal?: AbortSignal): Promise<Discography> {
  const path = username === null ? endpoints.myDiscography : endpoints.userDiscography(username);
  const page = await apiRequestPaged(path, { query: { type: 'all', limit: MUSIC_LIMIT }, signal });
  return readDiscography(page.result);
}
