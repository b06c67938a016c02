import type { Person } from '../../shared/records/userRecords';
import { useLatestLoad } from '../../shared/requests/useLatestLoad';
import { fetchFriends } from '../store/chatRequests';

export const LOAD_FRIENDS_FAILED = "Couldn't load friends";

export interface FriendList {
  friends: Person[];
  loading: boolean;
  /** The failure's sentence, or null. */
  error: string | null;
  /** Loads the friends again after a failure. */
  reload(): void;
}

const loadFriends = (_key: string, signal: AbortSignal) => fetchFriends(signal);

/** The listener's friends, loaded once when the screen opens; an answer after it closed is dropped. */
export function useFriendList(): FriendList {
  const load = useLatestLoad('friends', loadFriends, LOAD_FRIENDS_FAILED);
  return {
    friends: load.error ? [] : (load.value ?? []),
    loading: load.loading,
    error: load.error,
    reload: () => void load.reload(),
  };
}
