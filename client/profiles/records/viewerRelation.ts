// How the signed-in listener stands to another profile, as the profile reply tells it.
import { asFields } from '../../shared/records/readValues';

export interface ViewerRelation {
  isFollowing: boolean;
  outgoingFollowRequest: boolean;
  isBlocked: boolean;
  isSelf: boolean;
}

export type FollowState = 'following' | 'requested' | 'none';

export const FOLLOW_LABELS: Readonly<Record<FollowState, string>> = {
  following: 'Following',
  requested: 'Requested',
  none: 'Follow',
};

/** The relation, or null when the reply carries none. Each flag is true only when it says so. */
export function readViewerRelation(value: unknown): ViewerRelation | null {
  const fields = asFields(value);
  if (!fields) return null;
  return {
    isFollowing: fields.isFollowing === true,
    outgoingFollowRequest: fields.outgoingFollowRequest === true,
    isBlocked: fields.isBlocked === true,
    isSelf: fields.isSelf === true,
  };
}

export function followState(viewer: ViewerRelation | null): FollowState {
  if (viewer?.isFollowing) return 'following';
  if (viewer?.outgoingFollowRequest) return 'requested';
  return 'none';
}

/** A private profile the viewer does not follow and does not own; a pending request does not unlock it. */
export function isLocked(isPrivate: boolean, viewer: ViewerRelation | null): boolean {
  return isPrivate && !viewer?.isFollowing && !viewer?.isSelf;
}
