import { Ellipsis } from 'lucide-react';
import { useRef, useState } from 'react';
import { useDismissOnOutsidePress } from '../ui/useDismissOnOutsidePress';
import type { MenuEntry } from './commentMenu';

/** The dots button and the menu that opens below it. */
export function CommentOptions({ entries }: { entries: MenuEntry[] }) {
  const [open, setOpen] = useState(false);
  const area = useRef<HTMLDivElement>(null);
  const button = useRef<HTMLButtonElement>(null);
  useDismissOnOutsidePress(open, area, () => setOpen(false));
  return (
    <div className="comment-options" ref={area}>
      <button
        ref={button}
        type="button"
        className="comment-options__button"
        aria-label="Comment options"
        aria-expanded={open}
        onClick={() => setOpen((o) => !o)}
      >
        <Ellipsis size={16} aria-hidden="true" />
      </button>
      {open && (
        <div className="comment-options__menu" role="menu">
          {entries.map((entry) => (
            <button
              key={entry.label}
              type="button"
              role="menuitem"
              className="comment-options__item"
              onClick={() => {
                setOpen(false);
                // The focus goes back to the dots button, so that a dialog the entry opens returns it there.
                button.current?.focus();
                entry.run();
              }}
            >
              {entry.label}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
