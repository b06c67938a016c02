import type { FormEvent } from 'react';
import { ROLES, type ProfileRole } from '../signupSteps';
import { StepHeader } from './StepHeader';

export interface RoleStepProps {
  role: ProfileRole;
  onRole: (role: ProfileRole) => void;
  onContinue: () => void;
}

export function RoleStep({ role, onRole, onContinue }: RoleStepProps) {
  function submit(event: FormEvent<HTMLFormElement>) {
    event.preventDefault();
    onContinue();
  }

  return (
    <form className="onb-card" onSubmit={submit}>
      <StepHeader
        heading="How will you use Velko?"
        text="Pick your primary role. You can change this later, but not often."
      />
      <div className="signup-roles" role="radiogroup" aria-label="Role">
        {ROLES.map((option) => (
          <label key={option.value} className="signup-role" data-checked={option.value === role}>
            <input
              type="radio"
              name="role"
              value={option.value}
              checked={option.value === role}
              autoFocus={option.value === role}
              onChange={() => onRole(option.value)}
            />
            <span className="signup-role__label">{option.label}</span>
            <span className="signup-role__subtitle">{option.subtitle}</span>
          </label>
        ))}
      </div>
      <button className="onb-button" type="submit">
        Continue
      </button>
    </form>
  );
}
