import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { placeMenu } from './placeMenu';
import './ContextMenu.css';

export interface ContextMenuEntry {
  label: string;
  onSelect: () => void;
  danger?: boolean;
  disabled?: boolean;
}

export interface ContextMenuProps {
  /** Opening point in window coordinates. */
  x: number;
  y: number;
  onClose: () => void;
  entries: readonly ContextMenuEntry[];
  /** A line shown below the entries. */
  hint?: string;
}

/**
 * A floating menu opened at a point, kept inside the window. It closes on a press outside it,
 * on Escape and on any scroll; choosing an entry runs it and closes the menu.
 */
export function ContextMenu({ x, y, onClose, entries, hint }: ContextMenuProps) {
  const menuRef = useRef<HTMLDivElement>(null);
  const [position, setPosition] = useState({ left: x, top: y });
  const onCloseRef = useRef(onClose);
  useLayoutEffect(() => {
    onCloseRef.current = onClose;
  });

  useLayoutEffect(() => {
    const menu = menuRef.current;
    if (!menu) return;
    const box = menu.getBoundingClientRect();
    setPosition(
      placeMenu({
        x,
        y,
        menuWidth: box.width,
        menuHeight: box.height,
        viewportWidth: window.innerWidth,
        viewportHeight: window.innerHeight,
      }),
    );
  }, [x, y, entries.length, hint]);

  useEffect(() => {
    const close = () => onCloseRef.current();
    const onPress = (event: MouseEvent) => {
      if (event.target instanceof Node && menuRef.current?.contains(event.target)) return;
      close();
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') close();
    };
    // The press that opened the menu is still being dispatched: watch presses from the next turn on.
    const watchPresses = window.setTimeout(() => document.addEventListener('mousedown', onPress), 0);
    document.addEventListener('keydown', onKey);
    window.addEventListener('scroll', close, true);
    return () => {
      window.clearTimeout(watchPresses);
      document.removeEventListener('mousedown', onPress);
      document.removeEventListener('keydown', onKey);
      window.removeEventListener('scroll', close, true);
    };
  }, []);

  return createPortal(
    <div
      ref={menuRef}
      className="ui-context-menu"
      role="menu"
      style={{ left: position.left, top: position.top }}
    >
      {entries.map((entry) => (
        <button
          key={entry.label}
          type="button"
          role="menuitem"
          className={
            entry.danger ? 'ui-context-menu__item ui-context-menu__item--danger' : 'ui-context-menu__item'
          }
          disabled={entry.disabled}
          onClick={() => {
            entry.onSelect();
            onCloseRef.current();
          }}
        >
          {entry.label}
        </button>
      ))}
      {hint ? <p className="ui-context-menu__hint">{hint}</p> : null}
    </div>,
    document.body,
  );
}
