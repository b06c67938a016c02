// One realtime connection per window while a listener is signed in: typed events to the handlers,
// typing and delivery notes out, a heartbeat, and reconnection with a capped exponential back-off.
// There is no queue: frames offered while the socket is not open are dropped.
import { readRealtimeFrame, type ChannelEvent } from './realtimeEvents';
import { SOCKET_CONNECTING, SOCKET_OPEN, type RealtimeSocket, type SocketFactory } from './realtimeSocket';

export type RealtimeHandler = (event: ChannelEvent) => void;

export const HEARTBEAT_MS = 25_000;
export const RECONNECT_BASE_MS = 1_000;
export const RECONNECT_MAX_MS = 10_000;
/** A socket still connecting after this long (a connection that was taken and never answered) is given up. */
export const CONNECT_LIMIT_MS = 15_000;

export interface RealtimeClientOptions {
  openSocket: SocketFactory;
  /** The address of the next attempt, or null when none can be formed. */
  address: () => string | null;
  now?: () => number;
  /** Hears the channel open and close. */
  onStatus?: (open: boolean) => void;
}

/** The delay before reconnect attempt number `attempts` (counted from 0 since the last open). */
export function reconnectDelay(attempts: number): number {
  return Math.min(RECONNECT_BASE_MS * 2 ** attempts, RECONNECT_MAX_MS);
}

export class RealtimeClient {
  private socket: RealtimeSocket | null = null;
  private heartbeatTimer: ReturnType<typeof setInterval> | null = null;
  private reconnectTimer: ReturnType<typeof setTimeout> | null = null;
  private connectTimer: ReturnType<typeof setTimeout> | null = null;
  private reconnectAttempts = 0;
  private authenticated = false;
  /** Whether a connection opened since the listener signed in: the next open is then a reconnect. */
  private openedBefore = false;
  private readonly handlers = new Map<string, RealtimeHandler>();
  private handlerSeq = 0;
  private readonly now: () => number;

  constructor(private readonly options: RealtimeClientOptions) {
    this.now = options.now ?? Date.now;
  }

  setAuthenticated(flag: boolean): void {
    this.authenticated = flag;
    if (flag) this.connectIfNeeded();
    else this.disconnect();
  }

  addHandler(handler: RealtimeHandler): string {
    this.handlerSeq += 1;
    const id = `h_${this.handlerSeq}`;
    this.handlers.set(id, handler);
    return id;
  }

  removeHandler(id: string): void {
    this.handlers.delete(id);
  }

  sendTyping(conversationId: string, isTyping: boolean): void {
    this.sendJson({ type: 'typing', conversationId, isTyping });
  }

  sendDelivered(conversationId: string, messageId: string): void {
    this.sendJson({ type: 'message.delivered', conversationId, messageId });
  }

  /** Whether a socket exists and is open (for tests and diagnostics). */
  isOpen(): boolean {
    return this.socket?.readyState === SOCKET_OPEN;
  }

  connectIfNeeded(): void {
    if (!this.authenticated) return;
    const state = this.socket?.readyState;
    if (this.socket && (state === SOCKET_CONNECTING || state === SOCKET_OPEN)) return;
    this.cancelReconnect();
    const url = this.options.address();
    if (url === null) return;
    let socket: RealtimeSocket;
    try {
      socket = this.options.openSocket(url);
    } catch {
      this.scheduleReconnect();
      return;
    }
    this.socket = socket;
    this.connectTimer = setTimeout(() => {
      this.connectTimer = null;
      if (this.socket !== socket || socket.readyState !== SOCKET_CONNECTING) return;
      this.dropSocket();
      this.scheduleReconnect();
    }, CONNECT_LIMIT_MS);
    let opened = false;
    socket.onopen = () => {
      if (this.socket !== socket) return;
      opened = true;
      this.cancelConnectLimit();
      this.options.onStatus?.(true);
      this.reconnectAttempts = 0;
      this.startHeartbeat();
      const reopened = this.openedBefore;
      this.openedBefore = true;
      if (reopened) this.deliver({ type: 'reconnected' });
    };
    socket.onmessage = (event) => {
      if (this.socket === socket && typeof event.data === 'string') this.handleIncoming(event.data);
    };
    // The close that follows an error does the work.
    socket.onerror = () => undefined;
    socket.onclose = () => {
      if (this.socket !== socket) return;
      this.cancelConnectLimit();
      this.stopHeartbeat();
      this.socket = null;
      if (opened) this.options.onStatus?.(false);
      this.scheduleReconnect();
    };
  }

  disconnect(): void {
    this.cancelReconnect();
    this.stopHeartbeat();
    this.reconnectAttempts = 0;
    this.openedBefore = false;
    this.dropSocket();
  }

  /** Closes the socket without the close scheduling anything. */
  private dropSocket(): void {
    this.cancelConnectLimit();
    const socket = this.socket;
    if (!socket) return;
    const wasOpen = socket.readyState === SOCKET_OPEN;
    socket.onclose = null;
    this.socket = null;
    if (wasOpen) this.options.onStatus?.(false);
    try {
      socket.close();
    } catch {
      // A socket that cannot close is let go all the same.
    }
  }

  private cancelConnectLimit(): void {
    if (this.connectTimer !== null) clearTimeout(this.connectTimer);
    this.connectTimer = null;
  }

  startHeartbeat(): void {
    this.stopHeartbeat();
    this.heartbeatTimer = setInterval(() => this.sendJson({ type: 'ping', ts: this.now() }), HEARTBEAT_MS);
  }

  stopHeartbeat(): void {
    if (this.heartbeatTimer !== null) clearInterval(this.heartbeatTimer);
    this.heartbeatTimer = null;
  }

  scheduleReconnect(): void {
    if (!this.authenticated || this.reconnectTimer !== null) return;
    const delay = reconnectDelay(this.reconnectAttempts);
    this.reconnectAttempts += 1;
    this.reconnectTimer = setTimeout(() => {
      this.reconnectTimer = null;
      this.connectIfNeeded();
    }, delay);
  }

  sendJson(frame: Record<string, unknown>): void {
    const socket = this.socket;
    if (!socket || socket.readyState !== SOCKET_OPEN) return;
    try {
      socket.send(JSON.stringify(frame));
    } catch {
      // A failed send is not reported; the close that may follow reconnects.
    }
  }

  handleIncoming(text: string): void {
    const event = readRealtimeFrame(text);
    if (event) this.deliver(event);
  }

  private deliver(event: ChannelEvent): void {
    for (const handler of [...this.handlers.values()]) {
      try {
        handler(event);
      } catch {
        // One handler's failure must not keep the event from the others.
      }
    }
  }

  private cancelReconnect(): void {
    if (this.reconnectTimer !== null) clearTimeout(this.reconnectTimer);
    this.reconnectTimer = null;
  }
}
