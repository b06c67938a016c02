/** Raised when a successful reply does not hold the record the caller needs. */
export class UnreadableReplyError extends Error {
  override readonly name = 'UnreadableReplyError';
}
