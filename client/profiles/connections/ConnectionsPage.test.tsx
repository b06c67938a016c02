import { act, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { deferred } from '../../shared/testing/deferred';
import { readPeople, type Person } from '../records/person';
import { ConnectionsPage } from './ConnectionsPage';

const requests = vi.hoisted(() => ({ fetchConnections: vi.fn() }));
vi.mock('../service/connectionRequests', () => requests);

function renderAt(path: string) {
  return render(
    <MemoryRouter initialEntries={[path]}>
      <Routes>
        <Route path="/me/connections" element={<ConnectionsPage />} />
        <Route path="/u/:username/connections" element={<ConnectionsPage />} />
      </Routes>
    </MemoryRouter>,
  );
}

const people = (...names: string[]) => readPeople(names.map((name) => ({ id: name, username: name })));

beforeEach(() => requests.fetchConnections.mockReset());

describe('connections page', () => {
  it.each([
    ['/me/connections?tab=following', 'following', null, 'You'],
    ['/me/connections?tab=weird', 'followers', null, 'You'],
    ['/me/connections', 'followers', null, 'You'],
    ['/u/a%20b/connections?tab=following', 'following', 'a b', '@a b'],
  ])('%s opens on %s', async (path, tab, username, owner) => {
    requests.fetchConnections.mockResolvedValue([]);
    renderAt(path);
    expect(await screen.findByText('Nobody here yet.')).toBeInTheDocument();
    expect(requests.fetchConnections).toHaveBeenCalledWith(tab, username, expect.any(AbortSignal));
    expect(screen.getByText(owner)).toBeInTheDocument();
    expect(document.title).toBe(`${tab === 'following' ? 'Following' : 'Followers'} · Velko Music`);
  });

  it('drops the answer of a tab no longer shown', async () => {
    const slowFollowers = deferred<Person[]>();
    requests.fetchConnections
      .mockReturnValueOnce(slowFollowers.promise)
      .mockResolvedValueOnce(people('following-person'));
    renderAt('/me/connections');
    fireEvent.click(screen.getByRole('tab', { name: 'Following' }));
    expect(await screen.findByText('following-person')).toBeInTheDocument();
    await act(async () => slowFollowers.resolve(people('late-follower')));
    expect(screen.queryByText('late-follower')).toBeNull();
    expect(screen.getByRole('tab', { name: 'Following' })).toHaveAttribute('aria-selected', 'true');
  });

  it('a failed list is empty and shows the fallback', async () => {
    requests.fetchConnections.mockRejectedValueOnce(new Error('offline'));
    renderAt('/me/connections');
    expect(await screen.findByRole('alert')).toHaveTextContent('Couldnt load list');
  });
});
