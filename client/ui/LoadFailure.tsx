import { useEffect, useRef } from 'react';
import { onRegained, useOffline } from '../api/connectivity';
import './LoadFailure.css';

export const TRY_AGAIN = 'Try again';

export interface LoadFailureProps {
  /** The failure sentence of the screen or list that did not load. */
  text: string;
  /** Loads that part again, and only that part. */
  onRetry: () => void;
  /** The class the screen gives its failure sentences. */
  textClassName?: string;
  className?: string;
}

/**
 * A load that failed: its sentence and a "Try again" button. While the listener is offline the frame
 * says so once, and this says nothing; when the connection comes back the part loads again by itself.
 */
export function LoadFailure({ text, onRetry, textClassName, className }: LoadFailureProps) {
  const offline = useOffline();
  const retry = useRef(onRetry);
  useEffect(() => {
    retry.current = onRetry;
  });
  useEffect(() => onRegained(() => retry.current()), []);

  if (offline) return null;
  return (
    <div className={className ? `load-failure ${className}` : 'load-failure'}>
      <p className={textClassName} role="alert">
        {text}
      </p>
      <button type="button" className="load-failure__retry" onClick={onRetry}>
        {TRY_AGAIN}
      </button>
    </div>
  );
}
