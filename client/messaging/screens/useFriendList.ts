import { useEffect, useState } from 'react';
import { failureMessage } from '../../shared/failure/failureMessage';
import type { Person } from '../../shared/records/userRecords';
import { DROPPED } from '../../shared/requests/requestScope';
import { useRequestScope } from '../../shared/requests/useRequestScope';
import { fetchFriends } from '../store/chatRequests';

export const LOAD_FRIENDS_FAILED = "Couldn't load friends";

export interface FriendList {
  friends: Person[];
  loading: boolean;
  /** The failure's sentence, or null. */
  error: string | null;
}

/** The listener's friends, loaded once when the screen opens; an answer after it closed is dropped. */
export function useFriendList(): FriendList {
  const requests = useRequestScope();
  const [list, setList] = useState<FriendList>({ friends: [], loading: true, error: null });
  useEffect(() => {
    requests
      .latest('friends', (signal) => fetchFriends(signal))
      .then(
        (friends) => {
          if (friends !== DROPPED) setList({ friends, loading: false, error: null });
        },
        (failure: unknown) =>
          setList({ friends: [], loading: false, error: failureMessage(failure, LOAD_FRIENDS_FAILED) }),
      );
  }, [requests]);
  return list;
}
