import type { SessionState, SessionUser } from './sessionTypes';

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/**
 * Reads the session reply; a reply without a user that has an id counts as nobody signed in
 * (null), exactly as a refused session request does.
 */
export function readSessionReply(reply: unknown): SessionState | null {
  if (!isRecord(reply) || !isRecord(reply.user)) return null;
  const id = reply.user.id;
  if ((typeof id !== 'string' || id === '') && typeof id !== 'number') return null;
  const user = { ...reply.user, id: String(id) } as SessionUser;
  return { status: 'signedIn', user, emailVerified: reply.emailVerified === true };
}

export function avatarTicketOf(reply: unknown): Record<string, unknown> | null {
  return isRecord(reply) && isRecord(reply.avatarUpload) ? reply.avatarUpload : null;
}
