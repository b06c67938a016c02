// One direction of a proxied connection: bytes are handed on in order after the added delay, no
// faster than the bandwidth cap, and the lane can cut the connection after a given number of bytes.

const PIECE_BYTES = 16 * 1024;
// Past this many bytes waiting (here and in the target's own buffer) the source is paused.
const HIGH_WATER = 1024 * 1024;
const LOW_WATER = 256 * 1024;

export class Lane {
  /**
   * `delay()` gives this lane's one-way delay for the next bytes (ms), `bytesPerSecond()` its cap
   * (Infinity for none). `cutAfter` (bytes, or null) and `onCut` cut the connection there.
   */
  constructor({ source, target, delay, bytesPerSecond, cutAfter = null, onCut = () => undefined }) {
    this.source = source;
    this.target = target;
    this.delay = delay;
    this.bytesPerSecond = bytesPerSecond;
    this.cutAfter = cutAfter;
    this.onCut = onCut;
    this.queue = [];
    this.queuedBytes = 0;
    this.delivered = 0;
    this.lastAt = 0;
    this.timer = null;
    this.ending = false;
    this.stopped = false;
    this.pausedSource = false;
    target.on('drain', () => this.relieve());
  }

  push(data) {
    if (this.stopped || data.length === 0) return;
    const now = Date.now();
    const arrival = now + Math.max(0, this.delay());
    const rate = this.bytesPerSecond();
    for (let offset = 0; offset < data.length; offset += PIECE_BYTES) {
      const piece = data.subarray(offset, offset + PIECE_BYTES);
      const sending = Number.isFinite(rate) && rate > 0 ? (piece.length * 1000) / rate : 0;
      this.lastAt = Math.max(this.lastAt, arrival) + sending;
      this.queue.push({ piece, at: this.lastAt });
      this.queuedBytes += piece.length;
    }
    if (this.queuedBytes + this.target.writableLength > HIGH_WATER && !this.pausedSource) {
      this.pausedSource = true;
      this.source.pause();
    }
    this.schedule();
  }

  /** Ends the target once everything pushed so far has gone on. */
  end() {
    this.ending = true;
    this.schedule();
  }

  /** Drops what waits; nothing more goes on. */
  stop() {
    this.stopped = true;
    this.queue = [];
    this.queuedBytes = 0;
    if (this.timer) clearTimeout(this.timer);
    this.timer = null;
  }

  schedule() {
    if (this.timer || this.stopped) return;
    const next = this.queue[0];
    if (!next) {
      if (this.ending && !this.target.destroyed) this.target.end();
      return;
    }
    this.timer = setTimeout(() => this.deliver(), Math.max(0, next.at - Date.now()));
  }

  deliver() {
    this.timer = null;
    const now = Date.now();
    while (!this.stopped && this.queue.length > 0 && this.queue[0].at <= now) {
      const { piece } = this.queue.shift();
      this.queuedBytes -= piece.length;
      if (this.cutAfter !== null && this.delivered + piece.length >= this.cutAfter) {
        const kept = this.cutAfter - this.delivered;
        this.delivered += kept;
        this.stop();
        // The cut comes once the bytes before it have gone out.
        if (kept > 0 && !this.target.destroyed)
          this.target.write(piece.subarray(0, kept), () => this.onCut());
        else this.onCut();
        return;
      }
      this.delivered += piece.length;
      if (!this.target.destroyed) this.target.write(piece);
    }
    this.relieve();
    this.schedule();
  }

  relieve() {
    if (this.pausedSource && this.queuedBytes + this.target.writableLength < LOW_WATER) {
      this.pausedSource = false;
      this.source.resume();
    }
  }
}
