import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../api/ApiError';
import { deferred } from '../shared/testing/deferred';
import type { Comment } from './commentRecord';
import * as requests from './commentRequests';
import { testComment } from './commentTestKit';
import { CommentThreadView } from './CommentThreadView';

vi.mock('./commentRequests', async (original) => ({
  ...(await original<typeof requests>()),
  fetchComments: vi.fn(),
  fetchReplies: vi.fn(),
  createComment: vi.fn(),
  sendCommentLike: vi.fn(),
  sendCommentPin: vi.fn(),
  sendCommentHide: vi.fn(),
  deleteComment: vi.fn(),
  reportComment: vi.fn(),
}));
const session = { current: { user: { id: 'usr_me' } as { id: string } | null } };
vi.mock('../session/SessionProvider', () => ({ useSession: () => session.current }));

const mocked = vi.mocked(requests);
const page = (comments: Comment[], nextCursor: string | null = null) => ({
  comments,
  nextCursor,
  hasMore: nextCursor !== null,
});

function showThread(host: 'page' | 'section' = 'section', ownerId: string | null = 'usr_owner') {
  return render(
    <MemoryRouter>
      <CommentThreadView
        host={host}
        trackId="trk_1"
        ownerId={ownerId}
        trackName="Low Tide"
        artistName="Marisol"
      />
    </MemoryRouter>,
  );
}

const rowOf = (id: string) => document.querySelector<HTMLElement>(`[data-comment-id="${id}"]`)!;
const likeButton = (row: HTMLElement) => row.querySelector<HTMLButtonElement>('button.comment-row__like')!;

beforeEach(() => {
  vi.resetAllMocks();
  session.current = { user: { id: 'usr_me' } };
  mocked.fetchReplies.mockResolvedValue(page([]));
});

