// The part of the feed benchmark that runs inside the page. `installProbe` is handed to the browser as
// an init script, so it must not use anything from this module's scope. It defines
// `window.__feedBench` and, before the interface loads, the hook React reports its commits to (the
// one its developer tools use), through which it counts how often each post cell is drawn.

export function installProbe() {
  const CELL = '[data-testid="post-cell"]';
  const HOST_COMPONENT = 5;
  const COMPONENT_TAGS = new Set([0, 11, 14, 15]); // function, forwardRef, memo, simple memo
  const PERFORMED_WORK = 1;
  const SETTLED_PX = 2;
  const MOVE_TIMEOUT_MS = 8_000;

  /** Per post id: how often its cell was drawn again, and how often it was mounted. */
  const draws = new Map();
  const mounts = new Map();
  /** The component fiber of each cell at the last commit: a different object that did work is a draw. */
  let lastFiber = new Map();
  let counting = false;
  let lastRoot = null;

  function cellFibers(root) {
    const found = new Map();
    const stack = [root.current];
    while (stack.length > 0) {
      const fiber = stack.pop();
      if (fiber.tag === HOST_COMPONENT && fiber.memoizedProps?.['data-testid'] === 'post-cell') {
        let owner = fiber.return;
        while (owner && !COMPONENT_TAGS.has(owner.tag)) owner = owner.return;
        if (owner) found.set(fiber.memoizedProps['data-post-id'], owner);
        continue; // nothing inside a cell is a cell
      }
      if (fiber.sibling) stack.push(fiber.sibling);
      if (fiber.child) stack.push(fiber.child);
    }
    return found;
  }

  function onCommit(root) {
    lastRoot = root;
    if (!counting) return;
    const now = cellFibers(root);
    for (const [postId, fiber] of now) {
      const before = lastFiber.get(postId);
      if (before === undefined) mounts.set(postId, (mounts.get(postId) ?? 0) + 1);
      else if (before !== fiber && (fiber.flags & PERFORMED_WORK) !== 0)
        draws.set(postId, (draws.get(postId) ?? 0) + 1);
    }
    lastFiber = now;
  }

  window.__REACT_DEVTOOLS_GLOBAL_HOOK__ = {
    isDisabled: false,
    supportsFiber: true,
    renderers: new Map(),
    inject(renderer) {
      const id = this.renderers.size + 1;
      this.renderers.set(id, renderer);
      return id;
    },
    onCommitFiberRoot(_id, root) {
      onCommit(root);
    },
    onCommitFiberUnmount() {},
    onPostCommitFiberRoot() {},
    onScheduleFiberRoot() {},
    checkDCE() {},
  };

  const nextFrame = () => new Promise((resolve) => requestAnimationFrame(resolve));
  const scroller = () => document.querySelector('[data-testid="feed-scroller"]');
  const activeCell = () => document.querySelector(`${CELL}[data-active]`);

  function settledOn(postIdBefore) {
    const cell = activeCell();
    const slot = cell?.closest('[data-feed-slot]');
    const box = scroller();
    if (!cell || !slot || !box) return null;
    const id = cell.getAttribute('data-post-id');
    if (id === postIdBefore || Math.abs(box.scrollTop - slot.offsetTop) >= SETTLED_PX) return null;
    return { id, index: Number(slot.dataset.index) };
  }

  /** Frame intervals (ms) while `recording`; the list is handed out and emptied by `takeFrames`. */
  let frames = [];
  let recording = false;
  let lastFrameAt = null;
  function frameLoop(at) {
    if (recording && lastFrameAt !== null) frames.push(at - lastFrameAt);
    lastFrameAt = recording ? at : null;
    requestAnimationFrame(frameLoop);
  }
  requestAnimationFrame(frameLoop);

  /** Where the scroller stands and which slots are drawn, for a move that did not arrive. */
  function where() {
    const box = scroller();
    const slots = [...document.querySelectorAll('[data-feed-slot]')].map(
      (slot) => `${slot.dataset.index}@${slot.offsetTop}`,
    );
    const active = activeCell()?.closest('[data-feed-slot]')?.dataset.index ?? 'none';
    return `active ${active}, scrollTop ${box?.scrollTop}, height ${box?.clientHeight}, slots ${slots.join(' ')}`;
  }

  /** Presses "Next post" (once it is enabled) and waits until the next post is active and at rest. */
  async function move() {
    const before = activeCell()?.getAttribute('data-post-id') ?? null;
    const started = performance.now();
    const overdue = () => performance.now() - started > MOVE_TIMEOUT_MS;
    let button = document.querySelector('button[aria-label="Next post"]');
    while (!button || button.disabled) {
      if (overdue()) throw new Error(`"Next post" stayed disabled after ${before}`);
      await nextFrame();
      button = document.querySelector('button[aria-label="Next post"]');
    }
    button.click();
    let next = null;
    while (!next) {
      if (overdue()) throw new Error(`no move from ${before} within ${MOVE_TIMEOUT_MS} ms: ${where()}`);
      await nextFrame();
      next = settledOn(before);
    }
    await nextFrame();
    return next;
  }

  function snapshotDraws() {
    return { draws: new Map(draws), mounts: new Map(mounts) };
  }

  function changed(after, before) {
    const list = [];
    for (const [postId, count] of after) if (count > (before.get(postId) ?? 0)) list.push(postId);
    return list;
  }

  window.__feedBench = {
    /** The active post's index and id once the first post is shown. */
    async ready() {
      const started = performance.now();
      while (!activeCell()) {
        if (performance.now() - started > 20_000) throw new Error('the feed showed no post within 20 s');
        await nextFrame();
      }
      return activeCell().getAttribute('data-post-id');
    },
    /** `count` moves with the draws of every cell counted: per move, the cells drawn again and mounted. */
    async countedMoves(count) {
      if (!lastRoot) throw new Error('React reported no commit: the probe was installed too late');
      lastFiber = cellFibers(lastRoot);
      draws.clear();
      mounts.clear();
      counting = true;
      const perMove = [];
      for (let i = 0; i < count; i += 1) {
        const before = snapshotDraws();
        await move();
        const after = snapshotDraws();
        perMove.push({
          drawn: changed(after.draws, before.draws),
          mounted: changed(after.mounts, before.mounts),
        });
      }
      counting = false;
      return { perMove, draws: [...draws], mounts: [...mounts] };
    },
    /** Moves until the post at `index` is active, recording frame intervals. */
    async movesTo(index) {
      recording = true;
      let at = Number(activeCell()?.closest('[data-feed-slot]')?.dataset.index ?? 0);
      while (at < index) at = (await move()).index;
      recording = false;
      lastFrameAt = null;
      return at;
    },
    /** The index of the active post. */
    activeIndex() {
      return Number(activeCell()?.closest('[data-feed-slot]')?.dataset.index ?? -1);
    },
    takeFrames() {
      const taken = frames;
      frames = [];
      return taken;
    },
    /** The document's counts; the posts loaded are read from the scroll height (one scroller per post). */
    counts() {
      const box = scroller();
      return {
        domNodes: document.getElementsByTagName('*').length,
        mediaElements: document.querySelectorAll('video, audio').length,
        postCells: document.querySelectorAll(CELL).length,
        drawnSlots: document.querySelectorAll('[data-feed-slot]').length,
        loadedPosts: box && box.clientHeight > 0 ? Math.round(box.scrollHeight / box.clientHeight) : 0,
      };
    },
  };
}
