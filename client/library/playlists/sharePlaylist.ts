// Sharing a link: the system share sheet where there is one, else the clipboard.
import { publicLink } from '../../api/display';

export type ShareOutcome = 'shared' | 'copied';

export interface ShareTarget {
  share?: (data: { title?: string; url?: string }) => Promise<void>;
  clipboard?: { writeText(text: string): Promise<void> };
}

/** A refusal or failure of either way reaches the caller as a failure. */
export async function shareLink(
  title: string,
  url: string,
  target: ShareTarget = navigator,
): Promise<ShareOutcome> {
  if (typeof target.share === 'function') {
    await target.share({ title, url });
    return 'shared';
  }
  if (!target.clipboard) throw new Error('No clipboard');
  await target.clipboard.writeText(url);
  return 'copied';
}

export function sharePlaylistLink(
  name: string,
  playlistId: string,
  target?: ShareTarget,
): Promise<ShareOutcome> {
  return shareLink(name, publicLink('playlist', playlistId), target);
}

export function shareTrackLink(name: string, trackId: string, target?: ShareTarget): Promise<ShareOutcome> {
  return shareLink(name, publicLink('velkoTrack', trackId), target);
}
