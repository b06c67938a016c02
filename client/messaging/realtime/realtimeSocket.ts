// What the realtime client needs of a WebSocket: the browser's own and the desktop shell's
// socket both have this shape, so the client cannot tell them apart.

export const SOCKET_CONNECTING = 0;
export const SOCKET_OPEN = 1;

export interface RealtimeSocket {
  readonly readyState: number;
  onopen: ((event: Event) => void) | null;
  onmessage: ((event: MessageEvent) => void) | null;
  onerror: ((event: Event) => void) | null;
  onclose: ((event: CloseEvent) => void) | null;
  send(data: string): void;
  close(): void;
}

export type SocketFactory = (url: string) => RealtimeSocket;
