import { ImagePlus } from 'lucide-react';
import { useId, useState, type FormEvent } from 'react';
import { BottomSheet } from '../../ui/BottomSheet';
import { failureMessage } from '../../shared/failure/failureMessage';
import { VISIBILITIES, type Visibility } from '../records/playlistRecords';
import type { PlaylistFields } from '../data/playlistWrites';
import { VISIBILITY_LABELS } from './playlistTexts';
import './PlaylistFormSheet.css';
import { trimText } from '../../shared/text/visibleText';

export const NAME_MAX_LENGTH = 100;
export const DESCRIPTION_MAX_LENGTH = 1000;

export interface PlaylistFormSheetProps {
  title: string;
  submitLabel: string;
  busyLabel: string;
  fileLabel: string;
  fallbackMessage: string;
  initial: PlaylistFields;
  /** Gets the trimmed name and description; a failure is shown under the fields. */
  onSubmit(fields: PlaylistFields, image: File | null): Promise<void>;
  onClose(): void;
}

/** The form of the create and edit dialogs. */
export function PlaylistFormSheet(props: PlaylistFormSheetProps) {
  const { title, submitLabel, busyLabel, fileLabel, fallbackMessage, initial, onSubmit, onClose } = props;
  const [name, setName] = useState(initial.name);
  const [description, setDescription] = useState(initial.description);
  const [visibility, setVisibility] = useState<Visibility>(initial.visibility);
  const [image, setImage] = useState<File | null>(null);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const trimmedName = trimText(name);
  const fileLabelId = useId();

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (trimmedName === '' || busy) return;
    setBusy(true);
    setError(null);
    try {
      await onSubmit({ name: trimmedName, description: trimText(description), visibility }, image);
    } catch (failure) {
      setError(failureMessage(failure, fallbackMessage));
    } finally {
      setBusy(false);
    }
  };

  return (
    <BottomSheet title={title} onClose={onClose}>
      <form className="playlist-form" onSubmit={submit}>
        <label className="playlist-form__field">
          <span>Name</span>
          <input
            value={name}
            maxLength={NAME_MAX_LENGTH}
            placeholder="My playlist"
            autoFocus
            onChange={(event) => setName(event.target.value)}
          />
        </label>
        <label className="playlist-form__field">
          <span>Description</span>
          <textarea
            value={description}
            rows={3}
            maxLength={DESCRIPTION_MAX_LENGTH}
            placeholder="Optional"
            onChange={(event) => setDescription(event.target.value)}
          />
        </label>
        <label className="playlist-form__field">
          <span>Visibility</span>
          <select value={visibility} onChange={(event) => setVisibility(event.target.value as Visibility)}>
            {VISIBILITIES.map((value) => (
              <option key={value} value={value}>
                {VISIBILITY_LABELS[value]}
              </option>
            ))}
          </select>
        </label>
        <div className="playlist-form__field">
          <span id={fileLabelId}>{fileLabel}</span>
          {/* The engine's own file control reads "Choose File"; this one is drawn like the form. */}
          <label className="cover-picker">
            <input
              className="cover-picker__input"
              type="file"
              accept="image/*"
              aria-labelledby={fileLabelId}
              onChange={(event) => setImage(event.target.files?.[0] ?? null)}
            />
            <span className="cover-picker__button">
              <ImagePlus size={16} aria-hidden="true" />
              {image ? 'Choose another image' : 'Choose an image'}
            </span>
            <span className="cover-picker__name">{image ? image.name : 'No image chosen'}</span>
          </label>
        </div>
        {error ? (
          <p className="playlist-form__error" role="alert">
            {error}
          </p>
        ) : null}
        <button type="submit" className="button-primary" disabled={busy || trimmedName === ''}>
          {busy ? busyLabel : submitLabel}
        </button>
      </form>
    </BottomSheet>
  );
}
