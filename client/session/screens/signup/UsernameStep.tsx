import type { FormEvent } from 'react';
import type { NameCheck } from '../username';
import { cleanUsernameInput } from '../username';
import { StepHeader } from './StepHeader';

export interface UsernameStepProps {
  username: string;
  check: NameCheck;
  onUsername: (name: string) => void;
  onContinue: () => void;
}

function statusLine(check: NameCheck): string | null {
  switch (check.state) {
    case 'checking':
      return 'Checking…';
    case 'available':
      return 'Available';
    case 'taken':
      return 'Taken';
    case 'invalid':
      return check.message;
    default:
      return null;
  }
}

export function UsernameStep({ username, check, onUsername, onContinue }: UsernameStepProps) {
  const ready = check.state === 'available';
  const status = statusLine(check);

  function submit(event: FormEvent<HTMLFormElement>) {
    event.preventDefault();
    if (ready) onContinue();
  }

  return (
    <form className="onb-card" onSubmit={submit} noValidate>
      <StepHeader heading="Choose your username" text="This is how people will find you on Velko." />
      <div className="onb-field">
        <label className="onb-label" htmlFor="signup-username">
          Username
        </label>
        <input
          id="signup-username"
          autoFocus
          className="onb-input"
          name="username"
          autoComplete="username"
          autoCapitalize="none"
          autoCorrect="off"
          spellCheck={false}
          placeholder="username"
          value={username}
          onChange={(event) => onUsername(cleanUsernameInput(event.target.value))}
        />
      </div>
      <p className="onb-text" data-testid="username-preview">
        @{username === '' ? 'username' : username}
      </p>
      {status && (
        <p
          className={check.state === 'invalid' || check.state === 'taken' ? 'onb-error' : 'onb-hint'}
          role="status"
        >
          {status}
        </p>
      )}
      <button className="onb-button" type="submit" disabled={!ready}>
        Continue
      </button>
    </form>
  );
}
