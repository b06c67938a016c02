// The field groups of the profile editor; each shows part of the form and reports its changes.
import type { MessagePermission, OwnProfile, ProfileType } from '../../library/records/ownProfile';
import { SegmentedControl } from '../../ui/SegmentedControl';
import { Switch } from '../../ui/Switch';
import { FORM_LIMITS, type ProfileForm } from './profileForm';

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

export interface FieldsProps {
  form: ProfileForm;
  change: (patch: Partial<ProfileForm>) => void;
}

/** Names, bio, place, privacy and the profile type (which may change only every 14 days). */
export function IdentityFields({
  form,
  change,
  record,
  locked,
}: FieldsProps & { record: OwnProfile; locked: boolean }) {
  return (
    <>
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
    </>
  );
}

export function PrivacyFields({ form, change }: FieldsProps) {
  return (
    <>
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
    </>
  );
}

export function LinkFields({ form, change }: FieldsProps) {
  return (
    <>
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
    </>
  );
}
