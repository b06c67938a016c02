// Validity rules of the onboarding forms. Pure: dates are passed in so that
// tests and screens agree on "now".
import { trimText } from '../../shared/text/visibleText';

/** Sign-up and reset form rule: trimmed, holds "@" and ".", at least 5 characters. */
export function isValidEmail(email: string): boolean {
  const value = trimText(email);
  return value.length >= 5 && value.includes('@') && value.includes('.');
}

/** At least 8 characters, one of A-Z and one of 0-9. */
export function isValidPassword(password: string): boolean {
  return password.length >= 8 && /[A-Z]/.test(password) && /[0-9]/.test(password);
}

export const MINIMUM_AGE_YEARS = 13;
export const DEFAULT_AGE_YEARS = 18;

/** Writes a calendar date as YYYY-MM-DD from its local fields. */
export function formatLocalDate(date: Date): string {
  const year = String(date.getFullYear()).padStart(4, '0');
  const month = String(date.getMonth() + 1).padStart(2, '0');
  const day = String(date.getDate()).padStart(2, '0');
  return `${year}-${month}-${day}`;
}

/** Reads YYYY-MM-DD as the local moment 00:00 of that day; null when it is no real date. */
export function parseLocalDate(text: string): Date | null {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(trimText(text));
  if (!match) return null;
  const year = Number(match[1]);
  const month = Number(match[2]);
  const day = Number(match[3]);
  const date = new Date(year, month - 1, day, 0, 0, 0, 0);
  date.setFullYear(year); // years below 100 would otherwise map to 19xx
  if (date.getFullYear() !== year || date.getMonth() !== month - 1 || date.getDate() !== day) {
    return null;
  }
  return date;
}

function yearsBefore(now: Date, years: number): Date {
  const moment = new Date(now.getTime());
  moment.setFullYear(moment.getFullYear() - years);
  return moment;
}

/** Valid when the day begins no later than the moment exactly 13 years before now. */
export function isValidDateOfBirth(text: string, now: Date): boolean {
  const birth = parseLocalDate(text);
  if (!birth) return false;
  return birth.getTime() <= yearsBefore(now, MINIMUM_AGE_YEARS).getTime();
}

/** The date field's starting value: today's local date 18 years ago. */
export function defaultDateOfBirth(now: Date): string {
  return formatLocalDate(yearsBefore(now, DEFAULT_AGE_YEARS));
}

/** The latest date the date field offers: today. */
export function latestBirthDate(now: Date): string {
  return formatLocalDate(now);
}
