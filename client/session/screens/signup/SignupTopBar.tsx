import { ArrowLeft } from 'lucide-react';
import { Link } from 'react-router';
import { LANDING_PATH } from '../../sessionPaths';
import { signupProgress, type SignupStep } from '../signupSteps';

/** Back, the progress bar and Cancel; while the account is being made only the bar shows. */
export function SignupTopBar({ step, onBack }: { step: SignupStep; onBack(): void }) {
  const creating = step === 'creating';
  const progress = signupProgress(step);
  return (
    <div className="onb-topbar">
      {creating ? (
        <span />
      ) : (
        <button className="onb-icon-button" type="button" aria-label="Back" onClick={onBack}>
          <ArrowLeft size={20} aria-hidden="true" />
        </button>
      )}
      <div
        className="signup-progress"
        role="progressbar"
        aria-label="Sign-up progress"
        aria-valuemin={0}
        aria-valuemax={100}
        aria-valuenow={Math.round(progress * 100)}
      >
        <div className="signup-progress__fill" style={{ width: `${progress * 100}%` }} />
      </div>
      {creating ? (
        <span />
      ) : (
        <Link className="onb-link onb-link--quiet" to={LANDING_PATH}>
          Cancel
        </Link>
      )}
    </div>
  );
}
