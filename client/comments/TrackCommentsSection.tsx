import { CommentThreadView } from './CommentThreadView';

interface Props {
  trackId: string;
  /** The track's owner, who may pin, hide and delete its comments. */
  ownerId: string | null;
  trackName: string;
}

/** The comments of a track of the own catalogue, below it on the track page. */
export function TrackCommentsSection({ trackId, ownerId, trackName }: Props) {
  return (
    <CommentThreadView
      key={trackId}
      host="section"
      trackId={trackId}
      ownerId={ownerId}
      trackName={trackName}
      artistName={null}
    />
  );
}
