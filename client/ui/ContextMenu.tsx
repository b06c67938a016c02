import type { LucideIcon } from 'lucide-react';
import { useRef } from 'react';
import { createPortal } from 'react-dom';
import { useDismissOnOutsidePress } from './useDismissOnOutsidePress';
import { usePlacedAt } from './usePlacedAt';
import './ContextMenu.css';

export interface ContextMenuEntry {
  label: string;
  /** Drawn before the label. */
  icon?: LucideIcon;
  onSelect: () => void;
  danger?: boolean;
  disabled?: boolean;
  /** The menu stays open after this entry, to show its hint ("Added to queue"). */
  keepOpen?: boolean;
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
 * on Escape and on any scroll; choosing an entry runs it and closes the menu (unless the entry
 * keeps it open for its hint).
 */
export function ContextMenu({ x, y, onClose, entries, hint }: ContextMenuProps) {
  const menuRef = useRef<HTMLDivElement>(null);
  const position = usePlacedAt(menuRef, x, y, `${entries.length}:${hint ?? ''}`);
  useDismissOnOutsidePress(true, menuRef, onClose, { closeOnScroll: true });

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
            if (!entry.keepOpen) onClose();
          }}
        >
          {entry.icon ? <entry.icon size={16} aria-hidden="true" className="ui-context-menu__icon" /> : null}
          {entry.label}
        </button>
      ))}
      {hint ? <p className="ui-context-menu__hint">{hint}</p> : null}
    </div>,
    document.body,
  );
}
