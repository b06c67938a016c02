// The window's one realtime client: the browser's WebSocket on the web, the shell's socket in the
// desktop window (it carries the session cookie of the shell's HTTP client).
import { noteChannel } from '../../api/connectivity';
import { NativeWebSocket } from '../../api/native/nativeSocket';
import { settings } from '../../api/settings';
import { realtimeAddress } from './realtimeAddress';
import { RealtimeClient } from './realtimeClient';
import type { RealtimeSocket, SocketFactory } from './realtimeSocket';

const openBrowserSocket: SocketFactory = (url) => new WebSocket(url) as RealtimeSocket;
const openDesktopSocket: SocketFactory = (url) => new NativeWebSocket(url) as unknown as RealtimeSocket;

export const realtimeClient = new RealtimeClient({
  openSocket: settings.isDesktop ? openDesktopSocket : openBrowserSocket,
  address: () => realtimeAddress(settings.apiBase, window.location),
  onStatus: noteChannel,
});
