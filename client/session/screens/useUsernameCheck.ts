// Checks a typed user name: local rules at once, the service 350 ms after the
// last change. Every check gets a sequence number; answers for an older one are dropped.
import { useEffect, useRef, useState } from 'react';
import { endpoints } from '../../api/endpoints';
import { apiRequest } from '../../api/request';
import { USERNAME_CHECK_DELAY_MS } from './signupSteps';
import {
  USERNAME_CHECK_FAILED,
  localNameCheck,
  normalizeUsername,
  readAvailability,
  type NameCheck,
} from './username';

export type AvailabilityRequest = (username: string) => Promise<unknown>;

export const askAvailability: AvailabilityRequest = (username) =>
  apiRequest(endpoints.signupUsernameAvailable, { query: { username } });

export function useUsernameCheck(name: string, ask: AvailabilityRequest = askAvailability): NameCheck {
  const [check, setCheck] = useState<NameCheck>(() => localNameCheck(name));
  const [checkedName, setCheckedName] = useState(name);
  const latest = useRef(0);

  // A changed name settles its local state during the same render.
  if (checkedName !== name) {
    setCheckedName(name);
    setCheck(localNameCheck(name));
  }

  useEffect(() => {
    const sequence = ++latest.current;
    if (localNameCheck(name).state !== 'checking') return undefined;
    const username = normalizeUsername(name);
    const timer = setTimeout(() => {
      ask(username).then(
        (reply) => {
          if (latest.current === sequence) setCheck(readAvailability(reply));
        },
        () => {
          if (latest.current === sequence) setCheck({ state: 'invalid', message: USERNAME_CHECK_FAILED });
        },
      );
    }, USERNAME_CHECK_DELAY_MS);
    return () => {
      clearTimeout(timer);
      // Whatever is still on its way belongs to a name that is no longer shown.
      latest.current += 1;
    };
  }, [name, ask]);

  return check;
}