describe('comment thread view', () => {
  it('shows texts as text, never as markup, and the count of visible comments', async () => {
    mocked.fetchComments.mockResolvedValue(
      page([
        testComment({ id: 'x', text: '<img src=x onerror=alert(1)>' }),
        testComment({ id: 'h', is_hidden: true }),
      ]),
    );
    showThread();
    expect(await screen.findByText('<img src=x onerror=alert(1)>')).toBeInTheDocument();
    expect(document.querySelector('img[src="x"]')).toBeNull();
    expect(document.querySelector('.comment-thread__count')?.textContent).toBe('1');
    expect(rowOf('h')).toBeNull();
    expect(mocked.fetchComments).toHaveBeenCalledWith(
      { kind: 'track', id: 'trk_1' },
      expect.objectContaining({ limit: 20 }),
    );
  });

  it('the track owner sees a hidden comment, dimmed, with "Hidden from listeners"', async () => {
    session.current = { user: { id: 'usr_owner' } };
    mocked.fetchComments.mockResolvedValue(page([testComment({ id: 'h', is_hidden: true })]));
    showThread();
    expect(await screen.findByText('Hidden from listeners')).toBeInTheDocument();
    expect(rowOf('h')).toHaveClass('comment-row--hidden');
  });

  it('draws the reply count and "View replies" as one row, each still its own named button', async () => {
    mocked.fetchComments.mockResolvedValue(page([testComment({ id: 'p', reply_count: 1 })]));
    showThread();
    const view = await screen.findByRole('button', { name: 'View replies' });
    const count = screen.getByRole('button', { name: '1 reply' });
    expect(view.parentElement).toBe(count.parentElement);
    expect(view.parentElement).toHaveClass('comment-row__replies');
    expect(view.parentElement).toHaveTextContent(/^1 replyView replies$/);
  });

  it('a like reaches the list, the open thread parent, and is rolled back everywhere when refused', async () => {
    const parent = testComment({ id: 'p', like_count: 2, reply_count: 1 });
    mocked.fetchComments.mockResolvedValue(page([parent]));
    mocked.fetchReplies.mockResolvedValue(
      page([testComment({ id: 'r', parent_comment_id: 'p', reply_count: null })]),
    );
    const sent = deferred<unknown>();
    mocked.sendCommentLike.mockReturnValue(sent.promise);
    showThread();
    fireEvent.click(await screen.findByRole('button', { name: 'View replies' }));
    await screen.findByText('text of r');

    fireEvent.click(likeButton(rowOf('p')));
    expect(likeButton(rowOf('p'))).toHaveTextContent('3');
    expect(likeButton(rowOf('p'))).toHaveAttribute('aria-pressed', 'true');
    expect(mocked.sendCommentLike).toHaveBeenCalledWith('track', 'p', true);
    await act(async () => {
      sent.reject(new ApiError('Nope', 500));
      await sent.promise.catch(() => undefined);
    });
    expect(likeButton(rowOf('p'))).toHaveTextContent('2');
    fireEvent.click(screen.getByRole('button', { name: 'Back to comments' }));
    expect(likeButton(rowOf('p'))).toHaveTextContent('2');
    expect(likeButton(rowOf('p'))).toHaveAttribute('aria-pressed', 'false');
  });

  it('a liked comment in the list stays liked in the thread and back', async () => {
    mocked.fetchComments.mockResolvedValue(page([testComment({ id: 'p', like_count: 0, reply_count: 1 })]));
    mocked.sendCommentLike.mockResolvedValue({});
    showThread();
    await screen.findByText('text of p');
    fireEvent.click(likeButton(rowOf('p')));
    fireEvent.click(screen.getByRole('button', { name: 'View replies' }));
    expect(likeButton(rowOf('p'))).toHaveTextContent('1');
  });

  it('a reply to a reply sends the thread id and the reply id; the parent then counts one more', async () => {
    mocked.fetchComments.mockResolvedValue(page([testComment({ id: 'p', reply_count: 2 })]));
    mocked.fetchReplies.mockResolvedValue(
      page([
        testComment({ id: 'r1', parent_comment_id: 'p' }),
        testComment({ id: 'r2', parent_comment_id: 'p' }),
      ]),
    );
    mocked.createComment.mockResolvedValue(null);
    showThread();
    fireEvent.click(await screen.findByRole('button', { name: 'View replies' }));
    await screen.findByText('text of r2');
    fireEvent.click(within(rowOf('r2')).getByRole('button', { name: 'Reply' }));
    expect(screen.getByText('Replying to @user_r2')).toBeInTheDocument();
    const input = screen.getByRole('textbox', { name: 'Comment' });
    fireEvent.change(input, { target: { value: '  me too  ' } });
    fireEvent.keyDown(input, { key: 'Enter' });
    await vi.waitFor(() => expect(mocked.createComment).toHaveBeenCalledTimes(1));
    expect(mocked.createComment).toHaveBeenCalledWith(
      { kind: 'track', id: 'trk_1' },
      { text: 'me too', parentCommentId: 'p', replyToCommentId: 'r2' },
    );
    expect(await screen.findByText('3 replies')).toBeInTheDocument();
    expect(mocked.fetchReplies).toHaveBeenCalledTimes(2);
    fireEvent.click(screen.getByRole('button', { name: 'Back to comments' }));
    expect(within(rowOf('p')).getByText('3 replies')).toBeInTheDocument();
    expect(screen.queryByText(/Replying to/)).toBeNull();
  });

  it('Load more replies pressed while the reload after posting a reply runs leaves the new reply shown', async () => {
    const older = testComment({ id: 'old', parent_comment_id: 'p' });
    const mine = testComment({ id: 'mine', parent_comment_id: 'p' });
    const reload = deferred<ReturnType<typeof page>>();
    mocked.fetchComments.mockResolvedValue(page([testComment({ id: 'p', reply_count: 1 })]));
    mocked.fetchReplies
      .mockResolvedValueOnce(page([older], 'k1'))
      .mockReturnValueOnce(reload.promise)
      .mockResolvedValue(page([testComment({ id: 'next', parent_comment_id: 'p' })]));
    mocked.createComment.mockResolvedValue(null);
    showThread();
    fireEvent.click(await screen.findByRole('button', { name: 'View replies' }));
    await screen.findByText('text of old');
    const input = screen.getByRole('textbox', { name: 'Comment' });
    fireEvent.change(input, { target: { value: 'mine' } });
    fireEvent.keyDown(input, { key: 'Enter' });
    await vi.waitFor(() => expect(mocked.fetchReplies).toHaveBeenCalledTimes(2));
    fireEvent.click(screen.getByRole('button', { name: 'Load more replies' }));
    await act(async () => reload.resolve(page([older, mine])));
    expect(rowOf('mine')).not.toBeNull();
    expect(mocked.fetchReplies).toHaveBeenCalledTimes(2);
  });

  it('deleting a reply drops it and the parent counts one fewer; deleting a top-level comment drops it', async () => {
    session.current = { user: { id: 'usr_owner' } };
    mocked.fetchComments.mockResolvedValue(
      page([testComment({ id: 'p', reply_count: 2 }), testComment({ id: 'q' })]),
    );
    mocked.fetchReplies.mockResolvedValue(
      page([
        testComment({ id: 'r1', parent_comment_id: 'p' }),
        testComment({ id: 'r2', parent_comment_id: 'p' }),
      ]),
    );
    mocked.deleteComment.mockResolvedValue({});
    showThread();
    fireEvent.click(await screen.findByRole('button', { name: 'View replies' }));
    await screen.findByText('text of r1');
    fireEvent.click(within(rowOf('r1')).getByRole('button', { name: 'Comment options' }));
    fireEvent.click(screen.getByRole('menuitem', { name: 'Delete comment' }));
    await screen.findByText('1 reply');
    expect(rowOf('r1')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Back to comments' }));
    fireEvent.click(within(rowOf('q')).getByRole('button', { name: 'Comment options' }));
    fireEvent.click(screen.getByRole('menuitem', { name: 'Delete comment' }));
    await vi.waitFor(() => expect(rowOf('q')).toBeNull());
    expect(document.querySelector('.comment-thread__count')?.textContent).toBe('1');
  });

  it('Shift+Enter sends nothing; Enter sends; a refusal shows the message and keeps the text', async () => {
    mocked.fetchComments.mockResolvedValue(page([]));
    mocked.createComment.mockRejectedValue(new Error('socket closed'));
    showThread('page');
    expect(await screen.findByText('No comments yet')).toBeInTheDocument();
    const input = screen.getByRole('textbox', { name: 'Comment' });
    fireEvent.change(input, { target: { value: 'hello' } });
    fireEvent.keyDown(input, { key: 'Enter', shiftKey: true });
    expect(mocked.createComment).not.toHaveBeenCalled();
    fireEvent.keyDown(input, { key: 'Enter' });
    expect(await screen.findByRole('alert')).toHaveTextContent('Couldnt post comment');
    expect(input).toHaveValue('hello');
    expect(mocked.createComment).toHaveBeenCalledWith(
      { kind: 'track', id: 'trk_1' },
      { text: 'hello', parentCommentId: null, replyToCommentId: null },
    );
  });

  it('the composer holds 1000 characters and Send is off for spaces only', async () => {
    mocked.fetchComments.mockResolvedValue(page([]));
    showThread();
    const input = await screen.findByRole('textbox', { name: 'Comment' });
    expect(input).toHaveAttribute('maxLength', '1000');
    fireEvent.change(input, { target: { value: 'a'.repeat(1001) } });
    expect((input as HTMLTextAreaElement).value).toHaveLength(1000);
    for (const blank of ['    ', '\u200B\u200B', '\u00A0\u2060\uFEFF']) {
      fireEvent.change(input, { target: { value: blank } });
      expect(screen.getByRole('button', { name: 'Send' })).toBeDisabled();
    }
  });

  it('the owner pins a comment and the list loads again; a refusal shows its message', async () => {
    session.current = { user: { id: 'usr_owner' } };
    mocked.fetchComments.mockResolvedValue(page([testComment({ id: 'a' })]));
    mocked.sendCommentPin.mockResolvedValueOnce({}).mockRejectedValueOnce(new Error('x'));
    showThread();
    await screen.findByText('text of a');
    fireEvent.click(within(rowOf('a')).getByRole('button', { name: 'Comment options' }));
    expect(screen.getAllByRole('menuitem').map((item) => item.textContent)).toEqual([
      'Pin comment',
      'Hide comment',
      'Delete comment',
      'Report comment',
    ]);
    fireEvent.click(screen.getByRole('menuitem', { name: 'Pin comment' }));
    await vi.waitFor(() => expect(mocked.fetchComments).toHaveBeenCalledTimes(2));
    expect(mocked.sendCommentPin).toHaveBeenCalledWith('a', true);
    fireEvent.click(within(rowOf('a')).getByRole('button', { name: 'Comment options' }));
    fireEvent.click(screen.getByRole('menuitem', { name: 'Pin comment' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('Couldnt update pin');
  });

  it('a listener who is neither owner nor author may only report; the reason must hold more than spaces', async () => {
    mocked.fetchComments.mockResolvedValue(page([testComment({ id: 'a' })]));
    mocked.reportComment.mockResolvedValue({});
    showThread();
    await screen.findByText('text of a');
    fireEvent.click(within(rowOf('a')).getByRole('button', { name: 'Comment options' }));
    expect(screen.getAllByRole('menuitem').map((item) => item.textContent)).toEqual(['Report comment']);
    fireEvent.click(screen.getByRole('menuitem', { name: 'Report comment' }));
    const dialog = screen.getByRole('dialog');
    const reason = within(dialog).getByRole('textbox', { name: 'Reason' });
    expect(reason).toHaveAttribute('maxLength', '2000');
    fireEvent.change(reason, { target: { value: '   ' } });
    expect(within(dialog).getByRole('button', { name: 'Submit' })).toBeDisabled();
    fireEvent.change(reason, { target: { value: ' spam ' } });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Submit' }));
    await vi.waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(mocked.reportComment).toHaveBeenCalledWith('a', 'spam');
  });

  it.each([
    ['page', 'Couldnt load comments'],
    ['section', null],
  ] as const)('a failed first page on the %s shows the message', async (host, heading) => {
    mocked.fetchComments.mockRejectedValue(new ApiError('Track not found.', 404));
    showThread(host);
    expect(await screen.findByText('Track not found.')).toBeInTheDocument();
    if (heading) expect(screen.getByRole('heading', { name: heading })).toBeInTheDocument();
    else expect(screen.queryByRole('heading', { name: 'Couldnt load comments' })).toBeNull();
  });

  it('"Load more" appends the next page by the held cursor', async () => {
    mocked.fetchComments
      .mockResolvedValueOnce(page([testComment({ id: 'a' })], 'cur1'))
      .mockResolvedValueOnce(
        page([testComment({ id: 'a' }), testComment({ id: 'b', created_at: '2026-11-01T00:00:00Z' })]),
      );
    showThread();
    fireEvent.click(await screen.findByRole('button', { name: 'Load more' }));
    await screen.findByText('text of b');
    expect(mocked.fetchComments).toHaveBeenLastCalledWith(
      { kind: 'track', id: 'trk_1' },
      expect.objectContaining({ limit: 20, cursor: 'cur1' }),
    );
    expect(document.querySelectorAll('[data-comment-id="a"]')).toHaveLength(1);
    expect(screen.queryByRole('button', { name: 'Load more' })).toBeNull();
  });
});
