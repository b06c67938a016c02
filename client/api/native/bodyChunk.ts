/** A body chunk from the shell: data bytes, then one flag byte (1 = the body has ended). */
export type BodyChunk = { done: true } | { done: false; data: Uint8Array };

export const CHUNK_END_FLAG = 1;

export function decodeBodyChunk(chunk: Uint8Array): BodyChunk {
  if (chunk.length === 0) throw new TypeError('The desktop bridge sent an empty body chunk');
  const flag = chunk[chunk.length - 1];
  if (flag === CHUNK_END_FLAG) return { done: true };
  return { done: false, data: chunk.subarray(0, chunk.length - 1) };
}
