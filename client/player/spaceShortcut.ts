/**
 * Space toggles playback from anywhere in the page, except where Space already means something:
 * text fields (typing a space) and controls that Space presses (buttons, checkboxes, menus).
 */
const SPACE_OWNING_ROLES = new Set([
  'button',
  'checkbox',
  'switch',
  'radio',
  'menuitem',
  'menuitemcheckbox',
  'menuitemradio',
  'option',
  'tab',
  'textbox',
  'searchbox',
  'combobox',
]);
const SPACE_OWNING_TAGS = new Set(['INPUT', 'TEXTAREA', 'SELECT', 'BUTTON', 'SUMMARY']);

export function spaceBelongsTo(target: EventTarget | null): boolean {
  if (!(target instanceof Element)) return false;
  if (SPACE_OWNING_TAGS.has(target.tagName)) return true;
  if (target.closest('[contenteditable]:not([contenteditable="false"])')) return true;
  const role = target.getAttribute('role');
  return role !== null && SPACE_OWNING_ROLES.has(role);
}

export function isPlaybackSpace(event: KeyboardEvent): boolean {
  return (
    event.key === ' ' &&
    !event.repeat &&
    !event.defaultPrevented &&
    !event.altKey &&
    !event.ctrlKey &&
    !event.metaKey &&
    !spaceBelongsTo(event.target)
  );
}

/**
 * Listens on `target` (the document) and calls `toggle` for a playback Space while `hasTrack()`
 * says something can play; the page does not scroll then. Returns the teardown.
 */
export function listenForPlaybackSpace(
  target: Pick<Document, 'addEventListener' | 'removeEventListener'>,
  hasTrack: () => boolean,
  toggle: () => void,
): () => void {
  const onKeyDown = (event: KeyboardEvent) => {
    if (!isPlaybackSpace(event) || !hasTrack()) return;
    event.preventDefault();
    toggle();
  };
  target.addEventListener('keydown', onKeyDown);
  return () => target.removeEventListener('keydown', onKeyDown);
}
