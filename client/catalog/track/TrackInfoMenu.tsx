import { useRef, type RefObject } from 'react';
import { createPortal } from 'react-dom';
import { useDismissOnOutsidePress } from '../../ui/useDismissOnOutsidePress';
import { usePlacedAt } from '../../ui/usePlacedAt';

/** The menu opens this far left of the info button's right edge, and this far below the button. */
export const INFO_MENU_LEFT_OF_BUTTON = 220;
export const INFO_MENU_BELOW_BUTTON = 8;

export interface InfoMenuAnchor {
  x: number;
  y: number;
}

/** The opening point of the info menu for the button's box. */
export function infoMenuAnchor(button: { right: number; bottom: number }): InfoMenuAnchor {
  return { x: button.right - INFO_MENU_LEFT_OF_BUTTON, y: button.bottom + INFO_MENU_BELOW_BUTTON };
}

interface TrackInfoMenuProps {
  anchor: InfoMenuAnchor;
  source: string;
  updated: string;
  onClose(): void;
  /** The button that opens the menu: its own click closes the menu, so presses on it are left alone. */
  toggle?: RefObject<HTMLElement | null>;
}

/** Where the track comes from and when it last changed; closes on an outside press, Escape or scroll. */
export function TrackInfoMenu({ anchor, source, updated, onClose, toggle }: TrackInfoMenuProps) {
  const menuRef = useRef<HTMLDivElement>(null);
  const position = usePlacedAt(menuRef, anchor.x, anchor.y);
  useDismissOnOutsidePress(true, menuRef, onClose, { closeOnScroll: true, inside: toggle ? [toggle] : [] });

  return createPortal(
    <div
      ref={menuRef}
      className="track-info-menu"
      role="dialog"
      aria-label="Track info"
      style={{ position: 'fixed', left: position.left, top: position.top }}
    >
      <div className="track-info-menu__line">
        <span className="track-info-menu__label">Source</span>
        <span>From {source}</span>
      </div>
      <div className="track-info-menu__line">
        <span className="track-info-menu__label">Last updated</span>
        <span>{updated}</span>
      </div>
    </div>,
    document.body,
  );
}
