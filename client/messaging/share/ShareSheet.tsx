import { useState } from 'react';
import { BottomSheet } from '../../ui/BottomSheet';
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

function Menu({ onPick }: { onPick: (mode: Exclude<Mode, 'menu'>) => void }) {
  return (
    <>
      <p className="inbox-note">Pick something to share in chat.</p>
      <div className="share-tiles">
        {TILES.map((tile) => (
          <button key={tile.mode} type="button" className="share-tile" onClick={() => onPick(tile.mode)}>
            {tile.label}
          </button>
        ))}
      </div>
    </>
  );
}

/** Sends a song, album, artist or profile into a conversation. Escape closes it wherever the focus is. */
export function ShareSheet({ chat, onClose }: { chat: ChatRow; onClose: () => void }) {
  const [mode, setMode] = useState<Mode>('menu');
  const back =
    mode === 'menu' ? (
      <span className="share-sheet__spacer" />
    ) : (
      <button type="button" className="inbox-chip" onClick={() => setMode('menu')}>
        Back
      </button>
    );
  return (
    <BottomSheet
      title={TITLES[mode]}
      onClose={onClose}
      escapeFromAnywhere
      headerStart={back}
      headerEnd={
        <button type="button" className="inbox-chip" onClick={onClose}>
          Close
        </button>
      }
    >
      {mode === 'menu' && <Menu onPick={setMode} />}
      {mode === 'profile' && <ProfilePicker chat={chat} onDone={onClose} />}
      {mode !== 'menu' && mode !== 'profile' && (
        <SearchPicker kind={`${mode}s`} chat={chat} onDone={onClose} />
      )}
    </BottomSheet>
  );
}
