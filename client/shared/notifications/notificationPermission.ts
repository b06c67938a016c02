// The page's permission to show notifications. The desktop window grants it to the interface
// itself; a browser asks the listener, and only when they turn notifications on.

/** Whether notifications can be shown now. */
export function notificationsGranted(): boolean {
  return typeof Notification !== 'undefined' && Notification.permission === 'granted';
}

/** Asks where the listener has not answered yet; true when notifications may be shown. */
export async function askToNotify(): Promise<boolean> {
  if (typeof Notification === 'undefined') return false;
  if (Notification.permission !== 'default') return Notification.permission === 'granted';
  return (await Notification.requestPermission()) === 'granted';
}
