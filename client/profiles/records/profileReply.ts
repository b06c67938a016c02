// The reply of another listener's profile: the record and the viewer's relation to it.
import { readOwnProfile, type OwnProfile } from '../../library/records/ownProfile';
import { asFields } from '../../shared/records/readValues';
import { readViewerRelation, type ViewerRelation } from './viewerRelation';
import { trimText } from '../../shared/text/visibleText';

/** Another listener's profile has the own profile's shape; the private settings read as defaults. */
export type Profile = OwnProfile;

export interface ProfileReply {
  user: Profile;
  viewer: ViewerRelation | null;
}

export function readProfileReply(value: unknown): ProfileReply | null {
  const fields = asFields(value);
  const user = readOwnProfile(fields?.user);
  if (!user) return null;
  return { user, viewer: readViewerRelation(fields?.viewer) };
}

/** Name shown for a profile: display name, else user name, else the fallback. */
export function shownName(
  profile: Pick<Profile, 'display_name' | 'username'> | null,
  fallback: string,
): string {
  return trimText(profile?.display_name ?? '') || profile?.username || fallback;
}
