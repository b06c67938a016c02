// Interface paths of the library screens.
import { paths } from '../../api/display';

export const LIBRARY_PATH = '/library';
export const APPLE_SEARCH_PATH = '/library/apple/search';

export function playlistPath(playlistId: string): string {
  return paths.playlist(playlistId);
}

export function addTracksPath(playlistId: string): string {
  return `${paths.playlist(playlistId)}/add`;
}

export function appleBrowsePath(filter: 'songs' | 'albums' | 'artists'): string {
  return `/library/apple/browse?filter=${filter}`;
}

/** True when the path is the playlist's page or one below it (its add-tracks page). */
export function isPlaylistPath(pathname: string, playlistId: string): boolean {
  const base = playlistPath(playlistId);
  return pathname === base || pathname.startsWith(`${base}/`);
}
