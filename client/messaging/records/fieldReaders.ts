// Tolerant readers for messaging records: each field may arrive under several names (camel case
// first, then snake case); the first name that holds a value of the right type wins.
import { asFields, type Fields } from '../../shared/records/readValues';

export type { Fields };
export { asFields };

/** The first listed field that holds text (the empty text counts), else null. */
export function readString(record: Fields, ...names: string[]): string | null {
  for (const name of names) {
    const value = record[name];
    if (typeof value === 'string') return value;
  }
  return null;
}

/** Like {@link readString}, but the empty text counts as absent: the reader for required fields. */
export function readRequired(record: Fields, ...names: string[]): string | null {
  const value = readString(record, ...names);
  return value === null || value === '' ? null : value;
}

/** The first listed field that holds a finite number, else null. */
export function readNumber(record: Fields, ...names: string[]): number | null {
  for (const name of names) {
    const value = record[name];
    if (typeof value === 'number' && Number.isFinite(value)) return value;
  }
  return null;
}

/** The first listed field that holds an object (not a list), else null. */
export function readObject(record: Fields, ...names: string[]): Fields | null {
  for (const name of names) {
    const value = asFields(record[name]);
    if (value) return value;
  }
  return null;
}
