/** A client id for an optimistic message: `c_{ms since the epoch}_{four digits}`. */
export function makeClientId(nowMs: number = Date.now(), random: () => number = Math.random): string {
  const digits = 1000 + Math.floor(random() * 9000);
  return `c_${nowMs}_${Math.min(digits, 9999)}`;
}
