import { CREATING_MESSAGES } from '../signupSteps';

export interface CreatingStepProps {
  messageIndex: number;
  error: string | null;
  onTryAgain: () => void;
}

export function CreatingStep({ messageIndex, error, onTryAgain }: CreatingStepProps) {
  if (error) {
    return (
      <div className="onb-card signup-creating">
        <p className="onb-error" role="alert">
          {error}
        </p>
        <button className="onb-button" type="button" onClick={onTryAgain}>
          Try again
        </button>
      </div>
    );
  }
  return (
    <div className="onb-card signup-creating" role="status">
      <div className="onb-spinner" aria-hidden="true" />
      <p className="onb-text">{CREATING_MESSAGES[messageIndex] ?? CREATING_MESSAGES[0]}</p>
    </div>
  );
}
