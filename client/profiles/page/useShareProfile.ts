import { useCallback } from 'react';
import { paths, webLink } from '../../api/display';
import { shareLink } from '../../shared/share/shareLink';
import { useCopiedHint } from '../../shared/share/useCopiedHint';

/** Shares a profile's public link; "Link copied" when it went to the clipboard. Failures are ignored. */
export function useShareProfile(username: string, name: string) {
  const { hint, showCopied } = useCopiedHint();
  const share = useCallback(async () => {
    try {
      const outcome = await shareLink(`${name} on Velko Music`, webLink(paths.profile(username)));
      if (outcome === 'copied') showCopied();
    } catch {
      // A dismissed share sheet or a refused clipboard changes nothing.
    }
  }, [username, name, showCopied]);
  return { share, copiedHint: hint };
}
