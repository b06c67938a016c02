import { SHORTCUTS, type KeyChord, type ShortcutId } from './shortcutTable';

/** The parts of a key press the dispatch looks at. */
export interface KeyPress {
  key: string;
  ctrlKey: boolean;
  altKey: boolean;
  shiftKey: boolean;
  metaKey: boolean;
  repeat: boolean;
}

/**
 * What has the focus, as far as keys are concerned:
 * - `text`: a text field, an editable element or a select: it takes every key (shortcuts never fire);
 * - `modal`: inside a modal dialog, whose keys are its own;
 * - `widget`: a control that Space and Enter press and that may move with the arrows (buttons,
 *   menu items, options, tabs, radio buttons, sliders);
 * - `page`: anything else.
 * `ownKeys` are chords the focused element declares with `aria-keyshortcuts`, which it handles.
 */
export interface Focus {
  kind: 'text' | 'modal' | 'widget' | 'page';
  arrows: boolean;
  ownKeys: readonly string[];
}

export const PAGE_FOCUS: Focus = { kind: 'page', arrows: false, ownKeys: [] };

const TEXT_TAGS = new Set(['INPUT', 'TEXTAREA', 'SELECT']);
const NON_TEXT_INPUTS = new Set([
  'button',
  'checkbox',
  'radio',
  'range',
  'submit',
  'reset',
  'color',
  'file',
  'image',
]);
const TEXT_ROLES = new Set(['textbox', 'searchbox', 'combobox', 'spinbutton']);
const PRESSED_ROLES = new Set([
  'button',
  'checkbox',
  'switch',
  'radio',
  'menuitem',
  'menuitemcheckbox',
  'menuitemradio',
  'option',
  'tab',
  'slider',
  'treeitem',
  'gridcell',
]);
const ARROW_ROLES = new Set([
  'slider',
  'radio',
  'menuitem',
  'menuitemcheckbox',
  'menuitemradio',
  'option',
  'tab',
  'treeitem',
  'gridcell',
  'scrollbar',
]);

/** Reads what kind of element has the focus (the press's target). */
export function focusOf(target: EventTarget | null): Focus {
  if (!(target instanceof Element)) return PAGE_FOCUS;
  const ownKeys = (target.getAttribute('aria-keyshortcuts') ?? '').split(/\s+/).filter(Boolean);
  const role = target.getAttribute('role') ?? '';
  const type = (target.getAttribute('type') ?? 'text').toLowerCase();
  const isText =
    (TEXT_TAGS.has(target.tagName) && !(target.tagName === 'INPUT' && NON_TEXT_INPUTS.has(type))) ||
    TEXT_ROLES.has(role) ||
    target.closest('[contenteditable]:not([contenteditable="false"])') !== null;
  if (isText) return { kind: 'text', arrows: true, ownKeys };
  if (target.closest('[aria-modal="true"]')) return { kind: 'modal', arrows: true, ownKeys };
  const movesWithArrows = target.tagName === 'INPUT' && (type === 'range' || type === 'radio');
  if (
    target.tagName === 'BUTTON' ||
    target.tagName === 'SUMMARY' ||
    target.tagName === 'INPUT' ||
    PRESSED_ROLES.has(role)
  )
    return { kind: 'widget', arrows: movesWithArrows || ARROW_ROLES.has(role), ownKeys };
  return { kind: 'page', arrows: false, ownKeys };
}

/** A chord as `aria-keyshortcuts` writes it: "Alt+ArrowUp", "Control+ArrowRight", "Space". */
export function ariaChord(press: Pick<KeyPress, 'key' | 'ctrlKey' | 'altKey' | 'shiftKey'>): string {
  const parts: string[] = [];
  if (press.ctrlKey) parts.push('Control');
  if (press.altKey) parts.push('Alt');
  if (press.shiftKey) parts.push('Shift');
  parts.push(press.key === ' ' ? 'Space' : press.key);
  return parts.join('+');
}

function fits(press: KeyPress, chord: KeyChord): boolean {
  const key = press.key.length === 1 ? press.key.toLowerCase() : press.key;
  return (
    key === chord.key &&
    press.ctrlKey === !!chord.ctrl &&
    press.altKey === !!chord.alt &&
    press.shiftKey === !!chord.shift
  );
}

const ARROWS = new Set([
  'ArrowLeft',
  'ArrowRight',
  'ArrowUp',
  'ArrowDown',
  'Home',
  'End',
  'PageUp',
  'PageDown',
]);

/** Whether the focused element needs this key for itself. */
export function keyBelongsToFocus(press: KeyPress, focus: Focus): boolean {
  if (focus.kind === 'text' || focus.kind === 'modal') return true;
  if (focus.ownKeys.includes(ariaChord(press))) return true;
  if (focus.kind === 'widget' && (press.key === ' ' || press.key === 'Enter')) return true;
  const plainArrow = ARROWS.has(press.key) && !press.ctrlKey && !press.altKey && !press.metaKey;
  return focus.arrows && plainArrow;
}

/** The shortcut a press triggers where the focus is, or null. */
export function matchShortcut(press: KeyPress, focus: Focus, setting: 'window' | 'web'): ShortcutId | null {
  if (press.metaKey || keyBelongsToFocus(press, focus)) return null;
  for (const shortcut of SHORTCUTS) {
    if (shortcut.windowOnly && setting !== 'window') continue;
    if (!shortcut.keys.some((chord) => fits(press, chord))) continue;
    return press.repeat && !shortcut.repeats ? null : shortcut.id;
  }
  return null;
}

/** What each shortcut does; returns whether it did something (then the key's own effect is kept from happening). */
export type ShortcutHandlers = Partial<Record<ShortcutId, () => boolean>>;

/** What a pointer press lands on that Space would press again if it kept Space. */
const POINTER_PRESSED_SELECTOR =
  'button, summary, input, [role="button"], [role="checkbox"], [role="switch"], [role="radio"], ' +
  '[role="menuitem"], [role="menuitemcheckbox"], [role="menuitemradio"], [role="option"], [role="tab"]';

/**
 * Dispatches key presses on `target` (the document) to the handlers; returns the teardown.
 * A control the pointer pressed keeps the focus (in most engines) but not Space: after a click on
 * Next, Space plays and pauses rather than skipping again, until the keyboard moves the focus or
 * another key is pressed; from then on the control has its Space back.
 */
export function listenForShortcuts(
  target: Pick<Document, 'addEventListener' | 'removeEventListener'>,
  setting: 'window' | 'web',
  handlers: () => ShortcutHandlers,
): () => void {
  let pressedByPointer: Element | null = null;
  let swallowKeyUp = false;
  const focusFor = (event: KeyboardEvent): Focus => {
    const focus = focusOf(event.target);
    const pointerPressed = event.key === ' ' && focus.kind === 'widget' && event.target === pressedByPointer;
    return pointerPressed ? PAGE_FOCUS : focus;
  };
  const onPointerDown = (event: Event) => {
    pressedByPointer =
      event.target instanceof Element ? event.target.closest(POINTER_PRESSED_SELECTOR) : null;
  };
  const onFocusIn = (event: Event) => {
    if (event.target !== pressedByPointer) pressedByPointer = null;
  };
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key !== ' ') pressedByPointer = null;
    if (event.defaultPrevented) return;
    const id = matchShortcut(event, focusFor(event), setting);
    if (id && handlers()[id]?.()) {
      event.preventDefault();
      swallowKeyUp = event.key === ' ';
    }
  };
  // Buttons are pressed when Space comes back up; that belongs to the Space a shortcut took.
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
