import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../api/ApiError';
import { deletePost, reportPost, sendShareCount } from '../postRequests';
import type * as RequestsModule from '../postRequests';
import type { FeedItem } from '../records/feedItem';
import { PostOptionsSheet, POST_LINK_COPIED_MS } from './PostOptionsSheet';
import { REPORT_REASON_MAX } from './ReportPostForm';

vi.mock('../postRequests', async (importOriginal) => ({
  ...(await importOriginal<typeof RequestsModule>()),
  deletePost: vi.fn(),
  reportPost: vi.fn(),
  sendShareCount: vi.fn(),
}));

const item: FeedItem = {
  type: 'post',
  post: { id: 'p1', owner_id: 'owner', owner: { username: 'ana' } },
  viewer: { isLiked: false, isReposted: false },
};

function renderSheet(viewerId: string, confirm = () => true) {
  const onClose = vi.fn();
  const onDeleted = vi.fn();
  render(
    <PostOptionsSheet
      item={item}
      viewerId={viewerId}
      onClose={onClose}
      onDeleted={onDeleted}
      confirm={confirm}
    />,
  );
  return { onClose, onDeleted };
}

const rowNames = () => screen.getAllByRole('button').map((button) => button.textContent);

beforeEach(() => {
  vi.mocked(deletePost).mockReset();
  vi.mocked(reportPost).mockReset();
  vi.mocked(sendShareCount).mockReset().mockResolvedValue(undefined);
});
afterEach(() => vi.useRealTimers());

describe('post options', () => {
  it.each([
    ['the owner', 'owner', ['Delete post', 'Share']],
    ['anyone else', 'other', ['Share', 'Report']],
  ])('rows for %s', (_, viewer, rows) => {
    renderSheet(viewer);
    expect(screen.getByText('@ana')).toBeInTheDocument();
    expect(rowNames()).toEqual(rows);
  });

  it('deletes after confirmation, reports it and closes; a refusal stays open with its message', async () => {
    const { onClose, onDeleted } = renderSheet('owner');
    vi.mocked(deletePost).mockRejectedValueOnce(new ApiError('Post is gone', 404));
    await act(async () => fireEvent.click(screen.getByText('Delete post')));
    expect(screen.getByRole('alert')).toHaveTextContent('Post is gone');
    expect(onDeleted).not.toHaveBeenCalled();

    vi.mocked(deletePost).mockResolvedValueOnce(undefined);
    await act(async () => fireEvent.click(screen.getByText('Delete post')));
    expect(onDeleted).toHaveBeenCalledWith('p1');
    expect(onClose).toHaveBeenCalled();
  });

  it('asks nothing when the confirmation is declined', async () => {
    renderSheet('owner', () => false);
    await act(async () => fireEvent.click(screen.getByText('Delete post')));
    expect(deletePost).not.toHaveBeenCalled();
  });

  it('without a share sheet copies the link and shows "Link copied" for 1600 ms', async () => {
    vi.useFakeTimers();
    const writeText = vi.fn().mockResolvedValue(undefined);
    vi.stubGlobal('navigator', { clipboard: { writeText } });
    renderSheet('other');
    await act(async () => fireEvent.click(screen.getByText('Share')));
    expect(sendShareCount).toHaveBeenCalledWith('p1');
    expect(writeText).toHaveBeenCalledWith(expect.stringMatching(/\/p\/p1$/));
    expect(screen.getByText('Link copied')).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(POST_LINK_COPIED_MS - 10));
    expect(screen.getByText('Link copied')).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(20));
    expect(screen.queryByText('Link copied')).toBeNull();
    vi.unstubAllGlobals();
  });

  it('reports with a trimmed reason; blank is refused and the field stops at 2000 characters', async () => {
    const { onClose } = renderSheet('other');
    fireEvent.click(screen.getByText('Report'));
    const field = screen.getByPlaceholderText('Reason');
    const submit = screen.getByRole('button', { name: 'Submit Report' });
    fireEvent.change(field, { target: { value: '    ' } });
    expect(submit).toBeDisabled();
    fireEvent.change(field, { target: { value: 'x'.repeat(REPORT_REASON_MAX + 1) } });
    expect((field as HTMLTextAreaElement).value).toHaveLength(REPORT_REASON_MAX);
    fireEvent.change(field, { target: { value: '  spam  ' } });
    vi.mocked(reportPost).mockResolvedValueOnce(undefined);
    await act(async () => fireEvent.click(submit));
    expect(reportPost).toHaveBeenCalledWith(item.post, 'spam');
    expect(onClose).toHaveBeenCalled();
  });
});
