// Bookkeeping of the load benchmark: which connection should receive which message, what arrived,
// and the counts and times that come out of it.
import { percentile } from '../playlist/stats.mjs';

export class DeliveryLedger {
  constructor() {
    /** clientId -> {sentAt, senderConnection, expected: Set of connection ids, got: Map connection -> count} */
    this.messages = new Map();
    this.unexpected = 0;
    this.unknown = 0;
    this.recipientMs = [];
    this.echoMs = [];
  }

  sent(clientId, sentAt, senderConnection, memberConnections) {
    this.messages.set(clientId, {
      sentAt,
      senderConnection,
      expected: new Set(memberConnections),
      got: new Map(),
    });
  }

  received(connection, clientId, at) {
    const message = this.messages.get(clientId);
    if (!message) {
      this.unknown += 1;
      return;
    }
    if (!message.expected.has(connection)) {
      this.unexpected += 1;
      return;
    }
    const times = (message.got.get(connection) ?? 0) + 1;
    message.got.set(connection, times);
    if (times > 1) return;
    (connection === message.senderConnection ? this.echoMs : this.recipientMs).push(at - message.sentAt);
  }

  counts() {
    let expected = 0;
    let delivered = 0;
    let lost = 0;
    let duplicated = 0;
    for (const message of this.messages.values()) {
      for (const connection of message.expected) {
        expected += 1;
        const times = message.got.get(connection) ?? 0;
        if (times === 0) lost += 1;
        else delivered += 1;
        if (times > 1) duplicated += times - 1;
      }
    }
    return {
      sent: this.messages.size,
      expected,
      delivered,
      lost,
      duplicated,
      unexpected: this.unexpected,
      unknown: this.unknown,
    };
  }

  latencies() {
    const summary = (values) => ({
      p50: percentile(values, 50),
      p99: percentile(values, 99),
      max: values.length ? Math.max(...values) : Number.NaN,
    });
    return { recipient: summary(this.recipientMs), echo: summary(this.echoMs) };
  }
}
