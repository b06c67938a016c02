import { useEffect } from 'react';
import { act, render, renderHook, screen, waitFor } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { apiRequest } from '../api/request';
import { transport } from '../api/transport';
import { SessionProvider, useSession } from './SessionProvider';
import { registerSessionStore } from './storeRegistry';
import type { SessionApi } from './sessionTypes';
import { fakeTransport, signedInReply, type FakeRoutes } from './testing/fakeService';

vi.mock('../api/transport', () => ({ transport: vi.fn() }));

const store = { reset: vi.fn(), start: vi.fn() };
let unregister = () => {};

beforeEach(() => {
  store.reset.mockReset();
  store.start.mockReset();
  unregister();
  unregister = registerSessionStore('test-store', store);
});

function serve(routes: FakeRoutes) {
  const fake = fakeTransport(routes);
  vi.mocked(transport).mockImplementation(fake);
  return fake;
}

let session: SessionApi;
function Probe() {
  const current = useSession();
  useEffect(() => {
    session = current;
  });
  return (
    <span data-testid="state">{`${current.status}|${current.user?.id ?? '-'}|${current.emailVerified}`}</span>
  );
}

async function mount(
  routes: FakeRoutes,
  uploadAvatar?: (p: Blob, t: Record<string, unknown>) => Promise<unknown>,
) {
  const fake = serve(routes);
  render(
    <SessionProvider uploadAvatar={uploadAvatar}>
      <Probe />
    </SessionProvider>,
  );
  await waitFor(() => expect(screen.getByTestId('state').textContent).not.toMatch(/^loading/));
  return fake;
}

const stateText = () => screen.getByTestId('state').textContent;

describe('SessionProvider start', () => {
  it.each([
    ['a verified session', signedInReply(true), 'signedIn|u1|true', 1, 0],
    ['an unverified session', signedInReply(false), 'signedIn|u1|false', 1, 0],
    ['a 500', { status: 500, body: '<html>down</html>' }, 'signedOut|-|false', 0, 1],
    [
      'a 401',
      { status: 401, body: { success: false, error: { message: 'No session' } } },
      'signedOut|-|false',
      0,
      1,
    ],
    [
      'a reply without a user',
      { status: 200, body: { success: true, result: { emailVerified: true } } },
      'signedOut|-|false',
      0,
      1,
    ],
  ])('%s', async (_, reply, expected, starts, resets) => {
    const fake = await mount({ 'GET /api/session': reply });
    expect(stateText()).toBe(expected);
    expect(fake).toHaveBeenCalledTimes(1);
    expect(store.start).toHaveBeenCalledTimes(starts);
    if (starts) expect(store.start).toHaveBeenCalledWith('u1');
    expect(store.reset).toHaveBeenCalledTimes(resets);
  });

  it('a check that reaches no service keeps loading and asks again when the connection is back', async () => {
    let reached = false;
    const fake = serve({ 'GET /api/session': signedInReply(true) });
    const sent = vi.fn((url: string, init: RequestInit) =>
      reached ? fake(url, init) : Promise.reject(new TypeError('offline')),
    );
    vi.mocked(transport).mockImplementation(sent);
    render(
      <SessionProvider>
        <Probe />
      </SessionProvider>,
    );
    await waitFor(() => expect(sent).toHaveBeenCalledTimes(1));
    expect(stateText()).toBe('loading|-|false');
    expect(store.reset).not.toHaveBeenCalled();
    reached = true;
    // The connection comes back: the first answer of any request.
    await act(async () => {
      await apiRequest('/anything').catch(() => undefined);
    });
    await waitFor(() => expect(stateText()).toBe('signedIn|u1|true'));
    expect(store.start).toHaveBeenCalledWith('u1');
  });

  it('starts in loading and stays there until the answer arrives', () => {
    serve({ 'GET /api/session': new Promise<never>(() => {}) });
    render(
      <SessionProvider>
        <Probe />
      </SessionProvider>,
    );
    expect(stateText()).toBe('loading|-|false');
  });
});

