import { describe, expect, it } from 'vitest';
import { pressMark, stepCount, type MarkHolder, type MarkRule, type UndoRule } from './optimisticMark';

interface Post {
  liked: boolean;
  likes: number;
  comments: number;
}

const rule = (undo: UndoRule, floor?: number): MarkRule<Post> => ({
  undo,
  isOn: (post) => post.liked,
  change: (post, on) => ({ ...post, liked: on, likes: stepCount(post.likes, on, floor) }),
});

function held(post: Post): MarkHolder<Post> & { post: Post } {
  const holder = {
    post,
    read: () => holder.post,
    write: (next: Post) => {
      holder.post = next;
    },
  };
  return holder;
}

function gate() {
  const sends: { on: boolean; settle: (ok: boolean) => void }[] = [];
  const send = (on: boolean) =>
    new Promise<void>((resolve, reject) =>
      sends.push({ on, settle: (ok) => (ok ? resolve() : reject(new Error('no'))) }),
    );
  return { sends, send };
}

describe('pressMark', () => {
  it('changes at once and keeps the change when the service agrees', async () => {
    const holder = held({ liked: false, likes: 4, comments: 0 });
    await pressMark(holder, rule('opposite'), async () => undefined);
    expect(holder.post).toEqual({ liked: true, likes: 5, comments: 0 });
  });

  it('two quick presses compose: like then unlike, each sent for what was shown', async () => {
    const holder = held({ liked: false, likes: 4, comments: 0 });
    const { sends, send } = gate();
    const first = pressMark(holder, rule('opposite'), send);
    const second = pressMark(holder, rule('opposite'), send);
    expect(sends.map((s) => s.on)).toEqual([true, false]);
    expect(holder.post).toEqual({ liked: false, likes: 4, comments: 0 });
    sends.forEach((s) => s.settle(true));
    await Promise.all([first, second]);
    expect(holder.post).toEqual({ liked: false, likes: 4, comments: 0 });
  });

  it.each([
    // rule, what changed while the request ran, the item after the failure
    ['opposite', { comments: 2 }, { liked: false, likes: 4, comments: 2 }],
    ['restore', { comments: 2 }, { liked: false, likes: 4, comments: 0 }],
  ] as const)('undoes a failure by the %s rule', async (undo, meanwhile, after) => {
    const holder = held({ liked: false, likes: 4, comments: 0 });
    const { sends, send } = gate();
    const pressed = pressMark(holder, rule(undo), send);
    holder.post = { ...holder.post, ...meanwhile };
    sends[0]!.settle(false);
    await pressed;
    expect(holder.post).toEqual(after);
  });

  it('opposite applies to the state at the failure and is unbounded; a floor holds where given', async () => {
    const unbounded = held({ liked: true, likes: 0, comments: 0 });
    await pressMark(unbounded, rule('opposite'), () => Promise.reject(new Error('no')));
    expect(unbounded.post.likes).toBe(0);
    const { sends, send } = gate();
    const floored = held({ liked: true, likes: 0, comments: 0 });
    const pressed = pressMark(floored, rule('opposite', 0), send);
    expect(floored.post).toEqual({ liked: false, likes: 0, comments: 0 });
    sends[0]!.settle(false);
    await pressed;
    expect(floored.post).toEqual({ liked: true, likes: 1, comments: 0 });
  });

  it('a failure after the holder was emptied or became invalid changes nothing', async () => {
    const { sends, send } = gate();
    let valid = true;
    const holder = { ...held({ liked: false, likes: 1, comments: 0 }), stillValid: () => valid };
    const pressed = pressMark(holder, rule('restore'), send);
    valid = false;
    holder.post = { liked: false, likes: 9, comments: 9 };
    sends[0]!.settle(false);
    await pressed;
    expect(holder.post).toEqual({ liked: false, likes: 9, comments: 9 });
  });

  it('does nothing without an item', async () => {
    let sent = false;
    await pressMark({ read: () => undefined, write: () => undefined }, rule('restore'), async () => {
      sent = true;
    });
    expect(sent).toBe(false);
  });
});
