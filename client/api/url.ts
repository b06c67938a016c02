import { apiBase } from './settings';

export type QueryValue = string | number | boolean | null | undefined;
export type Query = Record<string, QueryValue>;

/** Form-encodes the entries in their given order; null and absent values are left out. */
export function encodeQuery(query: Query | undefined): string {
  if (!query) return '';
  const params = new URLSearchParams();
  for (const [name, value] of Object.entries(query)) {
    if (value === null || value === undefined) continue;
    params.append(name, String(value));
  }
  return params.toString();
}

/** Pure form of {@link buildUrl} with the API base given. */
export function joinApiUrl(base: string, path: string, query?: Query): string {
  const url = path.startsWith('http')
    ? path
    : `${base.replace(/\/+$/, '')}${path.startsWith('/') ? path : `/${path}`}`;
  const encoded = encodeQuery(query);
  return encoded ? `${url}?${encoded}` : url;
}

export function buildUrl(path: string, query?: Query): string {
  return joinApiUrl(apiBase, path, query);
}
