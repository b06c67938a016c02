import { useFeedStore } from '../feedStore';
import type { EngagementKind } from '../postRequests';
import type { FeedItem } from '../records/feedItem';
import { CreateNoticeSheet } from '../sheets/CreateNoticeSheet';
import { EngagementSheet } from '../sheets/EngagementSheet';
import { PostOptionsSheet } from '../sheets/PostOptionsSheet';

export interface EngagementTarget {
  postId: string;
  kind: EngagementKind;
}

/** Which of the feed's sheets is open: at most one of them. */
export interface OpenSheets {
  optionsFor: FeedItem | null;
  engagement: EngagementTarget | null;
  creating: boolean;
}

export const NO_SHEET: OpenSheets = { optionsFor: null, engagement: null, creating: false };

export function FeedSheets({
  open,
  viewerId,
  onClose,
}: {
  open: OpenSheets;
  viewerId: string | null;
  onClose: () => void;
}) {
  const { optionsFor, engagement, creating } = open;
  return (
    <>
      {optionsFor && (
        <PostOptionsSheet
          item={optionsFor}
          viewerId={viewerId}
          onClose={onClose}
          onDeleted={(postId) => useFeedStore.getState().removeItem(postId)}
        />
      )}
      {engagement && (
        <EngagementSheet
          key={`${engagement.postId}:${engagement.kind}`}
          postId={engagement.postId}
          kind={engagement.kind}
          onClose={onClose}
        />
      )}
      {creating && <CreateNoticeSheet onClose={onClose} />}
    </>
  );
}
