/**
 * A WebSocket-shaped object over the desktop shell's HTTP session, so the realtime channel
 * carries the session cookie that the shell's client holds. Events are pulled from the shell
 * one at a time.
 */
import { byteList, callBridge, refusalMessage } from './bridge';

interface SocketEventReply {
  type: 'message' | 'error' | 'close';
  data?: string | number[];
  binary?: boolean;
  message?: string;
  code?: number;
  reason?: string;
}

const ABNORMAL_CLOSURE = 1006;

function closeEvent(code: number, reason: string): Event {
  const init = { code, reason, wasClean: code !== ABNORMAL_CLOSURE };
  if (typeof CloseEvent === 'function') return new CloseEvent('close', init);
  return Object.assign(new Event('close'), init);
}

export class NativeWebSocket extends EventTarget {
  static readonly CONNECTING = 0;
  static readonly OPEN = 1;
  static readonly CLOSING = 2;
  static readonly CLOSED = 3;
  readonly CONNECTING = 0;
  readonly OPEN = 1;
  readonly CLOSING = 2;
  readonly CLOSED = 3;

  readonly url: string;
  readonly protocol = '';
  readonly extensions = '';
  binaryType: BinaryType = 'arraybuffer';
  bufferedAmount = 0;
  readyState: number = NativeWebSocket.CONNECTING;

  onopen: ((event: Event) => void) | null = null;
  onmessage: ((event: MessageEvent) => void) | null = null;
  onerror: ((event: Event) => void) | null = null;
  onclose: ((event: CloseEvent) => void) | null = null;

  private id: number | null = null;
  private pendingClose: { code?: number; reason?: string } | null = null;

  constructor(url: string | URL, protocols?: string | string[]) {
    super();
    const resolved = new URL(url instanceof URL ? url.href : url, globalThis.location?.href);
    if (resolved.protocol === 'http:') resolved.protocol = 'ws:';
    if (resolved.protocol === 'https:') resolved.protocol = 'wss:';
    this.url = resolved.href;
    void this.connect(protocols);
  }

  send(data: string | ArrayBufferLike | ArrayBufferView | Blob): void {
    if (this.readyState === NativeWebSocket.CONNECTING) {
      throw new DOMException('The socket is still connecting', 'InvalidStateError');
    }
    if (this.readyState !== NativeWebSocket.OPEN || this.id === null) return;
    let message: Record<string, unknown>;
    if (typeof data === 'string') {
      message = { cmd: 'ws_send', id: this.id, data };
    } else if (data instanceof ArrayBuffer) {
      message = { cmd: 'ws_send', id: this.id, data: byteList(new Uint8Array(data)) };
    } else if (ArrayBuffer.isView(data)) {
      message = {
        cmd: 'ws_send',
        id: this.id,
        data: byteList(new Uint8Array(data.buffer, data.byteOffset, data.byteLength)),
      };
    } else {
      throw new TypeError('Blob frames are not supported by the desktop socket');
    }
    callBridge(message).catch((error: unknown) => this.fail(refusalMessage(error)));
  }

  close(code?: number, reason?: string): void {
    if (this.readyState === NativeWebSocket.CLOSING || this.readyState === NativeWebSocket.CLOSED) return;
    if (this.readyState === NativeWebSocket.CONNECTING) {
      this.readyState = NativeWebSocket.CLOSING;
      this.pendingClose = { code, reason };
      return;
    }
    this.readyState = NativeWebSocket.CLOSING;
    this.requestClose(code, reason);
  }

  private requestClose(code?: number, reason?: string): void {
    if (this.id === null) return;
    callBridge({ cmd: 'ws_close', id: this.id, code: code ?? 1000, reason: reason ?? '' }).catch(() =>
      this.finish(ABNORMAL_CLOSURE, ''),
    );
  }

  private async connect(protocols?: string | string[]): Promise<void> {
    let id: number;
    try {
      const reply = await callBridge({ cmd: 'ws_open', url: this.url, protocols: protocols ?? [] });
      if (typeof reply !== 'number') throw new TypeError('The desktop bridge sent a malformed socket id');
      id = reply;
    } catch (error) {
      this.fail(refusalMessage(error));
      return;
    }
    this.id = id;
    if (this.pendingClose) {
      const { code, reason } = this.pendingClose;
      this.pendingClose = null;
      this.requestClose(code, reason);
    } else {
      this.readyState = NativeWebSocket.OPEN;
      this.emit(new Event('open'));
    }
    await this.pump(id);
  }

  private async pump(id: number): Promise<void> {
    for (;;) {
      let event: SocketEventReply;
      try {
        event = (await callBridge({ cmd: 'ws_next_event', id })) as SocketEventReply;
      } catch {
        this.finish(ABNORMAL_CLOSURE, '');
        return;
      }
      if (!event || typeof event !== 'object') continue;
      if (event.type === 'close') {
        this.finish(typeof event.code === 'number' ? event.code : ABNORMAL_CLOSURE, event.reason ?? '');
        return;
      }
      if (event.type === 'error') {
        this.emit(new Event('error'));
        continue;
      }
      if (event.type === 'message' && this.readyState === NativeWebSocket.OPEN) {
        const data =
          event.binary && Array.isArray(event.data)
            ? Uint8Array.from(event.data).buffer
            : String(event.data ?? '');
        this.emit(new MessageEvent('message', { data }));
      }
    }
  }

  private fail(message: string): void {
    if (this.readyState === NativeWebSocket.CLOSED) return;
    this.emit(Object.assign(new Event('error'), { message }));
    this.finish(ABNORMAL_CLOSURE, '');
  }

  private finish(code: number, reason: string): void {
    if (this.readyState === NativeWebSocket.CLOSED) return;
    this.readyState = NativeWebSocket.CLOSED;
    this.emit(closeEvent(code, reason));
  }

  private emit(event: Event): void {
    const handler =
      event.type === 'open'
        ? this.onopen
        : event.type === 'message'
          ? this.onmessage
          : event.type === 'error'
            ? this.onerror
            : event.type === 'close'
              ? this.onclose
              : null;
    if (handler) {
      try {
        (handler as (e: Event) => void).call(this, event);
      } catch (error) {
        queueMicrotask(() => {
          throw error;
        });
      }
    }
    this.dispatchEvent(event);
  }
}
