export interface FrameModes {
  feed: boolean;
  inbox: boolean;
  post: boolean;
}

/**
 * Modes taken from the location the route table matches (`matchedPath`, the background location
 * while a post modal is open) and from the real path.
 */
export function frameModesFor(matchedPath: string, realPath: string, postModalOpen: boolean): FrameModes {
  return {
    feed: matchedPath === '/home',
    inbox: matchedPath === '/inbox' || matchedPath.startsWith('/inbox/'),
    post: realPath.startsWith('/p/') && !postModalOpen,
  };
}

/** In these modes the screen fills the main area's height and scrolls itself. */
export function screenScrollsItself(modes: FrameModes): boolean {
  return modes.feed || modes.inbox || modes.post;
}
