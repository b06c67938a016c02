// The words that differ between the two hosts of the thread view.
export type ThreadHost = 'page' | 'section';

export const LOADING_COMMENTS = 'Loading comments…';
export const LOADING_REPLIES = 'Loading replies…';

export function threadTitle(inThread: boolean): string {
  return inThread ? 'Replies' : 'Comments';
}

/** The line under the title on the comments page; none in the section. */
export function threadSubtitle(
  host: ThreadHost,
  inThread: boolean,
  track: string,
  artist: string | null,
): string | null {
  if (host === 'section') return null;
  if (inThread) return `Replying in ${track}`;
  return artist ? `${track} · ${artist}` : track;
}

export interface EmptyWording {
  heading: string | null;
  text: string;
}

export function emptyWording(host: ThreadHost): EmptyWording {
  return host === 'page'
    ? { heading: 'No comments yet', text: 'Start the conversation around this track.' }
    : { heading: null, text: 'No comments yet. Start the conversation.' };
}

export function loadErrorWording(host: ThreadHost, message: string): EmptyWording {
  return host === 'page'
    ? { heading: 'Couldnt load comments', text: message }
    : { heading: null, text: message };
}
