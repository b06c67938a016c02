// Small tolerant readers for single values of service records. The `read…` readers take a record and
// one or more field names (where a record may spell a field in camel or snake case, camel case first)
// and give the first listed field that holds a value of the right type.

export type Fields = Record<string, unknown>;

export function asFields(value: unknown): Fields | null {
  return typeof value === 'object' && value !== null && !Array.isArray(value) ? (value as Fields) : null;
}

/** Text, or null when absent, empty or not text. */
export function optionalText(value: unknown): string | null {
  return typeof value === 'string' && value !== '' ? value : null;
}

/** Text, or the empty text when absent or not text. */
export function text(value: unknown): string {
  return typeof value === 'string' ? value : '';
}

/** An identifier: non-empty text, or a finite number written as text; null otherwise. */
export function identifier(value: unknown): string | null {
  if (typeof value === 'string') return value === '' ? null : value;
  if (typeof value === 'number' && Number.isFinite(value)) return String(value);
  return null;
}

/** A finite number, or null. */
export function optionalNumber(value: unknown): number | null {
  return typeof value === 'number' && Number.isFinite(value) ? value : null;
}

/** Each element read by `read`; elements it cannot read are dropped; a non-list reads as empty. */
export function listOf<T>(value: unknown, read: (element: unknown) => T | null): T[] {
  if (!Array.isArray(value)) return [];
  const out: T[] = [];
  for (const element of value) {
    const item = read(element);
    if (item !== null) out.push(item);
  }
  return out;
}

/** A record built from its fields and id, or null when the value is no record or has no id. */
export function readIdentified<T>(value: unknown, build: (fields: Fields, id: string) => T): T | null {
  const fields = asFields(value);
  const id = identifier(fields?.id);
  return fields && id !== null ? build(fields, id) : null;
}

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
    const value = optionalNumber(record[name]);
    if (value !== null) return value;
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
