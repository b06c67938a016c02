import { useEffect, useState } from 'react';
import { MessageCircle, MoreHorizontal } from 'lucide-react';
import { useNavigate, useParams } from 'react-router';
import { paths } from '../../api/display';
import { useProfileCache } from '../../library/data/profileCache';
import { useSession } from '../../session/SessionProvider';
import { usePageMetadata } from '../../shared/metadata/usePageMetadata';
import { useLatestLoad } from '../../shared/requests/useLatestLoad';
import { useTimedHint } from '../../shared/share/useCopiedHint';
import { shownName } from '../records/profileReply';
import { FOLLOW_LABELS, followState, isLocked } from '../records/viewerRelation';
import { fetchProfile } from '../service/profileRequests';
import { ProfileTabs } from '../tabs/ProfileTabs';
import { profileMetadata } from './profileMetadata';
import { ProfileHeader } from './ProfileHeader';
import { ProfileOptionsSheet } from './ProfileOptionsSheet';
import { ProfileSongCard } from './ProfileSongCard';
import { useProfileActions } from './useProfileActions';
import { useShareProfile } from './useShareProfile';
import './ProfileHeader.css';
import { LoadingShapes } from '../../ui/LoadingShapes';
import { LoadFailure } from '../../ui/LoadFailure';

export const LOAD_PROFILE_FAILED = 'Couldnt load profile';
export const REPORT_SUBMITTED = 'Report submitted';

const loadProfile = (username: string, signal: AbortSignal) => fetchProfile(username, signal);

/**
 * `/u/:username`: another listener's profile, loaded afresh on every open and name change. Each name
 * gets a page of its own, so nothing of one profile (an action still running, its error, an open sheet)
 * reaches the next.
 */
export function UserProfilePage() {
  const { username = '' } = useParams();
  return <UserProfile key={username} routeName={username} />;
}

function UserProfile({ routeName }: { routeName: string }) {
  const navigate = useNavigate();
  const session = useSession();
  const ownUsername = useProfileCache((state) => state.me?.username ?? null);
  const load = useLatestLoad(routeName, loadProfile, LOAD_PROFILE_FAILED);
  // A failed load shows no earlier profile.
  const reply = load.error ? null : load.value;
  const profile = reply?.user ?? null;
  const viewer = reply?.viewer ?? null;
  const name = shownName(profile, routeName);
  const username = profile?.username || routeName;

  usePageMetadata(profileMetadata(name, username, profile?.bio, profile?.avatar_url));
  const { share, copiedHint } = useShareProfile(username, name);
  const reportHint = useTimedHint();
  const [optionsOpen, setOptionsOpen] = useState(false);
  const actions = useProfileActions(profile, viewer, load.reload);

  const isOwn =
    !load.loading &&
    profile !== null &&
    ((ownUsername !== null && ownUsername === profile.username) || session.user?.id === profile.id);
  useEffect(() => {
    if (isOwn) void navigate('/me', { replace: true });
  }, [isOwn, navigate]);

  if (load.error)
    return (
      <div className="profile-page">
        <h1>Profile unavailable</h1>
        <LoadFailure text={load.error} textClassName="profile-error" onRetry={() => void load.reload()} />
      </div>
    );
  if (!profile)
    return (
      <LoadingShapes
        text="Loading profile…"
        layout="hero"
        count={0}
        className="profile-page profile-page__loading"
      />
    );

  const blocked = viewer?.isBlocked === true;
  const locked = isLocked(profile.is_private, viewer);
  return (
    <div className="profile-page">
      <ProfileHeader
        profile={profile}
        name={name}
        connectionsPath={`${paths.profile(profile.username)}/connections`}
        hints={[copiedHint, reportHint.hint]}
        actionError={actions.actionError}
        actions={
          <>
            {blocked ? null : (
              <>
                <button
                  type="button"
                  className={followState(viewer) === 'none' ? 'profile-primary' : undefined}
                  disabled={actions.busy}
                  onClick={() => void actions.pressFollow()}
                >
                  {FOLLOW_LABELS[followState(viewer)]}
                </button>
                <button type="button" disabled={actions.busy} onClick={() => void actions.message()}>
                  <MessageCircle size={16} aria-hidden="true" />
                  Message
                </button>
              </>
            )}
            <button type="button" onClick={() => void share()}>
              Share
            </button>
            <button type="button" aria-label="More options" onClick={() => setOptionsOpen(true)}>
              <MoreHorizontal size={18} aria-hidden="true" />
            </button>
          </>
        }
      />
      {locked ? (
        <section className="profile-locked">
          <h2>This account is private</h2>
          <p>Follow to see their posts and music.</p>
        </section>
      ) : (
        <>
          {profile.profile_song ? <ProfileSongCard song={profile.profile_song} /> : null}
          <ProfileTabs username={profile.username} profileType={profile.profile_type} />
        </>
      )}
      {optionsOpen ? (
        <ProfileOptionsSheet
          username={profile.username}
          blocked={blocked}
          busy={actions.busy}
          actionError={actions.actionError}
          onClose={() => setOptionsOpen(false)}
          onReport={async (reason) => {
            const done = await actions.report(reason);
            if (done) reportHint.show(REPORT_SUBMITTED);
            return done;
          }}
          onToggleBlock={() => void actions.toggleBlock(() => setOptionsOpen(false))}
        />
      ) : null}
    </div>
  );
}
