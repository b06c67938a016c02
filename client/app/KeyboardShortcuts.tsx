import { useEffect, useState } from 'react';
import { useNavigate, type NavigateFunction } from 'react-router';
import { isDesktop } from '../api/settings';
import { usePlayer } from '../player/playerContext';
import { playerShortcutHandlers } from '../player/playerShortcuts';
import { listenForShortcuts, type ShortcutHandlers } from '../shared/shortcuts/shortcutDispatch';
import { ShortcutsDialog } from './ShortcutsDialog';

const SETTING = isDesktop ? 'window' : 'web';
/** Frames to wait for the discover page's search field after moving there (it loads on demand). */
const SEARCH_FIELD_FRAMES = 120;

const searchField = () =>
  document.querySelector<HTMLInputElement>('main input[type="search"], input[type="search"]');

/** Focuses the search field of this screen, or opens Discover and focuses its field once drawn. */
function focusSearch(navigate: NavigateFunction): boolean {
  const here = searchField();
  if (here) {
    here.focus();
    return true;
  }
  navigate('/discover');
  let frames = 0;
  const tryFocus = () => {
    const field = searchField();
    if (field) field.focus();
    else if ((frames += 1) < SEARCH_FIELD_FRAMES) requestAnimationFrame(tryFocus);
  };
  requestAnimationFrame(tryFocus);
  return true;
}

/** The keyboard shortcuts of the whole interface, and their list behind "?" and Ctrl+/. */
export function KeyboardShortcuts() {
  const player = usePlayer();
  const navigate = useNavigate();
  const [listOpen, setListOpen] = useState(false);
  useEffect(() => {
    const handlers: ShortcutHandlers = {
      ...playerShortcutHandlers(player),
      focusSearch: () => focusSearch(navigate),
      goBack: () => {
        void navigate(-1);
        return true;
      },
      goForward: () => {
        void navigate(1);
        return true;
      },
      showShortcuts: () => {
        setListOpen((open) => !open);
        return true;
      },
    };
    return listenForShortcuts(document, SETTING, () => handlers);
  }, [player, navigate]);
  return listOpen ? <ShortcutsDialog setting={SETTING} onClose={() => setListOpen(false)} /> : null;
}
