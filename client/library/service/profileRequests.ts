// The service call that reads the own profile.
import { endpoints } from '../../api/endpoints';
import { apiRequest } from '../../api/request';
import { readOwnProfile, type OwnProfile } from '../records/ownProfile';
import { asFields } from '../../shared/records/readValues';
import { UnreadableReplyError } from './unreadableReply';

export async function fetchOwnProfile(signal?: AbortSignal): Promise<OwnProfile> {
  const result = asFields(await apiRequest(endpoints.me, { signal }));
  const user = readOwnProfile(result?.user);
  if (!user) throw new UnreadableReplyError('The profile reply holds no user');
  return user;
}
