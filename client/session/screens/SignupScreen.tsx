import { useState } from 'react';
import { useNavigate } from 'react-router';
import { usePageMetadata } from '../../shared/metadata/usePageMetadata';
import { LANDING_PATH } from '../sessionPaths';
import { useRedirectWhenSignedIn } from '../useRedirectWhenSignedIn';
import { TITLES } from './onboardingTexts';
import { AvatarStep } from './signup/AvatarStep';
import { CreatingStep } from './signup/CreatingStep';
import { DateOfBirthStep } from './signup/DateOfBirthStep';
import { EmailPasswordStep } from './signup/EmailPasswordStep';
import { RoleStep } from './signup/RoleStep';
import { TermsStep } from './signup/TermsStep';
import { UsernameStep } from './signup/UsernameStep';
import { SignupTopBar } from './signup/SignupTopBar';
import { useAccountCreation } from './signup/useAccountCreation';
import { usePicture } from './signup/usePicture';
import { nextStep, previousStep, type ProfileRole, type SignupStep } from './signupSteps';
import { normalizeUsername } from './username';
import { useUsernameCheck } from './useUsernameCheck';
import { defaultDateOfBirth } from './validity';
import './onboarding.css';
import './SignupScreen.css';
import { trimText } from '../../shared/text/visibleText';

const now = () => new Date();

/** The guided sign-up: six steps collected locally, then one account request. */
export function SignupScreen() {
  usePageMetadata({ title: TITLES.signup });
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
  const creation = useAccountCreation();

  // Moves on from the step this render shows, so a double press cannot skip a step.
  const advance = () => setStep(nextStep(step));

  function back() {
    const previous = previousStep(step);
    if (previous) setStep(previous);
    else void navigate(LANDING_PATH);
  }

  function create() {
    setStep('creating');
    const fields = {
      email: trimText(email),
      password,
      username: normalizeUsername(username),
      profileType: role,
      choseAvatar: picture !== null,
    };
    void creation.create(fields, picture?.file ?? null);
  }

  function tryAgain() {
    creation.clearError();
    setStep('terms');
  }

  return (
    <div className="onb-page">
      <SignupTopBar step={step} onBack={back} />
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
            error={creation.error}
            onAccepted={setTermsAccepted}
            onCreate={create}
          />
        )}
        {step === 'creating' && (
          <CreatingStep messageIndex={creation.messageIndex} error={creation.error} onTryAgain={tryAgain} />
        )}
      </main>
    </div>
  );
}
