import { useRef, useState } from 'react';
import { Camera } from 'lucide-react';
import { Link, useSearchParams } from 'react-router';
import { sizeArtwork } from '../../api/display';
import { usePageMetadata } from '../../shared/metadata/usePageMetadata';
import { initialOf } from '../records/person';
import { isProfileTypeLocked } from '../records/profileTypeLock';
import { IdentityFields, LinkFields, PrivacyFields } from './EditProfileFields';
import type { ProfileForm } from './profileForm';
import { SongPickerSheet } from './SongPickerSheet';
import { useEditProfile } from './useEditProfile';
import './EditProfilePage.css';
import { ArtworkPlaceholder } from '../../ui/ArtworkPlaceholder';

const AVATAR_SIZE = 240;
const SONG_ARTWORK = 120;

/** The photo, or the initial, with a hidden file chooser behind it. */
function AvatarField({
  url,
  username,
  onChosen,
}: {
  url: string | null;
  username: string;
  onChosen: (file: File) => void;
}) {
  const fileInput = useRef<HTMLInputElement>(null);
  return (
    <>
      <button type="button" className="edit-avatar" onClick={() => fileInput.current?.click()}>
        {url ? <img src={url} alt="" /> : <span className="edit-initial">{initialOf(username)}</span>}
        <span className="edit-hint">
          <Camera size={14} aria-hidden="true" /> Change photo
        </span>
      </button>
      <input
        ref={fileInput}
        type="file"
        accept="image/*"
        hidden
        aria-label="Choose a photo"
        onChange={(event) => {
          const file = event.target.files?.[0];
          if (file) onChosen(file);
          event.target.value = '';
        }}
      />
    </>
  );
}

/** The profile song, or the invitation to pick one; pressing it opens the picker. */
function SongButton({ song, onPress }: { song: ProfileForm['song']; onPress: () => void }) {
  const artwork = sizeArtwork(song?.artwork_url, SONG_ARTWORK);
  return (
    <button type="button" className="edit-song" onClick={onPress}>
      {artwork ? <img src={artwork} alt="" /> : <ArtworkPlaceholder className="song-art" />}
      {song ? (
        <span className="edit-song-text">
          <span>{song.name}</span>
          <small>{song.artist.name}</small>
        </span>
      ) : (
        <span>Pick a track</span>
      )}
    </button>
  );
}

/** `/me/edit`: every editable field of the own profile, saved as the fields that changed. */
export function EditProfilePage() {
  usePageMetadata({ title: 'Edit Profile · Velko Music' });
  const [search] = useSearchParams();
  const [pickerOpen, setPickerOpen] = useState(search.get('song') === '1');
  const [openedAt] = useState(() => Date.now());
  const edit = useEditProfile();
  const { record, form, change } = edit;

  const header = (
    <header className="edit-header">
      <Link to="/me">Back</Link>
      <h1>Edit Profile</h1>
    </header>
  );
  if (!record || !form)
    return (
      <div className="edit-page">
        {header}
        <p className="edit-status">Loading…</p>
      </div>
    );

  const locked = isProfileTypeLocked(record.type_updated_at, openedAt);

  return (
    <div className="edit-page">
      {header}
      <form
        onSubmit={(event) => {
          event.preventDefault();
          void edit.save();
        }}
      >
        <AvatarField
          url={edit.avatarPreview ?? sizeArtwork(record.avatar_url, AVATAR_SIZE)}
          username={record.username}
          onChosen={edit.chooseAvatar}
        />
        <IdentityFields form={form} change={change} record={record} locked={locked} />

        <h2>Profile song</h2>
        <SongButton song={form.song} onPress={() => setPickerOpen(true)} />

        <PrivacyFields form={form} change={change} />
        <LinkFields form={form} change={change} />

        {edit.error ? (
          <p className="edit-error" role="alert">
            {edit.error}
          </p>
        ) : null}
        <button type="submit" className="edit-save" disabled={edit.saving}>
          {edit.saving ? 'Saving…' : 'Save'}
        </button>
      </form>
      {pickerOpen ? (
        <SongPickerSheet onPicked={(song) => change({ song })} onClose={() => setPickerOpen(false)} />
      ) : null}
    </div>
  );
}
