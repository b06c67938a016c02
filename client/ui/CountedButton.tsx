import { useId, type ButtonHTMLAttributes, type ReactNode } from 'react';
import './CountedButton.css';

interface Props extends Omit<ButtonHTMLAttributes<HTMLButtonElement>, 'aria-describedby'> {
  /** The accessible name: what the button does ("Like", "Comments"). */
  'aria-label': string;
  /** The number shown with the button. */
  count: ReactNode;
  /** Where the number stands: under the symbol (the feed's rail) or after the button. */
  place?: 'below' | 'after';
  countClassName?: string;
}

/**
 * A symbol button with a count (a heart and its likes). The count stands beside the button, not in
 * it, and describes it: the button's name stays what it does ("Like"), no visible text of the
 * button is left out of that name (label-in-name), and assistive technology reads "Like, 12".
 */
export function CountedButton({
  count,
  place = 'after',
  countClassName = '',
  children,
  type = 'button',
  ...button
}: Props) {
  const countId = useId();
  return (
    <span className={`counted-button counted-button--${place}`}>
      <button {...button} type={type} aria-describedby={countId}>
        {children}
      </button>
      <span id={countId} className={`counted-button__count ${countClassName}`}>
        {count}
      </span>
    </span>
  );
}
