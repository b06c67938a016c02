// Small tolerant readers for single values of service records.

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
