// Service calls of the follower and following lists and of the follow requests.
import { endpoints } from '../../api/endpoints';
import { apiRequest } from '../../api/request';
import { asFields } from '../../shared/records/readValues';
import { readFollowRequests, readPeople, type FollowRequest, type Person } from '../records/person';

export type ConnectionsTab = 'followers' | 'following';

/** The list of a tab, own when no user name is given; fetched whole. */
export async function fetchConnections(
  tab: ConnectionsTab,
  username: string | null,
  signal?: AbortSignal,
): Promise<Person[]> {
  const path =
    username === null
      ? tab === 'followers'
        ? endpoints.myFollowers
        : endpoints.myFollowing
      : tab === 'followers'
        ? endpoints.userFollowers(username)
        : endpoints.userFollowing(username);
  const result = asFields(await apiRequest(path, { signal }));
  return readPeople(result?.[tab]);
}

export async function fetchFollowRequests(signal?: AbortSignal): Promise<FollowRequest[]> {
  return readFollowRequests(await apiRequest(endpoints.myFollowRequests, { signal }));
}

export async function acceptFollowRequest(followerId: string): Promise<void> {
  await apiRequest(endpoints.followAccept(followerId), { method: 'POST' });
}

export async function rejectFollowRequest(followerId: string): Promise<void> {
  await apiRequest(endpoints.followReject(followerId), { method: 'POST' });
}
