// The profile type may change once every 14 days.

export const PROFILE_TYPE_LOCK_MS = 336 * 60 * 60 * 1000;

/** Locked while the last change lies less than 336 hours back; a missing or unreadable time never locks. */
export function isProfileTypeLocked(typeUpdatedAt: string | null | undefined, now: number): boolean {
  if (!typeUpdatedAt) return false;
  const changedAt = Date.parse(typeUpdatedAt);
  if (!Number.isFinite(changedAt)) return false;
  return now - changedAt < PROFILE_TYPE_LOCK_MS;
}
