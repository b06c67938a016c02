// The library page's tab, kept in local storage as the bare word.
import { pageStorage } from '../../shared/storage/pageStorage';

export type LibraryTab = 'your' | 'apple';
export const LIBRARY_TAB_KEY = 'velko-library-tab';
export const LIBRARY_TAB_LABELS: Readonly<Record<LibraryTab, string>> = {
  your: 'Your Library',
  apple: 'Apple Music',
};
export const LIBRARY_TABS: readonly LibraryTab[] = ['your', 'apple'];

/** Only the exact word `apple` opens the Apple Music tab; anything else, or a failing storage, is `your`. */
export function readLibraryTab(storage: Storage | null = pageStorage()): LibraryTab {
  try {
    return storage?.getItem(LIBRARY_TAB_KEY) === 'apple' ? 'apple' : 'your';
  } catch {
    return 'your';
  }
}

export function writeLibraryTab(tab: LibraryTab, storage: Storage | null = pageStorage()): void {
  try {
    storage?.setItem(LIBRARY_TAB_KEY, tab);
  } catch {
    // The choice only lasts for this visit.
  }
}
