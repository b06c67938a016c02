// Desktop notifications of new messages. The window's realtime channel tells of each message; one
// the listener would not see otherwise becomes a notification through the Notifications API (which
// the desktop window hands to the desktop), and clicking it opens the conversation.
import { useEffect, useRef } from 'react';
import { useLocation, useNavigate } from 'react-router';
import { paths } from '../../api/display';
import { notificationsGranted } from '../../shared/notifications/notificationPermission';
import { usePreferences } from '../../shared/preferences/preferencesStore';
import { realtimeClient } from '../realtime/windowRealtime';
import { useChatStore } from '../store/useChatStore';
import { noticeFor, type MessageNotice } from './messageNotice';
import { conversationOnScreen } from './openConversation';

function show(notice: MessageNotice, open: () => void): void {
  const notification = new Notification(notice.title, { body: notice.body, tag: notice.conversationId });
  notification.onclick = () => {
    window.focus();
    open();
    notification.close();
  };
}

export function useMessageNotifications(): void {
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const enabled = usePreferences((state) => state.messageNotifications);
  const selfUserId = useChatStore((state) => state.selfUserId);
  // The handler lives as long as the page; it reads what is on screen when a message comes.
  const current = useRef({ navigate, pathname, enabled, selfUserId });
  useEffect(() => {
    current.current = { navigate, pathname, enabled, selfUserId };
  });

  useEffect(() => {
    const lastNoticeAt = new Map<string, number>();
    const handler = realtimeClient.addHandler((event) => {
      if (event.type !== 'message_created') return;
      const now = current.current;
      const notice = noticeFor(event.message, {
        enabled: now.enabled && notificationsGranted(),
        selfUserId: now.selfUserId,
        openConversationId: conversationOnScreen(now.pathname),
        windowFocused: document.hasFocus(),
        lastNoticeAt,
        now: Date.now(),
      });
      if (!notice) return;
      lastNoticeAt.set(notice.conversationId, Date.now());
      show(notice, () => current.current.navigate(paths.conversation(notice.conversationId)));
    });
    return () => realtimeClient.removeHandler(handler);
  }, []);
}
