import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { deferred } from '../shared/testing/deferred';
import type { CommentPage } from './commentRecord';
import * as requests from './commentRequests';
import { testComment } from './commentTestKit';
import { PostCommentsPanel } from './PostCommentsPanel';

vi.mock('./commentRequests', async (original) => ({
  ...(await original<typeof requests>()),
  fetchComments: vi.fn(),
  fetchReplies: vi.fn(),
  createComment: vi.fn(),
  sendCommentLike: vi.fn(),
}));
const session = { current: { user: { id: 'usr_me' } as { id: string } | null } };
vi.mock('../session/SessionProvider', () => ({ useSession: () => session.current }));
const mocked = vi.mocked(requests);

const page = (comments: ReturnType<typeof testComment>[]): CommentPage => ({
  comments,
  nextCursor: null,
  hasMore: false,
});
const rowOf = (id: string) => document.querySelector<HTMLElement>(`[data-comment-id="${id}"]`)!;

function showPanel(postId = 'pst_1', extra: { onClose?: () => void; onCommentCreated?: () => void } = {}) {
  const tree = (id: string) => (
    <MemoryRouter>
      <PostCommentsPanel postId={id} subtitle="Post by @ada" {...extra} />
    </MemoryRouter>
  );
  const view = render(tree(postId));
  return { rerenderWith: (id: string) => view.rerender(tree(id)) };
}

beforeEach(() => {
  vi.resetAllMocks();
  session.current = { user: { id: 'usr_me' } };
});

describe('post comments panel', () => {
  it('lists pinned first then newest, links to profiles, and marks the pinned one', async () => {
    mocked.fetchComments.mockResolvedValue(
      page([
        testComment({ id: 'a', created_at: '2026-12-01T00:00:00.000Z' }),
        testComment({ id: 'p', created_at: '2026-11-01T00:00:00.000Z', is_pinned: true }),
        testComment({ id: 'b', created_at: '2026-12-02T00:00:00.000Z', owner: null }),
      ]),
    );
    showPanel();
    await screen.findByText('text of a');
    expect(
      [...document.querySelectorAll('[data-comment-id]')].map((r) => r.getAttribute('data-comment-id')),
    ).toEqual(['p', 'b', 'a']);
    expect(within(rowOf('p')).getByRole('link', { name: '@user_p · pinned' })).toHaveAttribute(
      'href',
      '/u/user_p',
    );
    expect(within(rowOf('b')).getByText('@user')).toBeInTheDocument();
    expect(mocked.fetchComments).toHaveBeenCalledWith(
      { kind: 'post', id: 'pst_1' },
      expect.objectContaining({ limit: 20 }),
    );
  });

  it('a reply to a reply posts through its parent; the callback runs and the lists load again', async () => {
    const created = vi.fn();
    mocked.fetchComments.mockResolvedValue(page([testComment({ id: 'top', reply_count: 1 })]));
    mocked.fetchReplies.mockResolvedValue(
      page([testComment({ id: 'r', parent_comment_id: 'top', reply_count: null })]),
    );
    mocked.createComment.mockResolvedValue(null);
    showPanel('pst_1', { onCommentCreated: created });
    fireEvent.click(await screen.findByRole('button', { name: '1 reply' }));
    await screen.findByText('text of r');
    expect(screen.getByText('Replying in thread')).toBeInTheDocument();
    fireEvent.click(within(rowOf('r')).getByRole('button', { name: 'Reply' }));
    const input = screen.getByRole('textbox', { name: 'Comment' });
    expect(input).toHaveAttribute('placeholder', 'Reply to @user_r');
    fireEvent.change(input, { target: { value: ' yes ' } });
    fireEvent.submit(input);
    await vi.waitFor(() => expect(created).toHaveBeenCalledTimes(1));
    expect(mocked.createComment).toHaveBeenCalledWith(
      { kind: 'post', id: 'pst_1' },
      { text: 'yes', parentCommentId: 'top', replyToCommentId: 'r' },
    );
    await vi.waitFor(() => expect(mocked.fetchReplies).toHaveBeenCalledTimes(2));
    expect(mocked.fetchComments).toHaveBeenCalledTimes(2);
    expect(input).toHaveAttribute('placeholder', 'Add a comment…');
    fireEvent.click(screen.getByRole('button', { name: '← Back to comments' }));
    expect(await screen.findByText('text of top')).toBeInTheDocument();
  });

  it('a failed post is silent and keeps the text; Post is off when nobody is signed in', async () => {
    mocked.fetchComments.mockResolvedValue(page([]));
    mocked.createComment.mockRejectedValue(new Error('x'));
    showPanel();
    expect(await screen.findByText('No comments yet. Say something.')).toBeInTheDocument();
    const input = screen.getByRole('textbox', { name: 'Comment' });
    fireEvent.change(input, { target: { value: 'hello' } });
    fireEvent.submit(input);
    await vi.waitFor(() => expect(mocked.createComment).toHaveBeenCalledTimes(1));
    expect(input).toHaveValue('hello');
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('Post is disabled for a signed-out viewer', async () => {
    session.current = { user: null };
    mocked.fetchComments.mockResolvedValue(page([]));
    showPanel();
    fireEvent.change(await screen.findByRole('textbox', { name: 'Comment' }), { target: { value: 'x' } });
    expect(screen.getByRole('button', { name: 'Post' })).toBeDisabled();
  });

  it('a like flips at once and is put back when refused', async () => {
    mocked.fetchComments.mockResolvedValue(page([testComment({ id: 'a', like_count: 1 })]));
    const sent = deferred<unknown>();
    mocked.sendCommentLike.mockReturnValue(sent.promise);
    showPanel();
    await screen.findByText('text of a');
    fireEvent.click(within(rowOf('a')).getByRole('button', { name: 'Like' }));
    expect(within(rowOf('a')).getByRole('button', { name: 'Unlike' })).toHaveAccessibleDescription('2');
    expect(mocked.sendCommentLike).toHaveBeenCalledWith('post', 'a', true);
    await act(async () => {
      sent.reject(new Error('x'));
      await sent.promise.catch(() => undefined);
    });
    expect(within(rowOf('a')).getByRole('button', { name: 'Like' })).toHaveAccessibleDescription('1');
  });

  it('drops the answer of a post no longer shown; a failure shows the message', async () => {
    const first = deferred<CommentPage>();
    mocked.fetchComments.mockReturnValueOnce(first.promise).mockRejectedValueOnce(new Error('x'));
    const view = showPanel('pst_1', { onClose: vi.fn() });
    expect(screen.getByRole('button', { name: 'Close comments' })).toBeInTheDocument();
    view.rerenderWith('pst_2');
    expect(await screen.findByText('Couldnt load comments')).toBeInTheDocument();
    await act(async () => first.resolve(page([testComment({ id: 'late' })])));
    expect(screen.queryByText('text of late')).toBeNull();
  });
});
