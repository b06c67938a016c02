import { act, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { deferred } from '../shared/testing/deferred';
import type { CommentPage } from './commentRecord';
import * as requests from './commentRequests';
import { testComment } from './commentTestKit';
import { CompactComments } from './CompactComments';

vi.mock('./commentRequests', async (original) => ({
  ...(await original<typeof requests>()),
  fetchComments: vi.fn(),
}));
const mocked = vi.mocked(requests);

function Landed() {
  const location = useLocation();
  return <p>landed {JSON.stringify(location.state)}</p>;
}

function showCompact(trackId = 'trk_1') {
  const props = { trackName: 'Low Tide', artistName: 'Marisol', ownerId: 'usr_owner' };
  const tree = (id: string) => (
    <MemoryRouter initialEntries={['/home']}>
      <Routes>
        <Route path="/home" element={<CompactComments trackId={id} {...props} />} />
        <Route path="/tracks/:trackId/comments" element={<Landed />} />
      </Routes>
    </MemoryRouter>
  );
  const view = render(tree(trackId));
  return { rerenderWith: (id: string) => view.rerender(tree(id)) };
}

const at = (minutes: number) => new Date(Date.parse('2026-12-16T12:00:00Z') - minutes * 60_000).toISOString();

beforeEach(() => vi.resetAllMocks());

describe('compact comments', () => {
  it('asks for 8, drops hidden ones for everyone and shows the first 3 in order, without controls', async () => {
    mocked.fetchComments.mockResolvedValue({
      comments: [
        testComment({ id: 'old', created_at: at(300) }),
        testComment({ id: 'hidden', created_at: at(1), is_hidden: true }),
        testComment({ id: 'new', created_at: at(2) }),
        testComment({ id: 'pinned', created_at: at(900), is_pinned: true }),
        testComment({ id: 'mid', created_at: at(100) }),
      ],
      nextCursor: null,
      hasMore: false,
    });
    showCompact();
    await screen.findByText('text of pinned');
    const shown = [...document.querySelectorAll('[data-comment-id]')].map((row) =>
      row.getAttribute('data-comment-id'),
    );
    expect(shown).toEqual(['pinned', 'new', 'mid']);
    expect(mocked.fetchComments).toHaveBeenCalledWith(
      { kind: 'track', id: 'trk_1' },
      expect.objectContaining({ limit: 8 }),
    );
    expect(screen.queryByRole('button', { name: /Like|Reply|Comment options/ })).toBeNull();
  });

  it('a failure always reads "Couldnt load comments"; none reads "No comments yet."', async () => {
    mocked.fetchComments.mockRejectedValueOnce(new Error('Track not found.'));
    const view = showCompact();
    expect(await screen.findByText('Couldnt load comments')).toBeInTheDocument();
    mocked.fetchComments.mockResolvedValueOnce({
      comments: [testComment({ id: 'h', is_hidden: true })],
      nextCursor: null,
      hasMore: false,
    });
    view.rerenderWith('trk_2');
    expect(await screen.findByText('No comments yet.')).toBeInTheDocument();
  });

  it('drops the answer for a track that is no longer playing', async () => {
    const first = deferred<CommentPage>();
    mocked.fetchComments.mockReturnValueOnce(first.promise).mockResolvedValueOnce({
      comments: [testComment({ id: 'second-track' })],
      nextCursor: null,
      hasMore: false,
    });
    const view = showCompact('trk_1');
    expect(screen.getByText('Loading comments…')).toBeInTheDocument();
    view.rerenderWith('trk_2');
    await screen.findByText('text of second-track');
    await act(async () =>
      first.resolve({ comments: [testComment({ id: 'first-track' })], nextCursor: null, hasMore: false }),
    );
    expect(screen.queryByText('text of first-track')).toBeNull();
  });

  it('"Show all" opens the comments page with the track handed over', async () => {
    mocked.fetchComments.mockResolvedValue({ comments: [], nextCursor: null, hasMore: false });
    showCompact('a/b');
    fireEvent.click(screen.getByRole('button', { name: 'Show all' }));
    expect(await screen.findByText(/landed/)).toHaveTextContent(
      'landed {"trackName":"Low Tide","artistName":"Marisol","ownerId":"usr_owner"}',
    );
  });
});
