// Splits the bytes a client sends over one connection at the start of each HTTP/1.1 request, so that
// the fault proxy can act on a named request (stall it, reset it, lose its answer) before any byte of
// it has gone on. It reads heads and skips bodies by their Content-Length; after an upgrade (a
// WebSocket), or a request whose body it cannot measure, it stops looking: the rest passes as it is.

const HEAD_END = Buffer.from('\r\n\r\n');
const MAX_HEAD_BYTES = 64 * 1024;

function parseHead(text) {
  const [requestLine = '', ...lines] = text.split('\r\n');
  const [method = '', target = ''] = requestLine.split(' ');
  const headers = new Map();
  for (const line of lines) {
    const colon = line.indexOf(':');
    if (colon > 0) headers.set(line.slice(0, colon).trim().toLowerCase(), line.slice(colon + 1).trim());
  }
  return { method, target, path: target.split('?')[0], headers };
}

export class RequestHeads {
  constructor() {
    this.state = 'head';
    this.held = Buffer.alloc(0); // the start of a head whose end has not come yet
    this.bodyLeft = 0;
  }

  /**
   * Takes the next bytes from the client and returns them as segments to pass on, in order; a
   * segment that begins with a request's head carries it as `request` ({method, target, path,
   * headers}). The bytes of a head are held back until the whole head is there.
   */
  take(chunk) {
    const segments = [];
    let rest = this.held.length > 0 ? Buffer.concat([this.held, chunk]) : chunk;
    this.held = Buffer.alloc(0);
    while (rest.length > 0) {
      if (this.state === 'raw') {
        segments.push({ data: rest });
        break;
      }
      if (this.state === 'body') {
        const used = Math.min(this.bodyLeft, rest.length);
        segments.push({ data: rest.subarray(0, used) });
        this.bodyLeft -= used;
        rest = rest.subarray(used);
        if (this.bodyLeft === 0) this.state = 'head';
        continue;
      }
      const end = rest.indexOf(HEAD_END);
      if (end < 0) {
        if (rest.length > MAX_HEAD_BYTES) {
          this.state = 'raw';
          continue;
        }
        this.held = Buffer.from(rest);
        break;
      }
      const request = parseHead(rest.subarray(0, end).toString('latin1'));
      const length = Number(request.headers.get('content-length') ?? 0);
      const headBytes = end + HEAD_END.length;
      if (request.headers.has('upgrade') || request.headers.has('transfer-encoding') || !(length >= 0)) {
        this.state = 'raw';
        segments.push({ data: rest, request });
        break;
      }
      const used = Math.min(rest.length, headBytes + length);
      segments.push({ data: rest.subarray(0, used), request });
      this.bodyLeft = headBytes + length - used;
      if (this.bodyLeft > 0) this.state = 'body';
      rest = rest.subarray(used);
    }
    return segments;
  }
}
