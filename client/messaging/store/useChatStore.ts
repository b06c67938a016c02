// The window's chat store. It follows the sign-in through the session's store registry: started
// for the signed-in listener after every confirmed session, emptied at sign-out.
import { registerSessionStore } from '../../session/storeRegistry';
import { realtimeClient } from '../realtime/windowRealtime';
import { createChatStore } from './chatStore';

export const useChatStore = createChatStore(realtimeClient);

registerSessionStore('chatStore', {
  reset: () => useChatStore.getState().reset(),
  start: (userId) => {
    const store = useChatStore.getState();
    store.configure(userId);
    store.start();
  },
});
