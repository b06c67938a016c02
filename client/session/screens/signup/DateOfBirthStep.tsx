import type { FormEvent } from 'react';
import { AGE_HINT } from '../signupSteps';
import { isValidDateOfBirth, latestBirthDate } from '../validity';
import { StepHeader } from './StepHeader';

export interface DateOfBirthStepProps {
  dateOfBirth: string;
  now: () => Date;
  onDateOfBirth: (date: string) => void;
  onContinue: () => void;
}

export function DateOfBirthStep({ dateOfBirth, now, onDateOfBirth, onContinue }: DateOfBirthStepProps) {
  const valid = isValidDateOfBirth(dateOfBirth, now());

  function submit(event: FormEvent<HTMLFormElement>) {
    event.preventDefault();
    if (isValidDateOfBirth(dateOfBirth, now())) onContinue();
  }

  return (
    <form className="onb-card" onSubmit={submit} noValidate>
      <StepHeader
        heading="When were you born?"
        text="We only use this to confirm you're old enough to use Velko."
      />
      <div className="onb-field">
        <label className="onb-label" htmlFor="signup-dob">
          Date of birth
        </label>
        <input
          id="signup-dob"
          className="onb-input"
          type="date"
          autoFocus
          name="dateOfBirth"
          max={latestBirthDate(now())}
          value={dateOfBirth}
          onChange={(event) => onDateOfBirth(event.target.value)}
        />
      </div>
      {!valid && <p className="onb-hint">{AGE_HINT}</p>}
      <button className="onb-button" type="submit" disabled={!valid}>
        Continue
      </button>
    </form>
  );
}
