// Sharing a link: the system share sheet where there is one, else the clipboard.

export const LINK_COPIED = 'Link copied';
export const LINK_COPIED_MS = 1800;

export type ShareOutcome = 'shared' | 'copied';

export interface ShareTarget {
  share?: (data: { title?: string; url?: string }) => Promise<void>;
  clipboard?: { writeText(text: string): Promise<void> };
}

function pageShareTarget(): ShareTarget {
  if (typeof navigator === 'undefined') return {};
  return {
    share: typeof navigator.share === 'function' ? navigator.share.bind(navigator) : undefined,
    clipboard: navigator.clipboard,
  };
}

/**
 * Opens the system share sheet with the title and link, or copies the link when there is none. A
 * refusal or failure of either (a dismissed sheet included) reaches the caller as a failure; most
 * callers ignore it.
 */
export async function shareLink(
  title: string,
  url: string,
  target: ShareTarget = pageShareTarget(),
): Promise<ShareOutcome> {
  if (typeof target.share === 'function') {
    await target.share({ title, url });
    return 'shared';
  }
  if (!target.clipboard) throw new Error('Neither a share sheet nor a clipboard is available');
  await target.clipboard.writeText(url);
  return 'copied';
}
