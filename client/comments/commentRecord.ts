// The comment record as the service sends it, read once and tolerantly: a missing optional field
// becomes empty; a record without an id is dropped.
import {
  asFields,
  identifier,
  listOf,
  optionalNumber,
  optionalText,
  text,
} from '../shared/records/readValues';
import { readUserSummary, type UserSummary } from '../shared/records/userRecords';
import { trimText } from '../shared/text/visibleText';

export type CommentKind = 'text' | 'gif' | 'track';

/** Who wrote a comment or is replied to; any field may be missing. */
export type CommentUser = UserSummary;

export interface SharedTrack {
  title: string | null;
  artist_name: string | null;
  artwork_url: string | null;
}

export interface CommentViewer {
  is_liked: boolean;
  is_owner: boolean;
}

export interface Comment {
  id: string;
  kind: CommentKind;
  text: string;
  gifUrl: string | null;
  track: SharedTrack | null;
  owner: CommentUser | null;
  created_at: string;
  like_count: number;
  /** Absent on replies. */
  reply_count: number | null;
  is_pinned: boolean;
  is_hidden: boolean;
  parent_comment_id: string | null;
  reply_to_user: CommentUser | null;
  viewer: CommentViewer;
}

export interface CommentPage {
  comments: Comment[];
  nextCursor: string | null;
  hasMore: boolean;
}

function readKind(value: unknown): CommentKind | null {
  return value === 'text' || value === 'gif' || value === 'track' ? value : null;
}

function readSharedTrack(value: unknown): SharedTrack | null {
  const track = asFields(value);
  if (!track) return null;
  return {
    title: optionalText(track.title),
    artist_name: optionalText(track.artist_name),
    artwork_url: optionalText(track.artwork_url),
  };
}

export function readComment(value: unknown): Comment | null {
  const raw = asFields(value);
  const id = raw ? identifier(raw.id) : null;
  if (!raw || !id) return null;
  const content = asFields(raw.content) ?? {};
  const viewer = asFields(raw.viewer) ?? {};
  return {
    id,
    kind: readKind(content.kind) ?? readKind(raw.kind) ?? 'text',
    text: text(content.text),
    gifUrl: optionalText(asFields(content.gif)?.url),
    track: readSharedTrack(content.track),
    owner: readUserSummary(raw.owner),
    created_at: text(raw.created_at),
    like_count: optionalNumber(raw.like_count) ?? 0,
    reply_count: optionalNumber(raw.reply_count),
    is_pinned: raw.is_pinned === true,
    is_hidden: raw.is_hidden === true,
    parent_comment_id: identifier(raw.parent_comment_id),
    reply_to_user: readUserSummary(raw.reply_to_user),
    viewer: { is_liked: viewer.is_liked === true, is_owner: viewer.is_owner === true },
  };
}

/**
 * A list reply in its whole envelope. Resolves to the page, or null when the envelope says the
 * service refused (`success` false or no `result`); `refusal` then holds its message, if any.
 */
export function readCommentEnvelope(value: unknown): { page: CommentPage | null; refusal: string } {
  const envelope = asFields(value);
  const result = asFields(envelope?.result);
  if (!envelope || envelope.success === false || !result) {
    const message = optionalText(asFields(envelope?.error)?.message);
    return { page: null, refusal: trimText(message ?? '') };
  }
  const pagination = asFields(asFields(envelope.metadata)?.pagination);
  return {
    page: {
      comments: listOf(result.comments, readComment),
      nextCursor: optionalText(pagination?.nextCursor),
      hasMore: pagination?.hasMore === true,
    },
    refusal: '',
  };
}