describe('SessionProvider operations', () => {
  it('login posts exactly email and password, then asks for the session again', async () => {
    let signedIn = false;
    const fake = await mount({
      'GET /api/session': () => (signedIn ? signedInReply() : { status: 401 }),
      'POST /api/login/email/web': () => {
        signedIn = true;
        return { status: 200, body: { success: true, result: {} } };
      },
    });
    await act(() => session.login('a@b.c', 'pw'));
    expect(stateText()).toBe('signedIn|u1|true');
    const loginCall = fake.mock.calls.find(([url]) => url === '/api/login/email/web')!;
    expect(JSON.parse(loginCall[1].body as string)).toEqual({ email: 'a@b.c', password: 'pw' });
  });

  it('a slow earlier session check never undoes a log-in, nor a log-out, made meanwhile', async () => {
    let answerFirstCheck: (response: Response) => void = () => {};
    let checks = 0;
    let signedIn = false;
    serve({
      'GET /api/session': () => {
        checks += 1;
        if (checks === 1) return new Promise<never>((resolve) => (answerFirstCheck = resolve as never));
        return signedIn ? signedInReply() : { status: 401 };
      },
      'POST /api/login/email/web': () => {
        signedIn = true;
        return { status: 200, body: { success: true, result: {} } };
      },
      'POST /api/logout': { status: 200, body: { success: true } },
    });
    render(
      <SessionProvider>
        <Probe />
      </SessionProvider>,
    );
    await waitFor(() => expect(checks).toBe(1));
    await act(() => session.login('a@b.c', 'pw'));
    expect(stateText()).toBe('signedIn|u1|true');
    await act(async () => answerFirstCheck(new Response('', { status: 401 })));
    expect(stateText()).toBe('signedIn|u1|true');

    let answerLateCheck: (response: Response) => void = () => {};
    checks = 0;
    let refreshing: Promise<void> = Promise.resolve();
    vi.mocked(transport).mockImplementationOnce(
      () => new Promise<Response>((resolve) => (answerLateCheck = resolve)),
    );
    act(() => {
      refreshing = session.refresh();
    });
    await act(() => session.logout());
    await act(async () => {
      answerLateCheck(new Response(JSON.stringify(signedInReply().body), { status: 200 }));
      await refreshing;
    });
    expect(stateText()).toBe('signedOut|-|false');
  });

  it('a refused login reaches the caller and changes nothing', async () => {
    await mount({
      'GET /api/session': { status: 401 },
      'POST /api/login/email/web': {
        status: 400,
        body: { success: false, error: { message: 'Wrong password' } },
      },
    });
    let failure: unknown;
    await act(async () => {
      failure = await session.login('a@b.c', 'x').catch((e: unknown) => e);
    });
    expect(failure).toMatchObject({ name: 'ApiError', message: 'Wrong password', status: 400 });
    expect(stateText()).toBe('signedOut|-|false');
  });

  it('signup with a picture whose upload fails still signs in, unverified', async () => {
    let created = false;
    const upload = vi.fn().mockRejectedValue(new Error('upload failed'));
    await mount(
      {
        'GET /api/session': () => (created ? signedInReply(true) : { status: 401 }),
        'POST /api/signup/email/web': () => {
          created = true;
          return {
            status: 200,
            body: { success: true, result: { avatarUpload: { uploadUrl: 'https://up/x' } } },
          };
        },
      },
      upload,
    );
    const fields = {
      email: 'n@v.l',
      password: 'pw123456',
      username: 'new',
      profileType: 'listener',
      choseAvatar: true,
    };
    await act(() => session.signup(fields, new Blob(['x'])));
    expect(upload).toHaveBeenCalledWith(expect.any(Blob), { uploadUrl: 'https://up/x' });
    expect(stateText()).toBe('signedIn|u1|false');
  });

  it('logout while offline signs out locally, empties the stores, clears the token and passes the failure on', async () => {
    document.cookie = 'csrfToken=tok; Path=/';
    await mount({ 'GET /api/session': signedInReply(), 'POST /api/logout': new TypeError('offline') });
    let failure: unknown;
    await act(async () => {
      failure = await session.logout().catch((e: unknown) => e);
    });
    expect(failure).toMatchObject({ message: 'offline' });
    expect(stateText()).toBe('signedOut|-|false');
    expect(store.reset).toHaveBeenCalledTimes(1);
    expect(document.cookie).not.toContain('csrfToken=tok');
  });

  it('a 403 EMAIL_NOT_VERIFIED on any request marks the email unverified; markEmailVerified undoes it', async () => {
    await mount({
      'GET /api/session': signedInReply(true),
      'GET /api/me': {
        status: 403,
        body: { error: { message: 'Verify first', code: 'EMAIL_NOT_VERIFIED' } },
      },
    });
    await act(() => apiRequest('/me').catch(() => undefined));
    expect(stateText()).toBe('signedIn|u1|false');
    act(() => session.markEmailVerified());
    expect(stateText()).toBe('signedIn|u1|true');
  });
});

describe('useSession', () => {
  it('fails at once outside the provider', () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    expect(() => renderHook(() => useSession())).toThrow('useSession must be used inside SessionProvider');
  });
});
