// Service calls of another listener's profile and of what the viewer does with it.
import { endpoints } from '../../api/endpoints';
import { apiRequest } from '../../api/request';
import { UserFacingError } from '../../shared/failure/failureMessage';
import { asFields, identifier } from '../../shared/records/readValues';
import { readProfileReply, type ProfileReply } from '../records/profileReply';

export const MISSING_CONVERSATION_ID = 'Missing conversation id';
const UNREADABLE_PROFILE = 'Couldnt load profile';

export async function fetchProfile(username: string, signal?: AbortSignal): Promise<ProfileReply> {
  const reply = readProfileReply(await apiRequest(endpoints.userProfile(username), { signal }));
  if (!reply) throw new UserFacingError(UNREADABLE_PROFILE);
  return reply;
}

export async function followUser(username: string): Promise<void> {
  await apiRequest(endpoints.userFollow(username), { method: 'POST' });
}

export async function unfollowUser(username: string): Promise<void> {
  await apiRequest(endpoints.userUnfollow(username), { method: 'POST' });
}

export async function blockUser(username: string): Promise<void> {
  await apiRequest(endpoints.userBlock(username), { method: 'POST' });
}

/** Any answer in the 200 range counts as done, whatever its envelope. */
export async function unblockUser(username: string): Promise<void> {
  await apiRequest(endpoints.userUnblock(username), { method: 'POST', raw: true });
}

export async function reportUser(user: { id: string; username: string }, reason: string): Promise<void> {
  await apiRequest(endpoints.reportCreate, {
    method: 'POST',
    body: {
      targetType: 'user',
      targetId: user.id,
      reason,
      reportedUserId: user.id,
      content: user.username ? { username: user.username } : {},
    },
  });
}

/** The id of the direct conversation with the user, made when there is none yet. */
export async function ensureDirectConversation(otherUserId: string): Promise<string> {
  const result = asFields(
    await apiRequest(endpoints.messagesDmEnsure, { method: 'POST', body: { otherUserId } }),
  );
  const id = identifier(result?.conversationId) ?? identifier(result?.conversation_id);
  if (id === null) throw new UserFacingError(MISSING_CONVERSATION_ID);
  return id;
}
