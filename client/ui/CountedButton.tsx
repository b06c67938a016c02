import { useId, type ButtonHTMLAttributes, type ReactNode } from 'react';

interface Props extends Omit<ButtonHTMLAttributes<HTMLButtonElement>, 'aria-describedby'> {
  /** The accessible name: what the button does ("Like", "Comments"). */
  'aria-label': string;
  /** The number drawn in the button beside its symbol. */
  count: ReactNode;
  countClassName?: string;
}

/**
 * A symbol button that shows a count (a heart and its likes). The count is the button's
 * description, not part of its name: the name stays what the button does, and no visible text of
 * the button is left out of its name (the count is hidden from the name and read as the
 * description), so assistive technology reads "Like, 12" and voice control finds "Like".
 */
export function CountedButton({ count, countClassName, children, type = 'button', ...button }: Props) {
  const countId = useId();
  return (
    <button {...button} type={type} aria-describedby={countId}>
      {children}
      <span id={countId} className={countClassName} aria-hidden="true">
        {count}
      </span>
    </button>
  );
}
