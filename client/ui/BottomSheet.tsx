import {
  useEffect,
  useId,
  useLayoutEffect,
  useRef,
  type KeyboardEvent,
  type MouseEvent,
  type ReactNode,
} from 'react';
import { createPortal } from 'react-dom';
import { useModalFocus } from './useModalFocus';
import './BottomSheet.css';

export interface BottomSheetProps {
  title: string;
  subtitle?: string;
  /** Runs on a backdrop click and on Escape inside the sheet (anywhere with `escapeFromAnywhere`). */
  onClose: () => void;
  children: ReactNode;
  footer?: ReactNode;
  /** Controls drawn before and after the title, in its line (a back button, a close button). */
  headerStart?: ReactNode;
  headerEnd?: ReactNode;
  /** Escape closes the sheet wherever the focus is, not only inside it. */
  escapeFromAnywhere?: boolean;
}

/** Escape on the page closes the sheet; Escape inside it is handled (and stopped) by the sheet itself. */
function useEscapeFromAnywhere(enabled: boolean, onClose: () => void) {
  const closeRef = useRef(onClose);
  useLayoutEffect(() => {
    closeRef.current = onClose;
  });
  useEffect(() => {
    if (!enabled) return undefined;
    const onKey = (event: globalThis.KeyboardEvent) => {
      if (event.key === 'Escape') closeRef.current();
    };
    document.addEventListener('keydown', onKey);
    return () => document.removeEventListener('keydown', onKey);
  }, [enabled]);
}

/**
 * The modal sheet every option sheet, dialog and picker is built on. It is shown while mounted,
 * keeps the focus inside itself, and gives it back to where it was when it goes away.
 */
export function BottomSheet({
  title,
  subtitle,
  onClose,
  children,
  footer,
  headerStart,
  headerEnd,
  escapeFromAnywhere = false,
}: BottomSheetProps) {
  const titleId = useId();
  const subtitleId = useId();
  const sheetRef = useRef<HTMLDivElement>(null);
  useModalFocus(sheetRef);
  useEscapeFromAnywhere(escapeFromAnywhere, onClose);

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key === 'Escape') {
      event.stopPropagation();
      onClose();
    }
  };

  const onBackdropClick = (event: MouseEvent<HTMLDivElement>) => {
    if (event.target === event.currentTarget) onClose();
  };

  const controls = headerStart !== undefined || headerEnd !== undefined;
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
        <header className={controls ? 'ui-sheet__header ui-sheet__header--controls' : 'ui-sheet__header'}>
          {headerStart}
          <div className="ui-sheet__heading">
            <h2 id={titleId} className="ui-sheet__title">
              {title}
            </h2>
            {subtitle ? (
              <p id={subtitleId} className="ui-sheet__subtitle">
                {subtitle}
              </p>
            ) : null}
          </div>
          {headerEnd}
        </header>
        <div className="ui-sheet__body">{children}</div>
        {footer ? <footer className="ui-sheet__footer">{footer}</footer> : null}
      </div>
    </div>,
    document.body,
  );
}
