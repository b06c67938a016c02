import { act, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { deferred } from '../../shared/testing/deferred';
import { readCatalogItem, type CatalogItem } from '../../shared/records/catalogItem';
import { fetchAppleSearch, fetchTrendingPage, type TrendingPage as Page } from './appleRequests';
import { AppleSearchPage } from './AppleSearchPage';
import type { AppleSearchResults } from './appleSearchResults';
import { TrendingPage } from './TrendingPage';

vi.mock('./appleRequests', () => ({ fetchTrendingPage: vi.fn(), fetchAppleSearch: vi.fn() }));

const trending = vi.mocked(fetchTrendingPage);
const appleSearch = vi.mocked(fetchAppleSearch);

const item = (id: string, extra: Record<string, unknown> = {}): CatalogItem =>
  readCatalogItem({ id, name: `Item ${id}`, source: 'apple_music', source_id: `am${id}`, ...extra })!;
const page = (items: CatalogItem[], hasMore: boolean, nextCursor: string | null = null): Page => ({
  items,
  hasMore,
  nextCursor,
});

function Where() {
  const location = useLocation();
  return <p data-testid="where">{location.pathname + location.search}</p>;
}

function renderAt(path: string) {
  return render(
    <MemoryRouter initialEntries={[path]}>
      <Where />
      <Routes>
        <Route path="/library/apple/browse" element={<TrendingPage />} />
        <Route path="/library/apple/search" element={<AppleSearchPage />} />
        <Route path="/library" element={<p>library</p>} />
      </Routes>
    </MemoryRouter>,
  );
}

const flush = () => act(async () => void (await Promise.resolve()));

beforeEach(() => {
  trending.mockReset();
  appleSearch.mockReset();
});

describe('trending page', () => {
  it('treats an unknown filter as songs and switches filters through the address', async () => {
    trending.mockResolvedValueOnce(page([item('1', { artist_name: 'Singer' })], false));
    trending.mockResolvedValueOnce(page([item('2')], false));
    renderAt('/library/apple/browse?filter=podcasts');
    expect(screen.getByText('Loading…')).toBeInTheDocument();
    expect(await screen.findByText('Singer')).toBeInTheDocument();
    expect(trending).toHaveBeenCalledWith('songs', null, expect.any(AbortSignal));
    expect(screen.getByRole('button', { name: 'Songs' })).toHaveAttribute('aria-pressed', 'true');
    expect(screen.getByRole('link', { name: /Item 1/ })).toHaveAttribute('href', '/tracks/apple/am1');
    fireEvent.click(screen.getByRole('button', { name: 'Artists' }));
    expect(screen.getByTestId('where')).toHaveTextContent('/library/apple/browse?filter=artists');
    expect(await screen.findByRole('link', { name: /Item 2/ })).toHaveAttribute('href', '/artists/apple/am2');
    expect(trending).toHaveBeenLastCalledWith('artists', null, expect.any(AbortSignal));
    expect(document.title).toBe('Trending · Apple Music · Velko Music');
  });

  it('shows Nothing here yet and no Load more when a page held nothing of Apple Music', async () => {
    trending.mockResolvedValue(page([], true, 'c1'));
    renderAt('/library/apple/browse');
    expect(await screen.findByText('Nothing here yet.')).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Load more' })).toBeNull();
  });

  it('appends the next page with the kept cursor; a failed one changes nothing', async () => {
    trending.mockResolvedValueOnce(page([item('1')], true, 'c1'));
    renderAt('/library/apple/browse?filter=albums');
    const more = await screen.findByRole('button', { name: 'Load more' });
    const next = deferred<Page>();
    trending.mockReturnValueOnce(next.promise);
    fireEvent.click(more);
    expect(screen.getByRole('button', { name: 'Loading…' })).toBeDisabled();
    expect(trending).toHaveBeenLastCalledWith('albums', 'c1', expect.any(AbortSignal));
    await act(async () => next.resolve(page([item('2')], true, 'c2')));
    expect(screen.getAllByRole('link', { name: /Item/ })).toHaveLength(2);
    expect(screen.getByRole('link', { name: /Item 2/ })).toHaveAttribute('href', '/albums/apple/am2');

    trending.mockRejectedValueOnce(new Error('offline'));
    fireEvent.click(screen.getByRole('button', { name: 'Load more' }));
    await flush();
    expect(trending).toHaveBeenLastCalledWith('albums', 'c2', expect.any(AbortSignal));
    expect(screen.getAllByRole('link', { name: /Item/ })).toHaveLength(2);
    expect(screen.getByRole('button', { name: 'Load more' })).toBeEnabled();
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('shows a failed first page and Back goes to the library', async () => {
    trending.mockRejectedValue(new Error(''));
    renderAt('/library/apple/browse');
    expect(await screen.findByRole('alert')).toHaveTextContent('Couldnt load');
    fireEvent.click(screen.getByRole('button', { name: 'Back' }));
    expect(screen.getByText('library')).toBeInTheDocument();
  });
});

describe('Apple Music search page', () => {
  const results = (songs: string[], albums: string[] = []): AppleSearchResults => ({
    songs: songs.map((name, i) => ({
      id: `s${i}`,
      name,
      artistName: 'Singer',
      artworkUrl: 'https://a/{w}x{h}.jpg',
    })),
    albums: albums.map((name, i) => ({ id: `a ${i}`, name, artistName: null, artworkUrl: null })),
    artists: [],
  });
  const field = () => screen.getByRole('searchbox', { name: 'Search Apple Music' });
  const wait = (ms: number) => act(async () => void (await vi.advanceTimersByTimeAsync(ms)));

  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('asks to keep typing at one character, and one request for the latest kind after 280 ms', async () => {
    appleSearch.mockResolvedValue(results([], ['Blue']));
    renderAt('/library/apple/search');
    expect(field()).toHaveFocus();
    fireEvent.change(field(), { target: { value: 'b' } });
    expect(screen.getByText('Keep typing to search.')).toBeInTheDocument();
    fireEvent.change(field(), { target: { value: 'bl' } });
    await wait(100);
    fireEvent.click(screen.getByRole('button', { name: 'Albums' }));
    expect(screen.getByText('Searching…')).toBeInTheDocument();
    await wait(279);
    expect(appleSearch).not.toHaveBeenCalled();
    await wait(1);
    expect(appleSearch).toHaveBeenCalledTimes(1);
    expect(appleSearch).toHaveBeenCalledWith('bl', 'albums', expect.any(AbortSignal));
    expect(screen.getByRole('link', { name: /Blue/ })).toHaveAttribute('href', '/albums/apple/a%200');
  });

  it('drops an older answer and shows No results for an empty answer', async () => {
    const older = deferred<AppleSearchResults>();
    appleSearch.mockReturnValueOnce(older.promise).mockResolvedValueOnce(results([]));
    renderAt('/library/apple/search');
    fireEvent.change(field(), { target: { value: 'ab' } });
    await wait(280);
    fireEvent.change(field(), { target: { value: 'abc' } });
    await wait(280);
    await act(async () => older.resolve(results(['Stale'])));
    expect(screen.queryByText('Stale')).toBeNull();
    expect(screen.getByText('No results.')).toBeInTheDocument();
  });

  it('shows rows with sized artwork, a failure that clears them, and Clear', async () => {
    appleSearch.mockResolvedValueOnce(results(['Song A'])).mockRejectedValueOnce(new Error(''));
    renderAt('/library/apple/search');
    fireEvent.change(field(), { target: { value: 'so' } });
    await wait(280);
    const row = screen.getByRole('link', { name: /Song A/ });
    expect(row).toHaveAttribute('href', '/tracks/apple/s0');
    expect(row.querySelector('img')).toHaveAttribute('src', 'https://a/120x120.jpg');
    fireEvent.change(field(), { target: { value: 'son' } });
    await wait(280);
    expect(screen.getByRole('alert')).toHaveTextContent('Search failed');
    expect(screen.queryByText('Song A')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Clear' }));
    expect(field()).toHaveValue('');
    expect(screen.queryByRole('alert')).toBeNull();
  });
});
