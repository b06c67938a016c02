import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { deferred } from '../../shared/testing/deferred';
import { placeholderChat } from '../records/chatRow';
import * as chatRequests from '../store/chatRequests';
import { useChatStore } from '../store/useChatStore';
import { SEARCH_DELAY_MS } from './SearchPicker';
import { ShareSheet } from './ShareSheet';
import * as shareRequests from './shareRequests';

vi.mock('./shareRequests', () => ({ searchCatalogue: vi.fn() }));
vi.mock('../store/chatRequests', async (importOriginal) => ({
  ...(await importOriginal<object>()),
  lookUpUser: vi.fn(),
}));

const search = vi.mocked(shareRequests.searchCatalogue);
const lookUp = vi.mocked(chatRequests.lookUpUser);
const chat = placeholderChat('c1');

function open(tile?: string) {
  const onClose = vi.fn();
  render(<ShareSheet chat={chat} onClose={onClose} />);
  if (tile) fireEvent.click(screen.getByRole('button', { name: tile }));
  return onClose;
}

async function type(field: HTMLElement, text: string, waitMs = 0) {
  fireEvent.change(field, { target: { value: text } });
  await act(async () => {
    vi.advanceTimersByTime(waitMs);
  });
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
  vi.resetAllMocks();
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('menu', () => {
  it('offers four pickers, titles them, goes back, and closes on Escape and on the backdrop', () => {
    const onClose = open();
    expect(screen.getByRole('dialog', { name: 'Send' })).toBeInTheDocument();
    expect(screen.getByText('Pick something to share in chat.')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Album' }));
    expect(screen.getByRole('dialog', { name: 'Share an Album' })).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Back' }));
    expect(screen.getByRole('dialog', { name: 'Send' })).toBeInTheDocument();
    fireEvent.keyDown(document.body, { key: 'Escape' });
    expect(onClose).toHaveBeenCalledTimes(1);
    fireEvent.click(screen.getByRole('dialog'));
    expect(onClose).toHaveBeenCalledTimes(1);
    fireEvent.click(screen.getByTestId('sheet-backdrop'));
    expect(onClose).toHaveBeenCalledTimes(2);
  });
});

describe('search pickers', () => {
  it('two letters and a third within 280 ms run one search, for the three, 280 ms after the last', async () => {
    search.mockResolvedValue([]);
    open('Song');
    const field = screen.getByPlaceholderText('Search songs…');
    await type(field, 'ab', 200);
    await type(field, 'abc', SEARCH_DELAY_MS - 1);
    expect(search).not.toHaveBeenCalled();
    await type(field, 'abc', 1);
    expect(search.mock.calls.map((call) => [call[0], call[1]])).toEqual([['abc', 'songs']]);
  });

  it('one character shows the hint and no Searching…', async () => {
    open('Song');
    await type(screen.getByPlaceholderText('Search songs…'), 'a', 1000);
    expect(screen.getByText('Search for a song to share')).toBeInTheDocument();
    expect(screen.queryByText('Searching…')).toBeNull();
    expect(search).not.toHaveBeenCalled();
  });

  it('an album search that finds none shows the hint; a late reply for older text is dropped', async () => {
    const older = deferred<shareRequests.CatalogueResult[]>();
    search.mockReturnValueOnce(older.promise).mockResolvedValueOnce([]);
    open('Album');
    const field = screen.getByPlaceholderText('Search albums…');
    await type(field, 'old', SEARCH_DELAY_MS);
    expect(screen.getByText('Searching…')).toBeInTheDocument();
    await type(field, 'new', SEARCH_DELAY_MS);
    await act(async () => older.resolve([{ id: '1', name: 'Stale', artistName: null, artworkUrl: null }]));
    expect(screen.queryByText('Stale')).toBeNull();
    expect(screen.getByText('Search for an album to share')).toBeInTheDocument();
  });

  it('a second song chosen while the first is sent does nothing; the sheet closes when the first is done', async () => {
    search.mockResolvedValue([
      { id: 'a1', name: 'One', artistName: 'Band', artworkUrl: 'https://art/{w}x{h}.jpg' },
      { id: 'a2', name: null, artistName: null, artworkUrl: null },
    ]);
    const sending = deferred<void>();
    const share = vi.spyOn(useChatStore.getState(), 'sendTrackShare').mockReturnValue(sending.promise);
    const onClose = open('Song');
    await type(screen.getByPlaceholderText('Search songs…'), 'one', SEARCH_DELAY_MS);
    fireEvent.click(screen.getByRole('button', { name: /One/ }));
    fireEvent.click(screen.getByRole('button', { name: /^Song/ }));
    expect(share).toHaveBeenCalledTimes(1);
    expect(share).toHaveBeenCalledWith(chat, {
      appleId: 'a1',
      title: 'One',
      artistName: 'Band',
      artworkUrl: 'https://art/480x480.jpg',
    });
    expect(onClose).not.toHaveBeenCalled();
    await act(async () => sending.resolve());
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});

describe('profile picker', () => {
  it('looks the name up trimmed, lower-cased and without @, and quotes the text as typed when none is found', async () => {
    lookUp.mockRejectedValue(new Error('User not found'));
    open('Profile');
    await type(screen.getByPlaceholderText('Enter a username…'), '@ZeD ', SEARCH_DELAY_MS);
    expect(lookUp).toHaveBeenCalledWith('zed', expect.anything());
    expect(screen.getByText('No user found for "@ZeD "', { normalizer: (text) => text })).toBeInTheDocument();
  });

  it('sends the found profile and closes', async () => {
    lookUp.mockResolvedValue({ id: 'u5', username: 'zed', display_name: 'Zed', avatar_url: null });
    const share = vi.spyOn(useChatStore.getState(), 'sendProfileShare').mockResolvedValue(undefined);
    const onClose = open('Profile');
    expect(screen.getByText('Type a username to look them up')).toBeInTheDocument();
    await type(screen.getByPlaceholderText('Enter a username…'), 'zed', SEARCH_DELAY_MS);
    fireEvent.click(screen.getByRole('button', { name: /Zed/ }));
    await act(async () => undefined);
    expect(share).toHaveBeenCalledWith(chat, {
      userId: 'u5',
      username: 'zed',
      displayName: 'Zed',
      avatarUrl: null,
    });
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});
