// Time texts of messaging: relative times in lists, clock times under messages, separators in threads.
// Every time is ISO 8601 text; a missing or unreadable one counts as absent and formats as empty text.

const SECOND_MS = 1000;
/** A thread puts a separator above a message more than this long after the previous one. */
export const SEPARATOR_GAP_MS = 30 * 60 * SECOND_MS;

/** Milliseconds since the epoch, or null when the text is absent or does not parse. */
export function parseTime(value: string | null | undefined): number | null {
  if (value == null || value === '') return null;
  const ms = Date.parse(value);
  return Number.isNaN(ms) ? null : ms;
}

export function relativeTime(value: string | null | undefined, nowMs: number = Date.now()): string {
  const at = parseTime(value);
  if (at === null) return '';
  const seconds = Math.max(0, Math.floor((nowMs - at) / SECOND_MS));
  if (seconds < 45) return 'just now';
  const minutes = Math.floor(seconds / 60);
  if (minutes < 60) return minutes <= 1 ? '1m' : `${minutes}m`;
  const hours = Math.floor(minutes / 60);
  if (hours < 24) return `${hours}h`;
  const days = Math.floor(hours / 24);
  if (days < 7) return `${days}d`;
  const weeks = Math.floor(days / 7);
  if (weeks <= 3) return `${weeks}w`;
  return new Date(at).toLocaleDateString(undefined, { month: '2-digit', day: '2-digit', year: '2-digit' });
}

export function clockTime(value: string | null | undefined): string {
  const at = parseTime(value);
  if (at === null) return '';
  return new Date(at).toLocaleTimeString(undefined, { hour: 'numeric', minute: '2-digit' });
}

export function separatorTime(value: string | null | undefined): string {
  const at = parseTime(value);
  if (at === null) return '';
  return new Date(at).toLocaleString(undefined, {
    weekday: 'short',
    month: 'short',
    day: 'numeric',
    hour: 'numeric',
    minute: '2-digit',
  });
}

/** Whether a thread shows a separator between `previous` and `current` (both times must parse). */
export function needsSeparator(
  previous: string | null | undefined,
  current: string | null | undefined,
): boolean {
  const before = parseTime(previous);
  const after = parseTime(current);
  if (before === null || after === null) return false;
  return after - before > SEPARATOR_GAP_MS;
}
