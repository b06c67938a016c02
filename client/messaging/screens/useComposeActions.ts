import { failureMessage } from '../../shared/failure/failureMessage';
import type { Person } from '../../shared/records/userRecords';
import { createGroup, ensureDirectConversation, lookUpUser } from '../store/chatRequests';
import { friendName } from './friendName';
import type { useOpenConversation } from './useOpenConversation';
import { trimText } from '../../shared/text/visibleText';

export const START_FAILED = "Couldn't start a conversation";
export const CREATE_GROUP_FAILED = "Couldn't create group";

class LookupFailed extends Error {}

/** The panel's ways to a conversation: a friend, a group of friends, or a typed name. */
export function useComposeActions(opening: ReturnType<typeof useOpenConversation>, friends: Person[]) {
  const startWith = (friend: Person) =>
    opening.open(
      () => ensureDirectConversation(friend.id),
      (failed) => failureMessage(failed, START_FAILED),
    );

  const createTheGroup = (memberIds: string[], name: string) => {
    if (memberIds.length === 0) return;
    void opening.open(
      () => createGroup(memberIds, name),
      (failed) => failureMessage(failed, CREATE_GROUP_FAILED),
    );
  };

  /** A friend whose user name or name is the text (ignoring case), else the user of that name. */
  const submitName = (text: string) => {
    const typed = trimText(text);
    if (typed === '' || opening.isRunning()) return;
    const lower = typed.toLowerCase();
    const friend = friends.find(
      (f) => f.username.toLowerCase() === lower || friendName(f).toLowerCase() === lower,
    );
    if (friend) {
      void startWith(friend);
      return;
    }
    const name = typed.startsWith('@') ? typed.slice(1) : typed;
    void opening.open(
      async (signal) => {
        const user = await lookUpUser(name, signal).catch(() => Promise.reject(new LookupFailed()));
        return ensureDirectConversation(user.id);
      },
      (failed) =>
        failed instanceof LookupFailed ? `No user found for @${name}` : failureMessage(failed, START_FAILED),
    );
  };

  return { startWith, createTheGroup, submitName };
}
