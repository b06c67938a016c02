import { useEffect, useId, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { useModalFocus } from '../../ui/useModalFocus';
import type { ChatRow } from '../records/chatRow';
import { ProfilePicker } from './ProfilePicker';
import { SearchPicker } from './SearchPicker';
import './ShareSheet.css';

type Mode = 'menu' | 'song' | 'album' | 'artist' | 'profile';

const TITLES: Record<Mode, string> = {
  menu: 'Send',
  song: 'Share a Song',
  album: 'Share an Album',
  artist: 'Share an Artist',
  profile: 'Share a Profile',
};

const TILES: { mode: Exclude<Mode, 'menu'>; label: string }[] = [
  { mode: 'song', label: 'Song' },
  { mode: 'album', label: 'Album' },
  { mode: 'artist', label: 'Artist' },
  { mode: 'profile', label: 'Profile' },
];

/** Sends a song, album, artist or profile into a conversation. */
export function ShareSheet({ chat, onClose }: { chat: ChatRow; onClose: () => void }) {
  const [mode, setMode] = useState<Mode>('menu');
  const titleId = useId();
  const sheetRef = useRef<HTMLDivElement>(null);
  useModalFocus(sheetRef);

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') onClose();
    };
    document.addEventListener('keydown', onKey);
    return () => document.removeEventListener('keydown', onKey);
  }, [onClose]);

  let body;
  if (mode === 'menu') {
    body = (
      <>
        <p className="inbox-note">Pick something to share in chat.</p>
        <div className="share-tiles">
          {TILES.map((tile) => (
            <button key={tile.mode} type="button" className="share-tile" onClick={() => setMode(tile.mode)}>
              {tile.label}
            </button>
          ))}
        </div>
      </>
    );
  } else if (mode === 'profile') body = <ProfilePicker chat={chat} onDone={onClose} />;
  else body = <SearchPicker kind={`${mode}s`} chat={chat} onDone={onClose} />;

  return createPortal(
    <div
      className="share-backdrop"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div
        ref={sheetRef}
        className="share-sheet"
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        tabIndex={-1}
      >
        <header className="share-sheet__header">
          {mode === 'menu' ? (
            <span className="share-sheet__spacer" />
          ) : (
            <button type="button" className="inbox-chip" onClick={() => setMode('menu')}>
              Back
            </button>
          )}
          <h2 id={titleId}>{TITLES[mode]}</h2>
          <button type="button" className="inbox-chip" onClick={onClose}>
            Close
          </button>
        </header>
        {body}
      </div>
    </div>,
    document.body,
  );
}
