import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { placeMenu } from '../../ui/placeMenu';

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
  toggle?: { readonly current: HTMLElement | null };
}

/** Where the track comes from and when it last changed; closes on an outside press, Escape or scroll. */
export function TrackInfoMenu({ anchor, source, updated, onClose, toggle }: TrackInfoMenuProps) {
  const menuRef = useRef<HTMLDivElement>(null);
  const [position, setPosition] = useState({ left: anchor.x, top: anchor.y });
  const onCloseRef = useRef(onClose);
  const toggleRef = useRef(toggle);
  useLayoutEffect(() => {
    onCloseRef.current = onClose;
    toggleRef.current = toggle;
  });

  useLayoutEffect(() => {
    const box = menuRef.current?.getBoundingClientRect();
    if (!box) return;
    setPosition(
      placeMenu({
        x: anchor.x,
        y: anchor.y,
        menuWidth: box.width,
        menuHeight: box.height,
        viewportWidth: window.innerWidth,
        viewportHeight: window.innerHeight,
      }),
    );
  }, [anchor.x, anchor.y]);

  useEffect(() => {
    const close = () => onCloseRef.current();
    const onPress = (event: MouseEvent) => {
      if (event.target instanceof Node && menuRef.current?.contains(event.target)) return;
      if (event.target instanceof Node && toggleRef.current?.current?.contains(event.target)) return;
      close();
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') close();
    };
    // The press that opened the menu is still being handled: count presses from the next turn on.
    const watch = window.setTimeout(() => document.addEventListener('mousedown', onPress), 0);
    document.addEventListener('keydown', onKey);
    window.addEventListener('scroll', close, true);
    return () => {
      window.clearTimeout(watch);
      document.removeEventListener('mousedown', onPress);
      document.removeEventListener('keydown', onKey);
      window.removeEventListener('scroll', close, true);
    };
  }, []);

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
