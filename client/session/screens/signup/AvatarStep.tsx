import { UserRound } from 'lucide-react';
import { useRef, type ChangeEvent } from 'react';
import type { ChosenPicture } from './usePicture';
import { StepHeader } from './StepHeader';

export interface AvatarStepProps {
  picture: ChosenPicture | null;
  onChoose: (file: File) => void;
  onSkip: () => void;
  onContinue: () => void;
}

export function AvatarStep({ picture, onChoose, onSkip, onContinue }: AvatarStepProps) {
  const picker = useRef<HTMLInputElement>(null);

  function picked(event: ChangeEvent<HTMLInputElement>) {
    const file = event.target.files?.[0];
    // Clear the field so that choosing the same file again is noticed.
    event.target.value = '';
    if (file) onChoose(file);
  }

  return (
    <div className="onb-card">
      <StepHeader heading="Add a profile photo" text="Optional — you can always add one later." />
      <div className="signup-avatar">
        {picture ? (
          <img className="signup-avatar__picture" src={picture.previewUrl} alt="Chosen profile photo" />
        ) : (
          <div className="signup-avatar__placeholder" aria-hidden="true">
            <UserRound size={48} />
          </div>
        )}
      </div>
      <input
        ref={picker}
        className="onb-visually-hidden"
        type="file"
        accept="image/*"
        aria-label="Profile photo"
        tabIndex={-1}
        onChange={picked}
      />
      <div className="onb-actions">
        <button
          className="onb-button onb-button--secondary"
          type="button"
          autoFocus
          onClick={() => picker.current?.click()}
        >
          Choose photo
        </button>
        <button className="onb-button onb-button--ghost" type="button" onClick={onSkip}>
          Skip for now
        </button>
        {picture && (
          <button className="onb-button" type="button" onClick={onContinue}>
            Continue
          </button>
        )}
      </div>
    </div>
  );
}
