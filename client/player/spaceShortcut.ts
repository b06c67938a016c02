/**
 * Space toggles playback from anywhere in the page, except where Space already means something:
 * text fields (typing a space) and controls that Space presses (buttons, checkboxes, menus) when
 * the keyboard brought the focus there. A control the pointer pressed keeps the focus (in most
 * engines) but not Space: after a click on Next, Space plays and pauses rather than skipping again.
 */
const TEXT_ROLES = new Set(['textbox', 'searchbox', 'combobox', 'spinbutton']);
const PRESSABLE_ROLES = new Set([
  'button',
  'checkbox',
  'switch',
  'radio',
  'menuitem',
  'menuitemcheckbox',
  'menuitemradio',
  'option',
  'tab',
]);
const PRESSABLE_INPUT_TYPES = new Set(['button', 'checkbox', 'radio', 'reset', 'submit']);
const PRESSABLE_SELECTOR =
  'button, summary, input, [role="button"], [role="checkbox"], [role="switch"], [role="radio"], ' +
  '[role="menuitem"], [role="menuitemcheckbox"], [role="menuitemradio"], [role="option"], [role="tab"]';

function isTextEntry(element: Element): boolean {
  if (element.tagName === 'TEXTAREA' || element.tagName === 'SELECT') return true;
  if (element.tagName === 'INPUT') return !PRESSABLE_INPUT_TYPES.has((element as HTMLInputElement).type);
  if (element.closest('[contenteditable]:not([contenteditable="false"])')) return true;
  return TEXT_ROLES.has(element.getAttribute('role') ?? '');
}

function isPressable(element: Element): boolean {
  if (element.tagName === 'BUTTON' || element.tagName === 'SUMMARY') return true;
  if (element.tagName === 'INPUT') return PRESSABLE_INPUT_TYPES.has((element as HTMLInputElement).type);
  return PRESSABLE_ROLES.has(element.getAttribute('role') ?? '');
}

function isPlainSpace(event: KeyboardEvent): boolean {
  return (
    event.key === ' ' &&
    !event.repeat &&
    !event.defaultPrevented &&
    !event.altKey &&
    !event.ctrlKey &&
    !event.metaKey
  );
}

/**
 * Listens on `target` (the document) and calls `toggle` for a playback Space while `hasTrack()`
 * says something can play; the page does not scroll then, and a control the pointer pressed is not
 * pressed again by that Space. Returns the teardown.
 */
export function listenForPlaybackSpace(
  target: Pick<Document, 'addEventListener' | 'removeEventListener'>,
  hasTrack: () => boolean,
  toggle: () => void,
): () => void {
  // The control the latest pointer press landed on, while the focus stays there and no other key
  // was pressed since: from then on the keyboard is in charge again.
  let pressedByPointer: Element | null = null;
  let swallowKeyUp = false;

  const onPointerDown = (event: Event) => {
    pressedByPointer = event.target instanceof Element ? event.target.closest(PRESSABLE_SELECTOR) : null;
  };
  const onFocusIn = (event: Event) => {
    if (event.target !== pressedByPointer) pressedByPointer = null;
  };
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key !== ' ') {
      pressedByPointer = null;
      return;
    }
    if (!isPlainSpace(event) || !(event.target instanceof Element) || isTextEntry(event.target)) return;
    if (isPressable(event.target) && event.target !== pressedByPointer) return;
    if (!hasTrack()) return;
    event.preventDefault();
    swallowKeyUp = true;
    toggle();
  };
  // Buttons are pressed when Space comes back up; that belongs to the Space that played.
  const onKeyUp = (event: KeyboardEvent) => {
    if (event.key !== ' ' || !swallowKeyUp) return;
    swallowKeyUp = false;
    event.preventDefault();
  };
  target.addEventListener('pointerdown', onPointerDown, true);
  target.addEventListener('focusin', onFocusIn, true);
  target.addEventListener('keydown', onKeyDown);
  target.addEventListener('keyup', onKeyUp);
  return () => {
    target.removeEventListener('pointerdown', onPointerDown, true);
    target.removeEventListener('focusin', onFocusIn, true);
    target.removeEventListener('keydown', onKeyDown);
    target.removeEventListener('keyup', onKeyUp);
  };
}
