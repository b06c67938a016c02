import { useId, type ReactNode } from 'react';

interface RowTextProps {
  title: string;
  hint?: string;
}

function RowText({ title, hint }: RowTextProps) {
  return (
    <span className="settings-row__text">
      <span className="settings-row__title">{title}</span>
      {/* A space between them, so a name made of the row's text reads "Title Hint". */}
      {hint ? (
        <>
          {' '}
          <span className="settings-row__hint">{hint}</span>
        </>
      ) : null}
    </span>
  );
}

/** A row with a title, an optional hint and a control at its end. */
export function SettingsRow({
  title,
  hint,
  children,
}: {
  title: string;
  hint?: string;
  children: ReactNode;
}) {
  return (
    <div className="settings-row">
      <RowText title={title} hint={hint} />
      <div className="settings-row__control">{children}</div>
    </div>
  );
}

interface ActionRowProps {
  title: string;
  hint?: string;
  /** Replaces the title while the action runs. */
  busyLabel?: string;
  busy?: boolean;
  danger?: boolean;
  onClick: () => void;
}

/**
 * A whole row that is one button, named by what it shows: its title and then its hint, so the
 * name starts with the visible label and leaves none of the visible text out.
 */
export function ActionRow({ title, hint, busyLabel, busy = false, danger = false, onClick }: ActionRowProps) {
  const label = busy && busyLabel ? busyLabel : title;
  return (
    <button
      type="button"
      className={
        danger
          ? 'settings-row settings-row--action settings-row--danger'
          : 'settings-row settings-row--action'
      }
      disabled={busy}
      onClick={onClick}
    >
      <RowText title={label} hint={hint} />
    </button>
  );
}

/** A row that opens an outside page in a new window, sending no referrer. */
export function ExternalRow({ title, href }: { title: string; href: string }) {
  return (
    <a className="settings-row settings-row--action" href={href} target="_blank" rel="noreferrer noopener">
      <RowText title={title} />
    </a>
  );
}

export function SettingsSection({ title, children }: { title: string; children: ReactNode }) {
  const headingId = useId();
  return (
    <section className="settings-section" aria-labelledby={headingId}>
      <h2 id={headingId} className="settings-section__title">
        {title}
      </h2>
      <div className="settings-section__rows">{children}</div>
    </section>
  );
}
