// Who is typing, as the lists and the conversation header say it.
import type { ChatRow } from '../records/chatRow';

export interface TypingEntry {
  userId: string;
  username: string | null;
  expiresAt: number;
}

/** How long a typing entry lasts after its last typing event. */
export const TYPING_TTL_MS = 5000;

export function typingLabelFor(
  chat: ChatRow,
  entries: ReadonlyMap<string, TypingEntry> | undefined,
  nowMs: number,
): string | null {
  if (!entries) return null;
  const live = [...entries.values()].filter((entry) => entry.expiresAt > nowMs);
  if (live.length === 0) return null;
  const names = live.map((entry) =>
    chat.kind === 'dm' ? chat.name : entry.username || chat.memberNames[0] || 'Someone',
  );
  if (names.length === 1) return `${names[0]} is typing...`;
  if (names.length === 2) return `${names[0]} and ${names[1]} are typing...`;
  return 'Several people are typing...';
}
