import { useCallback, useEffect, useRef, useState } from 'react';
import { Check, ChevronsUpDown } from 'lucide-react';
import { useDismissOnOutsidePress } from '../../ui/useDismissOnOutsidePress';
import { usePageMetadata } from '../../shared/metadata/usePageMetadata';
import { AppleMusicTab } from './AppleMusicTab';
import {
  LIBRARY_TAB_LABELS,
  LIBRARY_TABS,
  readLibraryTab,
  writeLibraryTab,
  type LibraryTab,
} from './libraryTab';
import { YourLibraryTab } from './YourLibraryTab';
import './LibraryPage.css';

export const LIBRARY_TITLE = 'Library · Velko Music';

/** The tab drop-down: closes on a choice, a press outside it, or Escape. */
function TabMenu({ tab, onChoose }: { tab: LibraryTab; onChoose(tab: LibraryTab): void }) {
  const [open, setOpen] = useState(false);
  const areaRef = useRef<HTMLDivElement>(null);

  const close = useCallback(() => setOpen(false), []);
  useDismissOnOutsidePress(open, areaRef, close);

  return (
    <div ref={areaRef} className="library-tab-menu">
      <button type="button" aria-haspopup="menu" aria-expanded={open} onClick={() => setOpen((was) => !was)}>
        {LIBRARY_TAB_LABELS[tab]} <ChevronsUpDown size={16} aria-hidden="true" />
      </button>
      {open ? (
        <div role="menu" className="library-tab-menu__list">
          {LIBRARY_TABS.map((choice) => (
            <button
              key={choice}
              type="button"
              role="menuitemradio"
              aria-checked={choice === tab}
              onClick={() => {
                onChoose(choice);
                setOpen(false);
              }}
            >
              {LIBRARY_TAB_LABELS[choice]}
              {choice === tab ? <Check size={16} aria-hidden="true" /> : null}
            </button>
          ))}
        </div>
      ) : null}
    </div>
  );
}

export function LibraryPage() {
  usePageMetadata({ title: LIBRARY_TITLE });
  const [tab, setTab] = useState<LibraryTab>(() => readLibraryTab());

  // Written every time it is set, and once right after opening.
  useEffect(() => {
    writeLibraryTab(tab);
  }, [tab]);

  return (
    <div className="library-page">
      <header className="library-page__header">
        <h1>Library</h1>
        <TabMenu tab={tab} onChoose={setTab} />
      </header>
      {tab === 'your' ? <YourLibraryTab /> : <AppleMusicTab />}
    </div>
  );
}
