import { useCallback, useEffect, useState } from 'react';
import { failureMessage } from '../../shared/failure/failureMessage';
import { DROPPED } from '../../shared/requests/requestScope';
import { useRequestScope } from '../../shared/requests/useRequestScope';
import type { FollowRequest } from '../records/person';
import { acceptFollowRequest, fetchFollowRequests, rejectFollowRequest } from '../service/connectionRequests';

export const LOAD_REQUESTS_FAILED = 'Couldnt load requests';
export const ACCEPT_FAILED = 'Couldnt accept';
export const REJECT_FAILED = 'Couldnt reject';

export type RequestAnswer = 'accept' | 'reject';

const answers: Record<RequestAnswer, { send: (id: string) => Promise<void>; failed: string }> = {
  accept: { send: acceptFollowRequest, failed: ACCEPT_FAILED },
  reject: { send: rejectFollowRequest, failed: REJECT_FAILED },
};

/** The pending follow requests, loaded on opening, each answered with its own busy mark. */
export function useFollowRequests() {
  const [requests, setRequests] = useState<FollowRequest[]>([]);
  const [loading, setLoading] = useState(true);
  const [loadError, setLoadError] = useState<string | null>(null);
  const [error, setError] = useState<string | null>(null);
  // Counts "Try again" after the list failed to load.
  const [attempt, setAttempt] = useState(0);
  const [busy, setBusy] = useState<ReadonlySet<string>>(new Set());
  const scope = useRequestScope();

  useEffect(() => {
    void (async () => {
      try {
        const answer = await scope.latest('list', (signal) => fetchFollowRequests(signal));
        if (answer === DROPPED) return;
        setRequests(answer);
        setLoadError(null);
      } catch (failure) {
        setLoadError(failureMessage(failure, LOAD_REQUESTS_FAILED));
      }
      setLoading(false);
    })();
  }, [scope, attempt]);

  const reload = useCallback(() => {
    setLoading(true);
    setLoadError(null);
    setAttempt((n) => n + 1);
  }, []);

  const mark = (followerId: string, on: boolean) =>
    setBusy((held) => {
      const next = new Set(held);
      if (on) next.add(followerId);
      else next.delete(followerId);
      return next;
    });

  const answer = useCallback(async (followerId: string, kind: RequestAnswer) => {
    mark(followerId, true);
    try {
      await answers[kind].send(followerId);
      setRequests((held) => held.filter((request) => request.followerId !== followerId));
    } catch (failure) {
      setError(failureMessage(failure, answers[kind].failed));
    } finally {
      mark(followerId, false);
    }
  }, []);

  return { requests, loading, loadError, reload, error, busy, answer };
}
