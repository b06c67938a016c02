import { useEffect } from 'react';
import { useNavigate } from 'react-router';
import { isDesktop } from '../api/settings';
import { useMessageNotifications } from '../messaging/notifications/useMessageNotifications';

interface ScreenOpeningWindow {
  __velkoOpenScreen?: (path: string) => void;
}

/**
 * What the page does for the desktop beside its screens: in the window, a link opened from outside
 * (the command line, the desktop's link handler; the shell has checked it) shows its screen as the
 * interface's own navigation would; in both settings, new messages notify.
 */
export function DesktopScreens(): null {
  const navigate = useNavigate();
  useMessageNotifications();
  useEffect(() => {
    if (!isDesktop) return;
    const page = window as unknown as ScreenOpeningWindow;
    page.__velkoOpenScreen = (path) => navigate(path);
    return () => {
      delete page.__velkoOpenScreen;
    };
  }, [navigate]);
  return null;
}
