/**
 * Likes, saves, follows and reposts: the screen changes at once and silently undoes the change when
 * the service refuses. Each press is computed from the item as it is shown at that moment (never
 * from a value captured earlier), so two quick presses compose: like, then unlike.
 *
 * Two undo rules are in use:
 * - `opposite`: apply the opposite change to the item as it is when the failure arrives;
 * - `restore`: put back the whole item as it was just before the press.
 */

export type UndoRule = 'opposite' | 'restore';

export interface MarkRule<Item> {
  isOn(item: Item): boolean;
  /** The item with the mark set or cleared, its counts moved along (bounded where the screen bounds them). */
  change(item: Item, on: boolean): Item;
  undo: UndoRule;
}

/** Where the marked item lives: a store entry, a list row, a screen's own state. */
export interface MarkHolder<Item> {
  /** The item as shown now, or undefined when it is no longer held. */
  read(): Item | undefined;
  write(item: Item): void;
  /** False once the holder was emptied (a sign-out): a failure arriving later then changes nothing. */
  stillValid?(): boolean;
}

/**
 * Flips the mark of the item shown, sends the new state, and undoes the change by the rule when
 * sending fails. Resolves either way; nothing is shown for a failure.
 */
export async function pressMark<Item>(
  holder: MarkHolder<Item>,
  rule: MarkRule<Item>,
  send: (on: boolean) => Promise<unknown>,
): Promise<void> {
  const before = holder.read();
  if (before === undefined) return;
  const on = !rule.isOn(before);
  holder.write(rule.change(before, on));
  try {
    await send(on);
  } catch {
    if (holder.stillValid && !holder.stillValid()) return;
    const now = holder.read();
    if (now === undefined) return;
    holder.write(rule.undo === 'restore' ? before : rule.change(now, !on));
  }
}

/** The rule of a plain on/off flag with nothing else to move. */
export const FLAG_RULE: MarkRule<boolean> = {
  isOn: (on) => on,
  change: (_, on) => on,
  undo: 'restore',
};

/** Moves a count one step the way the mark went; `floor` bounds it from below when given. */
export function stepCount(count: number | null | undefined, on: boolean, floor?: number): number {
  const moved = (typeof count === 'number' && Number.isFinite(count) ? count : 0) + (on ? 1 : -1);
  return floor === undefined ? moved : Math.max(floor, moved);
}
