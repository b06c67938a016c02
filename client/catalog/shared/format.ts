// Small text forms shared by the catalogue screens.
import { countOf } from '../../api/display';

export const META_SEPARATOR = ' · ';

/** Joins the non-empty parts with the meta separator. */
export function joinMeta(parts: ReadonlyArray<string | null | undefined | false>): string {
  return parts.filter((part): part is string => typeof part === 'string' && part !== '').join(META_SEPARATOR);
}

/**
 * The year of a release date: the calendar year when the date parses, else its first four characters,
 * else the text as it is; empty without a date.
 */
export function releaseYear(date: string | null | undefined): string {
  if (date == null || date === '') return '';
  const parsed = parseIsoDate(date);
  if (parsed) return String(parsed.utc ? parsed.date.getUTCFullYear() : parsed.date.getFullYear());
  return date.length >= 4 ? date.slice(0, 4) : date;
}

const ISO_DATE = /^\d{4}(-\d{2}(-\d{2}([T ]\d{2}:\d{2}(:\d{2}(\.\d+)?)?(Z|[+-]\d{2}:?\d{2})?)?)?)?$/;

/**
 * An ISO-8601 date or time; engines also accept free text such as "circa 1999", which is not a date.
 * `utc` tells whether the text fixes its zone (a bare date counts as UTC, as the engine reads it).
 */
function parseIsoDate(text: string): { date: Date; utc: boolean } | null {
  const match = ISO_DATE.exec(text);
  if (!match) return null;
  const date = new Date(text);
  if (Number.isNaN(date.getTime())) return null;
  const hasTime = match[3] !== undefined;
  return { date, utc: !hasTime || match[7] !== undefined };
}

/** The first four characters of a date as sent, or empty. */
export function yearPrefix(date: string | null | undefined): string {
  return date ? date.slice(0, 4) : '';
}

/** minutes:seconds of a length in milliseconds, rounded to whole seconds; empty when not a positive number. */
export function formatDuration(ms: number | null | undefined): string {
  if (typeof ms !== 'number' || !Number.isFinite(ms) || ms <= 0) return '';
  const seconds = Math.round(ms / 1000);
  return `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;
}

/** "{n} tracks" ("1 track") from the count when it is a non-zero number, else from the number of listed tracks. */
export function trackCountText(count: number | null | undefined, listed: number): string {
  const n = typeof count === 'number' && Number.isFinite(count) && count !== 0 ? count : listed;
  return countOf(n, 'track');
}

/** A local date with numeric year, short month name and numeric day; "Unknown" when it does not parse. */
export function formatUpdatedDate(value: string | null | undefined): string {
  if (!value) return 'Unknown';
  const date = new Date(value);
  if (Number.isNaN(date.getTime())) return 'Unknown';
  return date.toLocaleDateString(undefined, { year: 'numeric', month: 'short', day: 'numeric' });
}

/** The type name of a record with every underscore replaced by a space. */
export function spacedType(type: string): string {
  return type.replaceAll('_', ' ');
}
