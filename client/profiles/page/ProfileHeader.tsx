import type { ReactNode } from 'react';
import { Link } from 'react-router';
import { countOf, sizeArtwork } from '../../api/display';
import { shownBadges } from '../records/badgeColours';
import { initialOf } from '../records/person';
import type { Profile } from '../records/profileReply';
import './ProfileHeader.css';

const AVATAR_SIZE = 240;

export interface ProfileHeaderProps {
  profile: Profile;
  name: string;
  /** Where the counts lead: `/me/connections` or `/u/{name}/connections`. */
  connectionsPath: string;
  /** The hero's buttons. */
  actions: ReactNode;
  /** Hints shown next to the buttons ("Link copied", "Report submitted"). */
  hints: readonly (string | null)[];
  actionError?: string | null;
}

/** The hero (avatar and buttons) and the identity (names, counts, bio, badges) of a profile. */
export function ProfileHeader({
  profile,
  name,
  connectionsPath,
  actions,
  hints,
  actionError,
}: ProfileHeaderProps) {
  const avatar = sizeArtwork(profile.avatar_url, AVATAR_SIZE);
  const badges = shownBadges(profile.badges);
  return (
    <header className="profile-header">
      <div className="profile-hero">
        {avatar ? (
          <img className="profile-avatar" src={avatar} alt="" />
        ) : (
          <span className="profile-avatar profile-initial" aria-hidden="true">
            {initialOf(profile.username)}
          </span>
        )}
        <div className="profile-actions">
          {actions}
          {hints.map((hint) =>
            hint ? (
              <span key={hint} className="profile-hint" role="status">
                {hint}
              </span>
            ) : null,
          )}
        </div>
      </div>
      <div className="profile-identity">
        <h1>{name}</h1>
        <p className="profile-handle">@{profile.username}</p>
        <p className="profile-counts">
          <Link to={`${connectionsPath}?tab=followers`}>{countOf(profile.followers_count, 'follower')}</Link>
          <span aria-hidden="true"> • </span>
          <Link to={`${connectionsPath}?tab=following`}>{profile.following_count} following</Link>
        </p>
        {profile.bio ? <p className="profile-bio">{profile.bio}</p> : null}
        {badges.length > 0 ? (
          <ul className="profile-badges" aria-label="Badges">
            {badges.map((badge) => (
              <li
                key={badge.id}
                className="profile-badge"
                style={{ color: badge.colours.color, background: badge.colours.background }}
              >
                {badge.text}
              </li>
            ))}
          </ul>
        ) : null}
        {actionError ? (
          <p className="profile-error" role="alert">
            {actionError}
          </p>
        ) : null}
      </div>
    </header>
  );
}
