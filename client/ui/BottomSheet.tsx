import {
  useEffect,
  useId,
  useRef,
  useState,
  type KeyboardEvent,
  type MouseEvent,
  type ReactNode,
} from 'react';
import { createPortal } from 'react-dom';
import { focusableWithin } from './focusable';
import './BottomSheet.css';

export interface BottomSheetProps {
  title: string;
  subtitle?: string;
  /** Runs on a backdrop click and on Escape inside the sheet. */
  onClose: () => void;
  children: ReactNode;
  footer?: ReactNode;
}

/** Sheets open at the same time, the most recent last; only that one keeps the focus. */
const openSheets: HTMLElement[] = [];

/**
 * The modal sheet every option sheet, dialog and picker is built on. It is shown while mounted,
 * keeps the focus inside itself, and gives it back to where it was when it goes away.
 */
export function BottomSheet({ title, subtitle, onClose, children, footer }: BottomSheetProps) {
  const titleId = useId();
  const subtitleId = useId();
  const sheetRef = useRef<HTMLDivElement>(null);
  // Read while drawing the first time: a child with autoFocus takes the focus before effects run.
  const [previouslyFocused] = useState(() =>
    document.activeElement instanceof HTMLElement ? document.activeElement : null,
  );

  useEffect(() => {
    const sheet = sheetRef.current;
    if (!sheet) return undefined;
    openSheets.push(sheet);
    // Children may already have taken the focus (autoFocus); otherwise the sheet takes it.
    if (!sheet.contains(document.activeElement)) sheet.focus();

    const keepFocusInside = (event: FocusEvent) => {
      if (openSheets[openSheets.length - 1] !== sheet) return;
      if (event.target instanceof Node && !sheet.contains(event.target)) sheet.focus();
    };
    document.addEventListener('focusin', keepFocusInside);
    return () => {
      document.removeEventListener('focusin', keepFocusInside);
      openSheets.splice(openSheets.indexOf(sheet), 1);
      if (previouslyFocused?.isConnected) previouslyFocused.focus();
    };
  }, [previouslyFocused]);

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key === 'Escape') {
      event.stopPropagation();
      onClose();
      return;
    }
    if (event.key !== 'Tab' || !sheetRef.current) return;
    const focusable = focusableWithin(sheetRef.current);
    const first = focusable[0];
    const last = focusable[focusable.length - 1];
    if (!first || !last) {
      event.preventDefault();
      return;
    }
    const active = document.activeElement;
    if (event.shiftKey && (active === first || active === sheetRef.current)) {
      event.preventDefault();
      last.focus();
    } else if (!event.shiftKey && active === last) {
      event.preventDefault();
      first.focus();
    }
  };

  const onBackdropClick = (event: MouseEvent<HTMLDivElement>) => {
    if (event.target === event.currentTarget) onClose();
  };

  return createPortal(
    <div className="ui-sheet-backdrop" data-testid="sheet-backdrop" onClick={onBackdropClick}>
      <div
        ref={sheetRef}
        className="ui-sheet"
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        aria-describedby={subtitle ? subtitleId : undefined}
        tabIndex={-1}
        onKeyDown={onKeyDown}
      >
        <div className="ui-sheet__handle" aria-hidden="true" />
        <header className="ui-sheet__header">
          <h2 id={titleId} className="ui-sheet__title">
            {title}
          </h2>
          {subtitle ? (
            <p id={subtitleId} className="ui-sheet__subtitle">
              {subtitle}
            </p>
          ) : null}
        </header>
        <div className="ui-sheet__body">{children}</div>
        {footer ? <footer className="ui-sheet__footer">{footer}</footer> : null}
      </div>
    </div>,
    document.body,
  );
}
