import { act, render, screen, waitFor } from '@testing-library/react';
import { useEffect } from 'react';
import {
  MemoryRouter,
  Outlet,
  useLocation,
  useNavigate,
  useNavigationType,
  useParams,
  type NavigateFunction,
} from 'react-router';
import { describe, expect, it, vi } from 'vitest';
import { transport } from '../api/transport';
import { SessionProvider } from '../session/SessionProvider';
import { fakeTransport, signedInReply, type FakeReply } from '../session/testing/fakeService';
import { AppRoutes, type RouteTables } from './AppRoutes';

vi.mock('../api/transport', () => ({ transport: vi.fn() }));
vi.mock('../session/screens/VerifyEmailScreen', () => ({
  VerifyEmailScreen: () => <p>verification screen</p>,
}));

function Post({ mode }: { mode: string }) {
  return <p>{`post ${useParams().postId} ${mode}`}</p>;
}

const tables: RouteTables = {
  open: [
    { path: '/', element: <p>landing</p> },
    { path: '/login', element: <p>login</p> },
  ],
  frame: [
    { path: '/library', element: <p>library</p> },
    { path: '/u/:username', element: <p>profile</p> },
    { path: '/p/:postId', element: <Post mode="page" /> },
  ],
  postModal: [{ path: '/p/:postId', element: <Post mode="modal" /> }],
};

const layout = (
  <div data-testid="frame">
    <Outlet />
  </div>
);

let navigate: NavigateFunction;
function Probe() {
  const location = useLocation();
  const type = useNavigationType();
  const go = useNavigate();
  useEffect(() => {
    navigate = go;
  });
  return <output data-testid="where">{`${location.pathname} ${type}`}</output>;
}

function mount(path: string, session: FakeReply) {
  vi.mocked(transport).mockImplementation(fakeTransport({ 'GET /api/session': session }));
  render(
    <SessionProvider>
      <MemoryRouter initialEntries={['/', path]} initialIndex={1}>
        <Probe />
        <AppRoutes tables={tables} layout={layout} />
      </MemoryRouter>
    </SessionProvider>,
  );
}

const where = () => screen.getByTestId('where').textContent;
const signedOut = { status: 401 };
const pending = new Promise<never>(() => {});

describe('routes and the boot gate', () => {
  it.each<[string, string, FakeReply, string, boolean, string]>([
    ['signed out at a frame route', '/library', signedOut, 'login', false, '/login REPLACE'],
    ['a 500 session reply at a frame route', '/library', { status: 500 }, 'login', false, '/login REPLACE'],
    [
      'signed in but unverified',
      '/library',
      signedInReply(false),
      'verification screen',
      false,
      '/library POP',
    ],
    ['signed in and verified', '/library', signedInReply(true), 'library', true, '/library POP'],
    ['an unknown path, signed out', '/nothing/here', signedOut, 'landing', false, '/ REPLACE'],
    ['an unknown path, signed in', '/nothing/here', signedInReply(true), 'landing', false, '/ REPLACE'],
    ['an open route, signed out', '/login', signedOut, 'login', false, '/login POP'],
    ['a typed post address', '/p/7', signedInReply(true), 'post 7 page', true, '/p/7 POP'],
  ])('%s: %s', async (_, path, session, text, inFrame, location) => {
    mount(path, session);
    expect(await screen.findByText(text)).toBeInTheDocument();
    expect(screen.queryByTestId('frame') !== null).toBe(inFrame);
    expect(where()).toBe(location);
  });

  it('shows "Loading…" while the session is unknown', () => {
    mount('/library', pending);
    expect(screen.getByText('Loading…')).toBeInTheDocument();
    expect(where()).toBe('/library POP');
  });
});

describe('post modal', () => {
  it('keeps the screen underneath and draws the post over it; without the state it is a page', async () => {
    mount('/u/someone', signedInReply(true));
    await screen.findByText('profile');
    act(
      () =>
        void navigate('/p/42', {
          state: { backgroundLocation: { pathname: '/u/someone', search: '', hash: '' } },
        }),
    );
    await waitFor(() => expect(screen.getByText('post 42 modal')).toBeInTheDocument());
    expect(screen.getByText('profile')).toBeInTheDocument();
    expect(screen.queryByText('post 42 page')).toBeNull();
    expect(where()).toBe('/p/42 PUSH');
    act(() => void navigate('/p/42', { replace: true }));
    await waitFor(() => expect(screen.getByText('post 42 page')).toBeInTheDocument());
    expect(screen.queryByText('profile')).toBeNull();
  });
});
