import { useId, useRef, type KeyboardEvent, type MouseEvent, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { useModalFocus } from './useModalFocus';
import './BottomSheet.css';

export interface BottomSheetProps {
  title: string;
  subtitle?: string;
  /** Runs on a backdrop click and on Escape inside the sheet. */
  onClose: () => void;
  children: ReactNode;
  footer?: ReactNode;
}

/**
 * The modal sheet every option sheet, dialog and picker is built on. It is shown while mounted,
 * keeps the focus inside itself, and gives it back to where it was when it goes away.
 */
export function BottomSheet({ title, subtitle, onClose, children, footer }: BottomSheetProps) {
  const titleId = useId();
  const subtitleId = useId();
  const sheetRef = useRef<HTMLDivElement>(null);
  useModalFocus(sheetRef);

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
