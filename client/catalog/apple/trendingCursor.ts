// The trending lists' cursor: kept as text, sent back as separate query fields.

export type CursorQuery = Partial<Record<'cursorScore' | 'cursorCreatedAt' | 'cursorId', string>>;

const FIELDS = ['cursorScore', 'cursorCreatedAt', 'cursorId'] as const;

function fieldText(value: unknown): string | null {
  if (typeof value === 'string') return value;
  if (typeof value === 'number' && Number.isFinite(value)) return String(value);
  return null;
}

/**
 * Splits a cursor into its query fields. A serialised object holding the fields gives those that are
 * present; anything else travels whole as `cursorCreatedAt`. No cursor gives no fields.
 */
export function cursorQuery(cursor: string | null | undefined): CursorQuery {
  if (cursor == null || cursor === '') return {};
  let parsed: unknown;
  try {
    parsed = JSON.parse(cursor);
  } catch {
    parsed = null;
  }
  if (typeof parsed === 'object' && parsed !== null && !Array.isArray(parsed)) {
    const record = parsed as Record<string, unknown>;
    const query: CursorQuery = {};
    for (const field of FIELDS) {
      const value = fieldText(record[field]);
      if (value !== null) query[field] = value;
    }
    if (Object.keys(query).length > 0) return query;
  }
  return { cursorCreatedAt: cursor };
}
