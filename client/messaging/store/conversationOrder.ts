// The inbox order and the rules that keep conversation rows current.
import { parseTime } from '../records/messageTimes';
import { toPreview, type ConversationRecord, type MessagePreview } from '../records/messagingRecords';

function activityMs(row: ConversationRecord): number {
  return parseTime(row.lastMessageAt ?? row.createdAt) ?? Number.NEGATIVE_INFINITY;
}

/** Newest activity first; a time that does not parse counts as the earliest; ties keep their order. */
export function sortConversations(rows: readonly ConversationRecord[]): ConversationRecord[] {
  return rows
    .map((row, index) => ({ row, index, at: activityMs(row) }))
    .sort((a, b) => (a.at === b.at ? a.index - b.index : b.at > a.at ? 1 : -1))
    .map((entry) => entry.row);
}

/** The rows with the conversation's newest message recorded and re-sorted, or null without its row. */
export function withNewestMessage(
  rows: readonly ConversationRecord[],
  message: MessagePreview,
): ConversationRecord[] | null {
  if (!rows.some((row) => row.id === message.conversationId)) return null;
  const updated = rows.map((row) =>
    row.id === message.conversationId
      ? { ...row, lastMessageAt: message.createdAt, lastMessage: toPreview(message) }
      : row,
  );
  return sortConversations(updated);
}
