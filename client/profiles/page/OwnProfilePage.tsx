import { useEffect } from 'react';
import { Link } from 'react-router';
import { useProfileCache } from '../../library/data/profileCache';
import { useSession } from '../../session/SessionProvider';
import { usePageMetadata } from '../../shared/metadata/usePageMetadata';
import { LoadFailure } from '../../ui/LoadFailure';
import { shownName } from '../records/profileReply';
import { ProfileTabs } from '../tabs/ProfileTabs';
import { profileMetadata } from './profileMetadata';
import { ProfileHeader } from './ProfileHeader';
import { ProfileSongCard, ProfileSongInvitation } from './ProfileSongCard';
import { useShareProfile } from './useShareProfile';
import './ProfileHeader.css';
import { LoadingShapes } from '../../ui/LoadingShapes';

/** `/me`: the own profile from the profile cache. */
export function OwnProfilePage() {
  const me = useProfileCache((state) => state.me);
  const loading = useProfileCache((state) => state.isInitialLoading || state.isRefreshing);
  const error = useProfileCache((state) => state.error);
  const loadMe = useProfileCache((state) => state.loadMe);
  const session = useSession();
  const email = session.user?.email ?? '';
  const name = shownName(me, email || 'You');
  const username = me?.username ?? '';

  useEffect(() => {
    void loadMe();
  }, [loadMe]);
  usePageMetadata(profileMetadata(name, username, me?.bio, me?.avatar_url));
  const { share, copiedHint } = useShareProfile(username, name);

  if (!me) {
    if (loading || !error)
      return (
        <LoadingShapes
          text="Loading profile…"
          layout="hero"
          count={0}
          className="profile-page profile-page__loading"
        />
      );
    return (
      <div className="profile-page">
        <h1>Almost there</h1>
        <LoadFailure text={error} textClassName="profile-error" onRetry={() => void loadMe(true)} />
        {!session.emailVerified && email ? (
          <p className="profile-status">
            Signed in as {email}. Email verification still required for full access.
          </p>
        ) : null}
      </div>
    );
  }

  return (
    <div className="profile-page">
      <ProfileHeader
        profile={me}
        name={name}
        connectionsPath="/me/connections"
        hints={[copiedHint]}
        actions={
          <>
            <Link to="/me/edit">Edit Profile</Link>
            <button type="button" onClick={() => void share()}>
              Share
            </button>
          </>
        }
      />
      {me.profile_song ? <ProfileSongCard song={me.profile_song} /> : <ProfileSongInvitation />}
      <ProfileTabs username={null} profileType={me.profile_type} />
    </div>
  );
}
