/**
 * The one table of keyboard shortcuts, shared by the desktop window and the web setting. Each
 * entry names the keys that trigger it; `windowOnly` entries are left to the browser on the web,
 * which already gives those keys the same meaning. The shortcut list dialog is drawn from here.
 */
export type ShortcutId =
  | 'playPause'
  | 'next'
  | 'previous'
  | 'volumeUp'
  | 'volumeDown'
  | 'mute'
  | 'shuffle'
  | 'repeat'
  | 'seekBack'
  | 'seekForward'
  | 'focusSearch'
  | 'goBack'
  | 'goForward'
  | 'openQueue'
  | 'showShortcuts';

/** A key as `KeyboardEvent.key` names it, with the modifiers that must be held (others must not). */
export interface KeyChord {
  key: string;
  ctrl?: boolean;
  alt?: boolean;
  shift?: boolean;
}

export interface Shortcut {
  id: ShortcutId;
  label: string;
  keys: readonly KeyChord[];
  /** Held keys repeat the action (volume, seeking); toggles fire once per press. */
  repeats?: boolean;
  /** Only in the desktop window: in a browser these keys belong to the browser. */
  windowOnly?: boolean;
}

export const SEEK_STEP_SECONDS = 5;
export const VOLUME_STEP = 0.05;

export const SHORTCUTS: readonly Shortcut[] = [
  { id: 'playPause', label: 'Play or pause', keys: [{ key: ' ' }] },
  { id: 'next', label: 'Next track', keys: [{ key: 'ArrowRight', ctrl: true }] },
  { id: 'previous', label: 'Previous track', keys: [{ key: 'ArrowLeft', ctrl: true }] },
  {
    id: 'seekForward',
    label: `Forward ${SEEK_STEP_SECONDS} seconds`,
    keys: [{ key: 'ArrowRight' }],
    repeats: true,
  },
  { id: 'seekBack', label: `Back ${SEEK_STEP_SECONDS} seconds`, keys: [{ key: 'ArrowLeft' }], repeats: true },
  { id: 'volumeUp', label: 'Volume up', keys: [{ key: 'ArrowUp', ctrl: true }], repeats: true },
  { id: 'volumeDown', label: 'Volume down', keys: [{ key: 'ArrowDown', ctrl: true }], repeats: true },
  { id: 'mute', label: 'Mute or unmute', keys: [{ key: 'm' }] },
  { id: 'shuffle', label: 'Shuffle on or off', keys: [{ key: 's' }] },
  { id: 'repeat', label: 'Repeat off, all or one', keys: [{ key: 'r' }] },
  { id: 'openQueue', label: 'Open or close the queue', keys: [{ key: 'q' }] },
  { id: 'focusSearch', label: 'Search', keys: [{ key: '/' }] },
  { id: 'goBack', label: 'Go back', keys: [{ key: 'ArrowLeft', alt: true }], windowOnly: true },
  { id: 'goForward', label: 'Go forward', keys: [{ key: 'ArrowRight', alt: true }], windowOnly: true },
  {
    id: 'showShortcuts',
    label: 'Keyboard shortcuts',
    // "?" is typed with Shift on most layouts, so Shift is not held against it.
    keys: [{ key: '?', shift: true }, { key: '?' }, { key: '/', ctrl: true }],
  },
];

/** Keys a focused queue row answers itself; listed with the shortcuts so that they are documented. */
export const QUEUE_ROW_KEYS: readonly { label: string; keys: readonly KeyChord[] }[] = [
  { label: 'Move the focused queue row up', keys: [{ key: 'ArrowUp', alt: true }] },
  { label: 'Move the focused queue row down', keys: [{ key: 'ArrowDown', alt: true }] },
  { label: 'Remove the focused queue row', keys: [{ key: 'Delete' }] },
];

const KEY_NAMES: Record<string, string> = {
  ' ': 'Space',
  ArrowLeft: '←',
  ArrowRight: '→',
  ArrowUp: '↑',
  ArrowDown: '↓',
  Delete: 'Delete',
  Escape: 'Esc',
};

/** How a chord is written in the shortcut list: "Ctrl+→", "Space", "M". */
export function chordText(chord: KeyChord): string {
  const parts: string[] = [];
  if (chord.ctrl) parts.push('Ctrl');
  if (chord.alt) parts.push('Alt');
  if (chord.shift && chord.key.length > 1) parts.push('Shift');
  parts.push(KEY_NAMES[chord.key] ?? chord.key.toUpperCase());
  return parts.join('+');
}

/** The shortcuts in force in a setting, as the list dialog shows them (each chord written once). */
export function shortcutsFor(setting: 'window' | 'web'): { label: string; keys: string[] }[] {
  return SHORTCUTS.filter((s) => setting === 'window' || !s.windowOnly).map((s) => ({
    label: s.label,
    keys: [...new Set(s.keys.map(chordText))],
  }));
}
