import { Eye, EyeOff } from 'lucide-react';
import type { FormEvent } from 'react';
import { Link } from 'react-router';
import { LOGIN_PATH } from '../../sessionPaths';
import { EMAIL_HINT, PASSWORD_HINT } from '../signupSteps';
import { isValidEmail, isValidPassword } from '../validity';
import { StepHeader } from './StepHeader';

export interface EmailPasswordStepProps {
  email: string;
  password: string;
  passwordShown: boolean;
  onEmail: (email: string) => void;
  onPassword: (password: string) => void;
  onTogglePassword: () => void;
  onContinue: () => void;
}

export function EmailPasswordStep(props: EmailPasswordStepProps) {
  const emailValid = isValidEmail(props.email);
  const passwordValid = isValidPassword(props.password);
  const ready = emailValid && passwordValid;

  function submit(event: FormEvent<HTMLFormElement>) {
    event.preventDefault();
    if (ready) props.onContinue();
  }

  return (
    <form className="onb-card" onSubmit={submit} noValidate>
      <StepHeader heading="Let's get you in" text="Create your account with email and a secure password." />
      <div className="onb-field">
        <label className="onb-label" htmlFor="signup-email">
          Email
        </label>
        <input
          id="signup-email"
          className="onb-input"
          type="email"
          name="email"
          autoComplete="email"
          autoFocus
          placeholder="you@example.com"
          value={props.email}
          onChange={(event) => props.onEmail(event.target.value)}
        />
      </div>
      <div className="onb-field">
        <label className="onb-label" htmlFor="signup-password">
          Password
        </label>
        <div className="onb-input-wrap">
          <input
            id="signup-password"
            className="onb-input"
            type={props.passwordShown ? 'text' : 'password'}
            name="password"
            autoComplete="new-password"
            placeholder="••••••••"
            value={props.password}
            onChange={(event) => props.onPassword(event.target.value)}
          />
          <button
            className="onb-input-action"
            type="button"
            aria-label={props.passwordShown ? 'Hide password' : 'Show password'}
            onClick={props.onTogglePassword}
          >
            {props.passwordShown ? (
              <EyeOff size={18} aria-hidden="true" />
            ) : (
              <Eye size={18} aria-hidden="true" />
            )}
          </button>
        </div>
      </div>
      {props.password !== '' && !passwordValid && <p className="onb-hint">{PASSWORD_HINT}</p>}
      {props.email !== '' && !emailValid && <p className="onb-hint">{EMAIL_HINT}</p>}
      <button className="onb-button" type="submit" disabled={!ready}>
        Continue
      </button>
      <p className="onb-text">
        Already have an account?{' '}
        <Link className="onb-link" to={LOGIN_PATH}>
          Log in
        </Link>
      </p>
    </form>
  );
}
