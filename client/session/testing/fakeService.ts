import { vi } from 'vitest';

export type FakeReply = { status: number; body?: unknown } | Error | Promise<never>;
export type FakeRoutes = Record<string, FakeReply | (() => FakeReply)>;

/** A transport double answering "METHOD /api/path" keys; unknown requests get a 404. */
export function fakeTransport(routes: FakeRoutes) {
  return vi.fn(async (url: string, init: RequestInit): Promise<Response> => {
    const key = `${init.method ?? 'GET'} ${url.split('?')[0]}`;
    const entry = routes[key];
    const reply = typeof entry === 'function' ? entry() : entry;
    if (reply instanceof Promise) return reply;
    if (reply instanceof Error) throw reply;
    if (!reply) return new Response('', { status: 404 });
    const text =
      reply.body === undefined
        ? null
        : typeof reply.body === 'string'
          ? reply.body
          : JSON.stringify(reply.body);
    return new Response(text, { status: reply.status });
  });
}

export const signedInReply = (emailVerified = true) => ({
  status: 200,
  body: { success: true, result: { user: { id: 'u1', email: 'demo@velko.local' }, emailVerified } },
});
