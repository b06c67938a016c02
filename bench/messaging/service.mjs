// The stand-in for the messaging benchmarks: where it is, how to start it, and how to sign listeners in
// through its real log-in.
import { existsSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { startService } from '../shared/service.mjs';

export const root = resolve(new URL('../..', import.meta.url).pathname);
export const webRoot = join(root, 'dist');
export const serviceBin = process.env.VELKO_SERVICE_BIN ?? join(root, 'build/service/velko-service');
/** The header every non-GET request to the service carries. */
export const REQUEST_MARKER = { 'x-requested-via': 'radezuvevad' };
export const DEMO_PASSWORD = process.env.VELKO_DEMO_PASSWORD ?? 'velko-demo-2026';

/** Exits 0 with a note when a build the benchmark needs is missing (benchmarks never fail a run for that). */
export function requireBuilds(needs) {
  for (const [what, path] of needs) {
    if (!existsSync(path)) {
      console.log(`${what} is missing at ${path}: build it first`);
      process.exit(0);
    }
  }
}

/**
 * The stand-in with the demo data and `listeners` extra verified listeners made through its
 * development endpoint (passwords hashed at the lowest cost, so that signing 500 in stays quick).
 */
export async function startMessagingService({ port, listeners, extraArgs = [] }) {
  const service = await startService(serviceBin, {
    port,
    webRoot,
    benchSeeds: ['--password-cost', 'min', ...extraArgs],
  });
  try {
    const made = await fetch(`${service.origin}/dev/bench-listeners`, {
      method: 'POST',
      headers: { ...REQUEST_MARKER, 'content-type': 'application/json' },
      body: JSON.stringify({ count: listeners }),
    });
    if (!made.ok) throw new Error(`the bench listeners were refused (${made.status}): ${await made.text()}`);
  } catch (error) {
    await service.stop();
    throw error;
  }
  return service;
}

/** The e-mail address of the n-th seeded bench listener (1-based). */
export function benchEmail(number) {
  return `bench.${String(number).padStart(4, '0')}@velko.local`;
}

/** Signs in through the web log-in; returns the cookie header of the session and the user's id. */
export async function signIn(origin, email, password = DEMO_PASSWORD) {
  const reply = await fetch(`${origin}/api/login/email/web`, {
    method: 'POST',
    headers: { ...REQUEST_MARKER, 'content-type': 'application/json' },
    body: JSON.stringify({ email, password }),
  });
  if (!reply.ok) throw new Error(`sign-in of ${email} failed with ${reply.status}: ${await reply.text()}`);
  const cookies = reply.headers.getSetCookie().map((line) => line.split(';')[0]);
  const body = await reply.json();
  return { cookie: cookies.join('; '), userId: body.result.user.id, email };
}

/** POSTs JSON as a signed-in listener and returns the reply's `result`. */
export async function postAs(origin, session, path, data) {
  const reply = await fetch(`${origin}${path}`, {
    method: 'POST',
    headers: { ...REQUEST_MARKER, 'content-type': 'application/json', cookie: session.cookie },
    body: JSON.stringify(data),
  });
  if (!reply.ok) throw new Error(`${path} failed with ${reply.status}: ${await reply.text()}`);
  return (await reply.json()).result;
}
