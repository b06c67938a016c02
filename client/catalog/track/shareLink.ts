// Shares a link with the system share sheet, or copies it when there is none.

export const LINK_COPIED = 'Link copied';
export const LINK_COPIED_FOR_MS = 1800;

export interface ShareTarget {
  share?: (data: { title?: string; url?: string }) => Promise<void>;
  clipboard?: { writeText(text: string): Promise<void> };
}

/**
 * Returns whether the link went to the clipboard (then the caller shows the hint). Failures,
 * a dismissed share sheet included, count as nothing happening.
 */
export async function shareLink(
  target: ShareTarget,
  title: string,
  url: string,
): Promise<'shared' | 'copied' | 'none'> {
  try {
    if (typeof target.share === 'function') {
      await target.share({ title, url });
      return 'shared';
    }
    if (target.clipboard) {
      await target.clipboard.writeText(url);
      return 'copied';
    }
  } catch {
    // Dismissed or refused: nothing to tell the listener.
  }
  return 'none';
}
