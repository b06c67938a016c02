// Checks a typed user name: local rules at once, the service 350 ms after the
// last change. Only the answer for the name shown counts.
import { useEffect, useState } from 'react';
import { endpoints } from '../../api/endpoints';
import { apiRequest } from '../../api/request';
import { DROPPED } from '../../shared/requests/requestScope';
import { useRequestScope } from '../../shared/requests/useRequestScope';
import { USERNAME_CHECK_DELAY_MS } from './signupSteps';
import {
  USERNAME_CHECK_FAILED,
  localNameCheck,
  normalizeUsername,
  readAvailability,
  type NameCheck,
} from './username';

export type AvailabilityRequest = (username: string, signal?: AbortSignal) => Promise<unknown>;

export const askAvailability: AvailabilityRequest = (username, signal) =>
  apiRequest(endpoints.signupUsernameAvailable, { query: { username }, signal });

export function useUsernameCheck(name: string, ask: AvailabilityRequest = askAvailability): NameCheck {
  const [check, setCheck] = useState<NameCheck>(() => localNameCheck(name));
  const [checkedName, setCheckedName] = useState(name);
  const requests = useRequestScope();

  // A changed name settles its local state during the same render.
  if (checkedName !== name) {
    setCheckedName(name);
    setCheck(localNameCheck(name));
  }

  useEffect(() => {
    if (localNameCheck(name).state !== 'checking') return undefined;
    const username = normalizeUsername(name);
    const timer = setTimeout(() => {
      requests
        .latest('', (signal) => ask(username, signal))
        .then(
          (reply) => {
            if (reply !== DROPPED) setCheck(readAvailability(reply));
          },
          () => setCheck({ state: 'invalid', message: USERNAME_CHECK_FAILED }),
        );
    }, USERNAME_CHECK_DELAY_MS);
    return () => {
      clearTimeout(timer);
      // Whatever is still on its way belongs to a name that is no longer shown.
      requests.end();
    };
  }, [name, ask, requests]);

  return check;
}
