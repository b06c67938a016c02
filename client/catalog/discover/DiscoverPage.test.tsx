import { act, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../api/ApiError';
import { deferred } from '../../shared/testing/deferred';
import { readDiscoverSections, readSearchReply, readSuggestions, type Suggestion } from '../records/discover';
import { DiscoverPage } from './DiscoverPage';
import { fetchDiscover, fetchSearch, fetchSuggestions } from './discoverRequests';

vi.mock('./discoverRequests', () => ({
  fetchDiscover: vi.fn(),
  fetchSuggestions: vi.fn(),
  fetchSearch: vi.fn(),
}));

const discover = vi.mocked(fetchDiscover);
const suggest = vi.mocked(fetchSuggestions);
const search = vi.mocked(fetchSearch);

const sections = readDiscoverSections({
  sections: {
    forYou: [{ id: 't1', name: 'Rail Song', artists: [{ artist: { display_name: 'Railer' } }] }],
    popularProfiles: [{ id: 'u1', username: 'maker' }],
  },
});

function renderPage() {
  return render(
    <MemoryRouter initialEntries={['/discover']}>
      <Routes>
        <Route path="/discover" element={<DiscoverPage />} />
        <Route path="/tracks/:trackId" element={<p>track page</p>} />
        <Route path="/albums/apple/:sourceId" element={<p>album page</p>} />
      </Routes>
    </MemoryRouter>,
  );
}

const field = () => screen.getByRole('searchbox', { name: 'Search' });
const typeText = (text: string) => fireEvent.change(field(), { target: { value: text } });
const wait = (ms: number) => act(async () => void (await vi.advanceTimersByTimeAsync(ms)));
const suggestions = (...titles: string[]): Suggestion[] =>
  readSuggestions({ suggestions: titles.map((title, i) => ({ type: 'album', id: `a${i}`, title })) });

beforeEach(() => {
  vi.useFakeTimers();
  discover.mockReset().mockResolvedValue(sections);
  suggest.mockReset();
  search.mockReset();
});

afterEach(() => {
  vi.useRealTimers();
});

describe('rails', () => {
  it('loads once, shows the rails, and Cancel returns to them without reloading', async () => {
    renderPage();
    expect(screen.getByText('Loading discover…')).toBeInTheDocument();
    await wait(0);
    expect(screen.getByText('Rail Song')).toBeInTheDocument();
    expect(screen.getByText('Railer')).toBeInTheDocument();
    expect(screen.getByText('@maker')).toBeInTheDocument();
    fireEvent.focus(field());
    expect(screen.getByText('Search for artists, songs, playlists, and profiles.')).toBeInTheDocument();
    expect(screen.queryByText('Rail Song')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(screen.getByText('Rail Song')).toBeInTheDocument();
    expect(discover).toHaveBeenCalledTimes(1);
    expect(document.title).toBe('Discover · Velko Music');
  });

  it('Cancel leaves the focus just before the rails, so the next Tab goes into them and not back to the field', async () => {
    renderPage();
    await wait(0);
    act(() => field().focus());
    expect(screen.queryByText('Rail Song')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    const landing = document.activeElement as HTMLElement;
    expect(landing).not.toBe(document.body);
    expect(landing).not.toContainElement(field());
    expect(landing).toContainElement(screen.getByRole('link', { name: /Rail Song/ }));
    const spotlightOrFirst = landing.querySelector('a, button');
    expect(spotlightOrFirst).toHaveTextContent('Rail Song');
    expect(landing.tabIndex).toBe(-1);
  });

  it('shows a failed load with Try again', async () => {
    discover.mockRejectedValueOnce(new Error(''));
    renderPage();
    await wait(0);
    expect(screen.getByRole('alert')).toHaveTextContent('Couldnt load discover');
    fireEvent.click(screen.getByRole('button', { name: 'Try again' }));
    await wait(0);
    expect(screen.getByText('Rail Song')).toBeInTheDocument();
  });
});

describe('suggestions', () => {
  it('asks nothing for one character and once, 220 ms after the last keystroke, for more', async () => {
    suggest.mockResolvedValue(suggestions('Abba Gold'));
    renderPage();
    fireEvent.focus(field());
    typeText('a');
    expect(screen.getByText('Keep typing to see suggestions.')).toBeInTheDocument();
    await wait(500);
    expect(suggest).not.toHaveBeenCalled();
    for (const text of ['ab', 'abb', 'abba']) {
      typeText(text);
      await wait(100);
    }
    expect(screen.getByText('Finding suggestions…')).toBeInTheDocument();
    expect(suggest).not.toHaveBeenCalled();
    await wait(119);
    expect(suggest).not.toHaveBeenCalled();
    await wait(1);
    expect(suggest).toHaveBeenCalledTimes(1);
    expect(suggest).toHaveBeenCalledWith('abba', expect.any(AbortSignal));
    expect(screen.getByText('Abba Gold')).toBeInTheDocument();
  });

  it('drops a late answer of a superseded request', async () => {
    const first = deferred<Suggestion[]>();
    const second = deferred<Suggestion[]>();
    suggest.mockReturnValueOnce(first.promise).mockReturnValueOnce(second.promise);
    renderPage();
    fireEvent.focus(field());
    typeText('ol');
    await wait(220);
    typeText('old');
    await wait(220);
    await act(async () => second.resolve(suggestions('Newer')));
    await act(async () => first.resolve(suggestions('Older')));
    expect(screen.getByText('Newer')).toBeInTheDocument();
    expect(screen.queryByText('Older')).toBeNull();
  });

  it.each([
    [new ApiError('Too many requests', 429), 'Too many requests'],
    [new Error(''), 'Couldnt load suggestions'],
  ])('shows a failed suggestion request %#', async (failure, text) => {
    suggest.mockRejectedValue(failure);
    renderPage();
    fireEvent.focus(field());
    typeText('zz');
    await wait(220);
    expect(screen.getByRole('alert')).toHaveTextContent(text);
  });

  it('says so when there are no suggestions, and opens a suggestion page on click', async () => {
    suggest.mockResolvedValueOnce([]).mockResolvedValueOnce(suggestions('Blue'));
    renderPage();
    fireEvent.focus(field());
    typeText('qq');
    await wait(220);
    expect(screen.getByText('No suggestions. Hit enter to search.')).toBeInTheDocument();
    typeText('blu');
    await wait(220);
    fireEvent.click(screen.getByRole('button', { name: /Blue/ }));
    expect(screen.getByText('album page')).toBeInTheDocument();
  });
});

describe('full search', () => {
  it('keeps results while the text equals the query and drops them on the next keystroke', async () => {
    search.mockResolvedValue(
      readSearchReply(
        { query: 'night', results: { velkoTracks: [{ id: 'v1', name: 'Night Song' }] } },
        'night',
      ),
    );
    suggest.mockResolvedValue([]);
    renderPage();
    fireEvent.focus(field());
    typeText('night ');
    fireEvent.submit(field());
    expect(screen.getByText('Searching…')).toBeInTheDocument();
    await wait(0);
    expect(search).toHaveBeenCalledWith('night', expect.any(AbortSignal));
    expect(screen.getByRole('heading', { name: 'Velko Songs' })).toBeInTheDocument();
    expect(screen.getByText('Velko')).toBeInTheDocument();
    await wait(1000);
    expect(suggest).not.toHaveBeenCalled();
    typeText('nights');
    expect(screen.queryByText('Night Song')).toBeNull();
    expect(screen.getByText('Finding suggestions…')).toBeInTheDocument();
  });

  it('after searching "alpha" then "beta", a late "alpha" answer is not shown under "beta"', async () => {
    const alpha = deferred<ReturnType<typeof readSearchReply>>();
    const reply = (q: string, name: string) =>
      readSearchReply({ query: q, results: { velkoTracks: [{ id: q, name }] } }, q);
    search.mockReturnValueOnce(alpha.promise).mockResolvedValueOnce(reply('beta', 'Beta Song'));
    suggest.mockResolvedValue([]);
    renderPage();
    fireEvent.focus(field());
    typeText('alpha');
    fireEvent.submit(field());
    typeText('beta');
    fireEvent.submit(field());
    await wait(0);
    expect(screen.getByText('Beta Song')).toBeInTheDocument();
    await act(async () => alpha.resolve(reply('alpha', 'Alpha Song')));
    expect(screen.queryByText('Alpha Song')).toBeNull();
    expect(screen.getByText('Beta Song')).toBeInTheDocument();
    expect(search.mock.calls[0]![1]!.aborted).toBe(true);
  });

  it('shows the service query when nothing matched, and a failure with Try again', async () => {
    search.mockResolvedValueOnce(readSearchReply({ query: '"100%"', results: {} }, 'x'));
    search.mockRejectedValueOnce(new Error(''));
    renderPage();
    fireEvent.focus(field());
    typeText('"100%"');
    fireEvent.submit(field());
    await wait(0);
    expect(screen.getByText('No results for “"100%"”.')).toBeInTheDocument();
    typeText('abc');
    fireEvent.submit(field());
    await wait(0);
    expect(screen.getByRole('alert')).toHaveTextContent('Search failed');
    search.mockResolvedValueOnce(
      readSearchReply({ results: { albums: [{ id: 'al', name: 'Found' }] } }, 'abc'),
    );
    fireEvent.click(screen.getByRole('button', { name: 'Try again' }));
    await wait(0);
    expect(screen.getByText('Found')).toBeInTheDocument();
  });

  it('a badge suggestion searches its title while the field keeps the typed text', async () => {
    suggest.mockResolvedValue(
      readSuggestions({ suggestions: [{ type: 'badge', id: 'b1', title: 'Night Owl' }] }),
    );
    search.mockResolvedValue(
      readSearchReply(
        { query: 'Night Owl', results: { profiles: [{ id: 'u', username: 'owl' }] } },
        'Night Owl',
      ),
    );
    renderPage();
    fireEvent.focus(field());
    typeText('owl');
    await wait(220);
    fireEvent.click(screen.getByRole('button', { name: /Night Owl/ }));
    await wait(0);
    expect(search).toHaveBeenCalledWith('Night Owl', expect.any(AbortSignal));
    expect(field()).toHaveValue('owl');
    expect(screen.getByText('@owl')).toBeInTheDocument();
    typeText('owls');
    expect(screen.queryByText('@owl')).toBeNull();
  });

  it('Clear empties the text, keeps search mode and puts the focus back', async () => {
    renderPage();
    field().focus();
    fireEvent.focus(field());
    typeText('x');
    fireEvent.click(screen.getByRole('button', { name: 'Clear search' }));
    expect(field()).toHaveValue('');
    expect(field()).toHaveFocus();
    expect(screen.getByText('Search for artists, songs, playlists, and profiles.')).toBeInTheDocument();
  });
});
