import { inboxPaths } from '../screens/inboxPaths';

const CONVERSATION_PATH = /^\/inbox\/([^/]+)\/?$/;

/** The conversation an interface path shows, if any. */
export function conversationOnScreen(pathname: string): string | null {
  const match = CONVERSATION_PATH.exec(pathname);
  if (!match?.[1]) return null;
  let id: string;
  try {
    id = decodeURIComponent(match[1]);
  } catch {
    return null;
  }
  const path = inboxPaths.conversation(id);
  return path === inboxPaths.compose || path === inboxPaths.requests ? null : id;
}
