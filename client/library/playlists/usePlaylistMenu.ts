import { useRef, useState } from 'react';
import { useCopiedHint } from '../../shared/share/useCopiedHint';
import { sharePlaylistLink } from './sharePlaylist';

/**
 * An open playlist menu of type `M`. Every choice closes it, except "Share": when the link went
 * to the clipboard the menu stays open to show "Link copied"; after the share sheet, or a
 * failure, it closes.
 */
export function usePlaylistMenu<M>() {
  const [menu, setMenu] = useState<M | null>(null);
  const { hint, showCopied, clear } = useCopiedHint();
  const keepOpen = useRef(false);

  return {
    menu,
    hint,
    open(next: M) {
      clear();
      setMenu(next);
    },
    /** The menu's own close after a choice, an outside press or Escape. */
    close() {
      if (keepOpen.current) {
        keepOpen.current = false;
        return;
      }
      setMenu(null);
    },
    closeNow: () => setMenu(null),
    share(name: string, playlistId: string) {
      keepOpen.current = true;
      sharePlaylistLink(name, playlistId).then(
        (outcome) => (outcome === 'copied' ? showCopied() : setMenu(null)),
        () => setMenu(null),
      );
    },
  };
}
