import { useRef, useState } from 'react';
import { Camera, Music } from 'lucide-react';
import { Link, useSearchParams } from 'react-router';
import { sizeArtwork } from '../../api/display';
import type { MessagePermission, ProfileType } from '../../library/records/ownProfile';
import { usePageMetadata } from '../../shared/metadata/usePageMetadata';
import { SegmentedControl } from '../../ui/SegmentedControl';
import { Switch } from '../../ui/Switch';
import { initialOf } from '../records/person';
import { isProfileTypeLocked } from '../records/profileTypeLock';
import { FORM_LIMITS } from './profileForm';
import { SongPickerSheet } from './SongPickerSheet';
import { useEditProfile } from './useEditProfile';
import './EditProfilePage.css';

const PROFILE_TYPES: readonly { value: ProfileType; label: string }[] = [
  { value: 'user', label: 'Listener' },
  { value: 'artist', label: 'Artist' },
  { value: 'producer', label: 'Producer' },
  { value: 'dj', label: 'DJ' },
];

const MESSAGE_CHOICES: readonly { value: MessagePermission; label: string }[] = [
  { value: 'all', label: 'Everyone' },
  { value: 'followers', label: 'Followers' },
  { value: 'friends', label: 'Friends' },
  { value: 'none', label: 'No one' },
];

const AVATAR_SIZE = 240;
const SONG_ARTWORK = 120;

/** `/me/edit`: every editable field of the own profile, saved as the fields that changed. */
export function EditProfilePage() {
  usePageMetadata({ title: 'Edit Profile · Velko Music' });
  const [search] = useSearchParams();
  const [pickerOpen, setPickerOpen] = useState(search.get('song') === '1');
  const [openedAt] = useState(() => Date.now());
  const fileInput = useRef<HTMLInputElement>(null);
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
  const avatar = edit.avatarPreview ?? sizeArtwork(record.avatar_url, AVATAR_SIZE);
  const songArtwork = sizeArtwork(form.song?.artwork_url, SONG_ARTWORK);

  return (
    <div className="edit-page">
      {header}
      <form
        onSubmit={(event) => {
          event.preventDefault();
          void edit.save();
        }}
      >
        <button type="button" className="edit-avatar" onClick={() => fileInput.current?.click()}>
          {avatar ? (
            <img src={avatar} alt="" />
          ) : (
            <span className="edit-initial">{initialOf(record.username)}</span>
          )}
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
            if (file) edit.chooseAvatar(file);
            event.target.value = '';
          }}
        />

        <label className="edit-field">
          Display name
          <input
            value={form.displayName}
            maxLength={FORM_LIMITS.displayName}
            onChange={(e) => change({ displayName: e.target.value })}
          />
        </label>
        <label className="edit-field">
          Bio
          <textarea
            rows={3}
            value={form.bio}
            maxLength={FORM_LIMITS.bio}
            onChange={(e) => change({ bio: e.target.value })}
          />
        </label>
        <label className="edit-field">
          Location
          <input
            value={form.location}
            maxLength={FORM_LIMITS.location}
            onChange={(e) => change({ location: e.target.value })}
          />
        </label>

        <div className="edit-row">
          <span>
            Private account
            <small>Followers need approval before they can see your stuff</small>
          </span>
          <Switch
            label="Private account"
            checked={form.isPrivate}
            onChange={(isPrivate) => change({ isPrivate })}
          />
        </div>
        <label className="edit-field">
          Profile type
          <select
            value={form.profileType}
            disabled={locked && form.profileType === record.profile_type}
            onChange={(e) => change({ profileType: e.target.value as ProfileType })}
          >
            {PROFILE_TYPES.map((type) => (
              <option key={type.value} value={type.value}>
                {type.label}
              </option>
            ))}
          </select>
          {locked ? <small>Type can only change every 14 days</small> : null}
        </label>

        <h2>Profile song</h2>
        <button type="button" className="edit-song" onClick={() => setPickerOpen(true)}>
          {songArtwork ? <img src={songArtwork} alt="" /> : <Music size={20} aria-hidden="true" />}
          {form.song ? (
            <span className="edit-song-text">
              <span>{form.song.name}</span>
              <small>{form.song.artist.name}</small>
            </span>
          ) : (
            <span>Pick a track</span>
          )}
        </button>

        <h2>Privacy</h2>
        <div className="edit-field">
          Who can message you
          <SegmentedControl
            label="Who can message you"
            options={MESSAGE_CHOICES}
            value={form.allowMessagesFrom}
            onChange={(allowMessagesFrom) => change({ allowMessagesFrom })}
          />
        </div>
        <div className="edit-row">
          <span>
            Allow group invites
            <small>Friends can add you to groups</small>
          </span>
          <Switch
            label="Allow group invites"
            checked={form.allowGroupInvites}
            onChange={(allowGroupInvites) => change({ allowGroupInvites })}
          />
        </div>

        <h2>Links</h2>
        <label className="edit-field">
          Spotify
          <input
            placeholder="username or url"
            value={form.spotify}
            onChange={(e) => change({ spotify: e.target.value })}
          />
        </label>
        <label className="edit-field">
          Instagram
          <input
            placeholder="handle"
            value={form.instagram}
            onChange={(e) => change({ instagram: e.target.value })}
          />
        </label>
        <label className="edit-field">
          TikTok
          <input
            placeholder="handle"
            value={form.tiktok}
            onChange={(e) => change({ tiktok: e.target.value })}
          />
        </label>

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
