import { useState } from 'react';
import { Grid3x3, Music, Repeat } from 'lucide-react';
import type { ProfileType } from '../../library/records/ownProfile';
import { DiscographyMusic } from './DiscographyMusic';
import { ListenerMusic } from './ListenerMusic';
import { PostGrid } from './PostGrid';
import './ProfileTabs.css';

type ProfileTab = 'posts' | 'reposts' | 'music';

const TABS = [
  { tab: 'posts', label: 'Posts', Icon: Grid3x3 },
  { tab: 'reposts', label: 'Reposts', Icon: Repeat },
  { tab: 'music', label: 'Music', Icon: Music },
] as const;

/** A listener (no type, or `user`) shows their taste; every other type their releases. */
export function showsTaste(profileType: ProfileType | '' | null): boolean {
  return !profileType || profileType === 'user';
}

/** Posts, Reposts and Music of a profile; only the selected tab's content exists. */
export function ProfileTabs({
  username,
  profileType,
}: {
  username: string | null;
  profileType: ProfileType;
}) {
  const [selected, setSelected] = useState<ProfileTab>('posts');
  return (
    <div className="profile-tabs">
      <div role="tablist" aria-label="Profile sections" className="profile-tablist">
        {TABS.map(({ tab, label, Icon }) => (
          <button
            key={tab}
            type="button"
            role="tab"
            aria-selected={selected === tab}
            onClick={() => setSelected(tab)}
          >
            <Icon size={16} aria-hidden="true" />
            {label}
          </button>
        ))}
      </div>
      <div role="tabpanel" className="profile-tabpanel">
        {selected === 'music' ? (
          showsTaste(profileType) ? (
            <ListenerMusic username={username} />
          ) : (
            <DiscographyMusic username={username} />
          )
        ) : (
          <PostGrid key={selected} kind={selected} username={username} />
        )}
      </div>
    </div>
  );
}
