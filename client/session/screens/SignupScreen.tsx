import { ArrowLeft } from 'lucide-react';
import { useRef, useState } from 'react';
import { Link, useNavigate } from 'react-router';
import { usePageMetadata } from '../../shared/metadata/usePageMetadata';
import { HOME_PATH, LANDING_PATH } from '../sessionPaths';
import { useSession } from '../SessionProvider';
import { useRedirectWhenSignedIn } from '../useRedirectWhenSignedIn';
import { TITLES } from './onboardingTexts';
import { failureMessage } from '../../shared/failure/failureMessage';
import { useRequestScope } from '../../shared/requests/useRequestScope';
import { AvatarStep } from './signup/AvatarStep';
import { CreatingStep } from './signup/CreatingStep';
import { DateOfBirthStep } from './signup/DateOfBirthStep';
import { EmailPasswordStep } from './signup/EmailPasswordStep';
import { RoleStep } from './signup/RoleStep';
import { TermsStep } from './signup/TermsStep';
import { UsernameStep } from './signup/UsernameStep';
import { usePicture } from './signup/usePicture';
import {
  CREATING_MESSAGE_MS,
  SIGNUP_FALLBACK,
  nextStep,
  previousStep,
  signupProgress,
  type ProfileRole,
  type SignupStep,
} from './signupSteps';
import { normalizeUsername } from './username';
import { useUsernameCheck } from './useUsernameCheck';
import { defaultDateOfBirth } from './validity';
import './onboarding.css';
import './SignupScreen.css';

const now = () => new Date();
const pause = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/** The guided sign-up: six steps collected locally, then one account request. */
export function SignupScreen() {
  usePageMetadata({ title: TITLES.signup });
  const { signup } = useSession();
  const navigate = useNavigate();
  const [step, setStep] = useState<SignupStep>('emailPassword');
  useRedirectWhenSignedIn(step !== 'creating');

  const [email, setEmail] = useState('');
  const [password, setPassword] = useState('');
  const [passwordShown, setPasswordShown] = useState(false);
  const [dateOfBirth, setDateOfBirth] = useState(() => defaultDateOfBirth(now()));
  const [username, setUsername] = useState('');
  const nameCheck = useUsernameCheck(username);
  const [role, setRole] = useState<ProfileRole>('user');
  const { picture, choose, drop } = usePicture();
  const [termsAccepted, setTermsAccepted] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [messageIndex, setMessageIndex] = useState(0);

  // Ended when the screen closes, so that a creation still running is ignored.
  const requests = useRequestScope();
  const creating = useRef(false);

  // Moves on from the step this render shows, so a double press cannot skip a step.
  const advance = () => setStep(nextStep(step));

  function back() {
    const previous = previousStep(step);
    if (previous) setStep(previous);
    else void navigate(LANDING_PATH);
  }

  async function create() {
    if (creating.current) return;
    creating.current = true;
    const run = requests.begin();
    const stillMine = () => run.isCurrent();
    setError(null);
    setMessageIndex(0);
    setStep('creating');
    try {
      await pause(CREATING_MESSAGE_MS);
      if (!stillMine()) return;
      setMessageIndex(1);
      await pause(CREATING_MESSAGE_MS);
      if (!stillMine()) return;
      setMessageIndex(2);
      await signup(
        {
          email: email.trim(),
          password,
          username: normalizeUsername(username),
          profileType: role,
          choseAvatar: picture !== null,
        },
        picture?.file ?? null,
      );
      if (stillMine()) void navigate(HOME_PATH, { replace: true });
    } catch (failure) {
      if (stillMine()) setError(failureMessage(failure, SIGNUP_FALLBACK));
    } finally {
      creating.current = false;
    }
  }

  function tryAgain() {
    setError(null);
    setStep('terms');
  }

  return (
    <div className="onb-page">
      <div className="onb-topbar">
        {step !== 'creating' ? (
          <button className="onb-icon-button" type="button" aria-label="Back" onClick={back}>
            <ArrowLeft size={20} aria-hidden="true" />
          </button>
        ) : (
          <span />
        )}
        <div
          className="signup-progress"
          role="progressbar"
          aria-valuemin={0}
          aria-valuemax={100}
          aria-valuenow={Math.round(signupProgress(step) * 100)}
        >
          <div className="signup-progress__fill" style={{ width: `${signupProgress(step) * 100}%` }} />
        </div>
        {step !== 'creating' ? (
          <Link className="onb-link onb-link--quiet" to={LANDING_PATH}>
            Cancel
          </Link>
        ) : (
          <span />
        )}
      </div>
      <main className="onb-main">
        {step === 'emailPassword' && (
          <EmailPasswordStep
            email={email}
            password={password}
            passwordShown={passwordShown}
            onEmail={setEmail}
            onPassword={setPassword}
            onTogglePassword={() => setPasswordShown((shown) => !shown)}
            onContinue={advance}
          />
        )}
        {step === 'dateOfBirth' && (
          <DateOfBirthStep
            dateOfBirth={dateOfBirth}
            now={now}
            onDateOfBirth={setDateOfBirth}
            onContinue={advance}
          />
        )}
        {step === 'username' && (
          <UsernameStep
            username={username}
            check={nameCheck}
            onUsername={setUsername}
            onContinue={() => {
              setUsername((name) => normalizeUsername(name));
              advance();
            }}
          />
        )}
        {step === 'role' && <RoleStep role={role} onRole={setRole} onContinue={advance} />}
        {step === 'avatar' && (
          <AvatarStep
            picture={picture}
            onChoose={choose}
            onSkip={() => {
              drop();
              advance();
            }}
            onContinue={advance}
          />
        )}
        {step === 'terms' && (
          <TermsStep
            accepted={termsAccepted}
            error={error}
            onAccepted={setTermsAccepted}
            onCreate={() => void create()}
          />
        )}
        {step === 'creating' && (
          <CreatingStep messageIndex={messageIndex} error={error} onTryAgain={tryAgain} />
        )}
      </main>
    </div>
  );
}
