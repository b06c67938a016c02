// How the next page of a library list is asked for: the opaque cursor text is read as JSON and its
// members become query values; a text that is not a JSON object is sent whole as `cursorCreatedAt`.
import type { Query, QueryValue } from '../../api/url';
import { asFields } from '../../shared/records/readValues';

/** Trending lists send all three members; liked and saved songs only the creation time. */
export type CursorFields = 'all' | 'createdAtOnly';

const ALL_MEMBERS = ['cursorScore', 'cursorCreatedAt', 'cursorId'] as const;
const CREATED_AT_ONLY = ['cursorCreatedAt'] as const;

function queryValue(value: unknown): QueryValue {
  return typeof value === 'string' || typeof value === 'number' || typeof value === 'boolean'
    ? value
    : undefined;
}

function parseObject(cursor: string): Record<string, unknown> | null {
  try {
    return asFields(JSON.parse(cursor));
  } catch {
    return null;
  }
}

/** The cursor's query values; no cursor (a first page) gives none. Absent members are left out. */
export function libraryCursorQuery(cursor: string | null | undefined, fields: CursorFields): Query {
  if (cursor === null || cursor === undefined || cursor === '') return {};
  const members = parseObject(cursor);
  if (!members) return { cursorCreatedAt: cursor };
  const query: Query = {};
  for (const name of fields === 'all' ? ALL_MEMBERS : CREATED_AT_ONLY) {
    const value = queryValue(members[name]);
    if (value !== undefined) query[name] = value;
  }
  return query;
}
