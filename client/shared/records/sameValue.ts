// The equality used before a fresh reply replaces held data: identity, else equal JSON texts.

function jsonText(value: unknown): string | undefined {
  try {
    return JSON.stringify(value);
  } catch {
    return undefined;
  }
}

/** A value that cannot be written as JSON counts as different from everything but itself. */
export function sameValue(a: unknown, b: unknown): boolean {
  if (Object.is(a, b)) return true;
  const left = jsonText(a);
  if (left === undefined) return false;
  const right = jsonText(b);
  return right !== undefined && left === right;
}

/** The held value when it equals the fresh one, so that observers of it do not redraw. */
export function keepIfSame<T>(held: T, fresh: T): T {
  return sameValue(held, fresh) ? held : fresh;
}
