import { useRef, useState } from 'react';
import { useNavigate } from 'react-router';
import { failureMessage } from '../../../shared/failure/failureMessage';
import { useRequestScope } from '../../../shared/requests/useRequestScope';
import { HOME_PATH } from '../../sessionPaths';
import { useSession } from '../../SessionProvider';
import type { SignupFields } from '../../sessionTypes';
import { CREATING_MESSAGE_MS, SIGNUP_FALLBACK } from '../signupSteps';

const pause = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/**
 * The last step of sign-up: three messages a short while apart, then the one account request and
 * the way home. A creation still running when the screen closes is ignored.
 */
export function useAccountCreation() {
  const { signup } = useSession();
  const navigate = useNavigate();
  const [error, setError] = useState<string | null>(null);
  const [messageIndex, setMessageIndex] = useState(0);
  const requests = useRequestScope();
  const creating = useRef(false);

  async function create(fields: SignupFields, picture: Blob | null) {
    if (creating.current) return;
    creating.current = true;
    const run = requests.begin();
    setError(null);
    setMessageIndex(0);
    try {
      await pause(CREATING_MESSAGE_MS);
      if (!run.isCurrent()) return;
      setMessageIndex(1);
      await pause(CREATING_MESSAGE_MS);
      if (!run.isCurrent()) return;
      setMessageIndex(2);
      await signup(fields, picture);
      if (run.isCurrent()) void navigate(HOME_PATH, { replace: true });
    } catch (failure) {
      if (run.isCurrent()) setError(failureMessage(failure, SIGNUP_FALLBACK));
    } finally {
      creating.current = false;
    }
  }

  return { error, messageIndex, create, clearError: () => setError(null) };
}
