import { settings } from '../../api/settings';

/** The song's page on the Apple Music web site. */
export function appleMusicSongUrl(sourceId: string, host: string = settings.appleMusicWebHost): string {
  return `https://${host}/us/song/${encodeURIComponent(sourceId)}`;
}
