import { act, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { SessionApi } from '../../session/sessionTypes';
import { SHELL_LAYOUT_KEY, defaultPreferences } from '../../shared/preferences/preferences';
import { usePreferences } from '../../shared/preferences/preferencesStore';
import { noteAnswer, noteNetworkFailure } from '../../api/connectivity';
import { AppFrame } from './AppFrame';
import { OFFLINE_TEXT } from '../../ui/OfflineLine';

const session = vi.hoisted(() => ({ current: null as unknown as SessionApi }));
const player = vi.hoisted(() => ({ hasTrack: false }));
vi.mock('../../session/SessionProvider', () => ({ useSession: () => session.current }));
vi.mock('../../player/playerContext', () => ({ usePlayerHasTrack: () => player.hasTrack }));

function setWindowWidth(width: number) {
  act(() => {
    Object.assign(window, { innerWidth: width });
    window.dispatchEvent(new Event('resize'));
  });
}

function renderFrame(path = '/library', stored?: string) {
  if (stored !== undefined) localStorage.setItem(SHELL_LAYOUT_KEY, stored);
  return render(
    <MemoryRouter initialEntries={[path]}>
      <AppFrame>
        <p>Screen</p>
      </AppFrame>
    </MemoryRouter>,
  );
}

const frame = () => document.querySelector<HTMLElement>('.app-frame')!;
const navWidth = () => frame().style.getPropertyValue('--nav-width');
const playerWidth = () => frame().style.getPropertyValue('--player-width');
const storedLayout = () => JSON.parse(localStorage.getItem(SHELL_LAYOUT_KEY) ?? 'null');
const isCompact = () => document.querySelector('.side-nav')?.hasAttribute('data-compact');

function drag(handle: string, points: { x?: number; y?: number }[]) {
  fireEvent.pointerDown(screen.getByRole('separator', { name: handle }), { button: 0, buttons: 1 });
  for (const { x = 0, y = 0 } of points)
    fireEvent.pointerMove(window, { clientX: x, clientY: y, buttons: 1 });
}

describe('AppFrame', () => {
  beforeEach(() => {
    session.current = {
      status: 'signedIn',
      user: { id: 'u1', email: 'demo@velko.local', avatarUrl: null },
      emailVerified: true,
    } as SessionApi;
    usePreferences.setState({ ...defaultPreferences, layoutEpoch: 0 });
    player.hasTrack = false;
    setWindowWidth(1400);
  });

  it('says once that there is no connection while offline, and stops at the first answer', () => {
    renderFrame();
    expect(screen.queryByText(OFFLINE_TEXT)).toBeNull();
    act(() => noteNetworkFailure());
    expect(screen.getAllByRole('status').filter((line) => line.textContent === OFFLINE_TEXT)).toHaveLength(1);
    act(() => noteAnswer());
    expect(screen.queryByText(OFFLINE_TEXT)).toBeNull();
  });

  it.each([false, true])('marks the frame as playing when the player has a track: %s', (hasTrack) => {
    player.hasTrack = hasTrack;
    renderFrame();
    expect(frame().hasAttribute('data-playing')).toBe(hasTrack);
  });

  it.each([
    [undefined, '220px', '320px', false],
    ['{"navWidth":20}', '72px', '320px', true],
    ['{"navWidth":500,"playerWidth":9000}', '280px', '540px', false],
    ['{"navWidth":176,"playerWidth":100}', '176px', '260px', true],
    ['not json', '220px', '320px', false],
    ['{"navWidth":"wide"}', '220px', '320px', false],
  ])('stored %s opens with navigation %s, player rail %s, compact %s', (stored, nav, player, compact) => {
    renderFrame('/library', stored);
    expect(navWidth()).toBe(nav);
    expect(playerWidth()).toBe(player);
    expect(isCompact()).toBe(compact);
    expect(document.querySelectorAll('.nav-link__label')).toHaveLength(compact ? 0 : 5);
  });

  it('dragging the navigation handle follows the pointer, turns compact at 176 and stores each width', () => {
    renderFrame('/library', 'garbage');
    drag('Resize navigation', [{ x: 176 }]);
    expect(document.body.style.cursor).toBe('col-resize');
    expect(document.body.style.userSelect).toBe('none');
    expect(navWidth()).toBe('176px');
    expect(isCompact()).toBe(true);
    expect(screen.getByRole('link', { name: 'Library' }).querySelector('.nav-link__label')).toBeNull();
    expect(
      screen.getByRole('link', { name: 'Library' }).querySelector('.nav-link__tooltip'),
    ).toHaveTextContent('Library');
    fireEvent.pointerMove(window, { clientX: 177, buttons: 1 });
    expect(isCompact()).toBe(false);
    expect(storedLayout()).toEqual({ navWidth: 177 });
    fireEvent.pointerMove(window, { clientX: 5, buttons: 1 });
    expect(navWidth()).toBe('72px');
    fireEvent.pointerUp(window);
    expect(document.body.style.cursor).toBe('');
    expect(document.body.style.userSelect).toBe('');
    fireEvent.pointerMove(window, { clientX: 250, buttons: 1 });
    expect(navWidth()).toBe('72px');
    expect(storedLayout()).toEqual({ navWidth: 72 });
  });

  it('dragging the player handle measures from the right edge, even after the window resized', () => {
    renderFrame();
    drag('Resize player', [{ x: 1000 }]);
    expect(playerWidth()).toBe('400px');
    act(() => {
      Object.assign(window, { innerWidth: 1300 });
    });
    fireEvent.pointerMove(window, { clientX: 1000, buttons: 1 });
    expect(playerWidth()).toBe('300px');
    fireEvent.pointerMove(window, { clientX: 100, buttons: 1 });
    expect(playerWidth()).toBe('540px');
    expect(storedLayout()).toEqual({ playerWidth: 540 });
  });

  it('ignores pointer moves that arrive without a press, and ends a drag whose release was missed', () => {
    renderFrame();
    fireEvent.pointerMove(window, { clientX: 100, buttons: 1 });
    expect(navWidth()).toBe('220px');
    drag('Resize navigation', [{ x: 200 }]);
    fireEvent.pointerMove(window, { clientX: 120, buttons: 0, pointerType: 'mouse' });
    expect(navWidth()).toBe('200px');
    expect(document.body.style.cursor).toBe('');
  });

  it('a locked layout refuses every handle', () => {
    usePreferences.setState({ layoutLocked: true });
    renderFrame();
    for (const name of ['Resize navigation', 'Resize player', 'Resize library']) {
      const handle = screen.getByRole('separator', { name });
      expect(handle).toHaveAttribute('aria-disabled', 'true');
      drag(name, [{ x: 100, y: 600 }]);
      expect(document.body.style.cursor).toBe('');
    }
    expect(navWidth()).toBe('220px');
    expect(playerWidth()).toBe('320px');
    expect(localStorage.getItem(SHELL_LAYOUT_KEY)).toBeNull();
  });

  it('a layout reset snaps the columns back at once and stores the defaults again', () => {
    renderFrame('/library', '{"navWidth":100,"playerWidth":500,"sideTopHeight":400}');
    act(() => usePreferences.getState().resetLayout());
    expect(navWidth()).toBe('220px');
    expect(playerWidth()).toBe('320px');
    expect(document.querySelector<HTMLElement>('.side-nav__top')?.style.height).toBe('');
    expect(storedLayout()).toEqual({ navWidth: 220, playerWidth: 320, sideTopHeight: null });
  });

  it('the library divider stays between the end of the links and 120 px above the bottom', () => {
    vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockImplementation(function (this: HTMLElement) {
      const height = this.classList.contains('side-nav__top-content')
        ? 200
        : this.classList.contains('side-nav')
          ? 800
          : 0;
      return {
        top: 0,
        left: 0,
        width: 220,
        height,
        right: 220,
        bottom: height,
        x: 0,
        y: 0,
        toJSON: () => ({}),
      } as DOMRect;
    });
    renderFrame();
    const top = document.querySelector<HTMLElement>('.side-nav__top')!;
    expect(top.style.height).toBe('');
    drag('Resize library', []);
    expect(top.style.height).toBe('200px');
    fireEvent.pointerMove(window, { clientY: 50, buttons: 1 });
    expect(top.style.height).toBe('200px');
    fireEvent.pointerMove(window, { clientY: 450, buttons: 1 });
    expect(top.style.height).toBe('450px');
    fireEvent.pointerMove(window, { clientY: 790, buttons: 1 });
    expect(top.style.height).toBe('680px');
    fireEvent.pointerUp(window);
    expect(storedLayout()).toEqual({ sideTopHeight: 680 });
  });

  it.each([
    [
      1400,
      {
        nav: true,
        navHandle: true,
        playerHandle: true,
        rail: true,
        bar: true,
        compactBar: false,
        tabs: false,
      },
    ],
    [
      1100,
      {
        nav: true,
        navHandle: true,
        playerHandle: false,
        rail: false,
        bar: true,
        compactBar: false,
        tabs: false,
      },
    ],
    [
      1000,
      {
        nav: true,
        navHandle: true,
        playerHandle: false,
        rail: false,
        bar: true,
        compactBar: false,
        tabs: false,
      },
    ],
    [
      900,
      {
        nav: false,
        navHandle: false,
        playerHandle: false,
        rail: false,
        bar: false,
        compactBar: true,
        tabs: true,
      },
    ],
    [
      800,
      {
        nav: false,
        navHandle: false,
        playerHandle: false,
        rail: false,
        bar: false,
        compactBar: true,
        tabs: true,
      },
    ],
  ])('at %s px the frame holds %j', (width, expected) => {
    renderFrame();
    setWindowWidth(width);
    expect({
      nav: document.querySelector('.side-nav') !== null,
      navHandle: screen.queryByRole('separator', { name: 'Resize navigation' }) !== null,
      playerHandle: screen.queryByRole('separator', { name: 'Resize player' }) !== null,
      rail: document.querySelector('[data-place="now-playing"]') !== null,
      bar: document.querySelector('[data-place="player-bar"]') !== null,
      compactBar: document.querySelector('[data-place="compact-player-bar"]') !== null,
      tabs: document.querySelector('.tab-bar') !== null,
    }).toEqual(expected);
    expect(screen.getByText('Screen')).toBeInTheDocument();
  });

  it('the tab bar shows the five links as icons only', () => {
    setWindowWidth(800);
    renderFrame('/inbox/c1');
    const links = screen.getAllByRole('link');
    expect(links.map((link) => link.getAttribute('aria-label'))).toEqual([
      'Home',
      'Discover',
      'Library',
      'Messages',
      'Profile',
    ]);
    expect(links.map((link) => link.textContent)).toEqual(['', '', '', '', '']);
    expect(screen.getByRole('link', { name: 'Messages' })).toHaveAttribute('aria-current', 'page');
  });

  it.each([
    ['/library/playlists/9', 'Library'],
    ['/me/edit', 'Profile'],
    ['/inbox/new', 'Messages'],
    ['/home', 'Home'],
  ])('on %s the %s link is highlighted', (path, label) => {
    renderFrame(path);
    const current = screen
      .getAllByRole('link')
      .filter((link) => link.getAttribute('aria-current') === 'page');
    expect(current.map((link) => link.getAttribute('aria-label'))).toEqual([label]);
  });

  it('the brand links home, alone and labelled in compact form; Profile shows the avatar', () => {
    session.current = { ...session.current, user: { id: 'u1', avatarUrl: 'https://cdn.test/a.jpg' } };
    renderFrame('/discover', '{"navWidth":100}');
    const brand = screen.getByRole('link', { name: 'Velko Music' });
    expect(brand).toHaveAttribute('href', '/home');
    expect(screen.getByRole('link', { name: 'Profile' }).querySelector('img')).toHaveAttribute(
      'src',
      'https://cdn.test/a.jpg',
    );
  });

  it.each([
    ['/home', true],
    ['/inbox', true],
    ['/inbox/abc', true],
    ['/p/42', true],
    ['/library', false],
    ['/settings', false],
  ])('on %s the screen scrolls itself: %s', (path, itself) => {
    renderFrame(path);
    expect(screen.getByRole('main').hasAttribute('data-scrolls-itself')).toBe(itself);
  });
});
