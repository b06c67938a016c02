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
 * Where Tab should move the focus to keep it inside the sheet, or null to let the browser move it
 * (between two controls of the sheet). From outside the sheet (or the sheet itself) Tab goes to the
 * first control and Shift+Tab to the last; past either end it wraps around.
 */
export function nextTabStop(
  sheet: HTMLElement,
  active: Element | null,
  backwards: boolean,
): HTMLElement | null {
  const focusable = focusableWithin(sheet);
  const first = focusable[0];
  const last = focusable[focusable.length - 1];
  if (!first || !last) return sheet;
  const inside = active instanceof Node && active !== sheet && sheet.contains(active);
  if (!inside) return backwards ? last : first;
  if (backwards && active === first) return last;
  if (!backwards && active === last) return first;
  return null;
}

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

    const isTopmost = () => openSheets[openSheets.length - 1] === sheet;
    const keepFocusInside = (event: FocusEvent) => {
      if (!isTopmost()) return;
      if (event.target instanceof Node && !sheet.contains(event.target)) sheet.focus();
    };
    // Tab is caught for the whole page, not only inside the sheet: a control that was disabled while
    // focused leaves the focus on the page body, and Tab from there must still land in the sheet.
    const keepTabInside = (event: globalThis.KeyboardEvent) => {
      if (event.key !== 'Tab' || !isTopmost()) return;
      const target = nextTabStop(sheet, document.activeElement, event.shiftKey);
      if (target === null) return;
      event.preventDefault();
      target.focus();
    };
    document.addEventListener('focusin', keepFocusInside);
    document.addEventListener('keydown', keepTabInside, true);
    return () => {
      document.removeEventListener('focusin', keepFocusInside);
      document.removeEventListener('keydown', keepTabInside, true);
      openSheets.splice(openSheets.indexOf(sheet), 1);
      if (previouslyFocused?.isConnected) previouslyFocused.focus();
    };
  }, [previouslyFocused]);

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key === 'Escape') {
      event.stopPropagation();
      onClose();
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
