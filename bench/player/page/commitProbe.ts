/**
 * Classifies each React commit: did any component outside the player views (the bars and the
 * now-playing panel) render in it? Only fibers reached through pointers that changed in this commit
 * are looked at, and a component counts as rendered when React marked it as having performed work.
 */

interface Fiber {
  tag: number;
  type: unknown;
  flags: number;
  child: Fiber | null;
  sibling: Fiber | null;
  alternate: Fiber | null;
}

const PERFORMED_WORK = 1;
// Function, class, forwardRef, memo and simple memo components.
const COMPONENT_TAGS = new Set([0, 1, 11, 14, 15]);

function nameOf(type: unknown): string {
  if (typeof type === 'function')
    return (type as { displayName?: string; name?: string }).displayName || type.name || 'anonymous';
  if (type && typeof type === 'object') {
    const inner = (type as { render?: unknown; type?: unknown }).render ?? (type as { type?: unknown }).type;
    return nameOf(inner);
  }
  return String(type);
}

export interface CommitTally {
  commits: number;
  frameCommits: number;
  playerOnlyCommits: number;
  frameComponents: Map<string, number>;
}

export function createCommitProbe(playerViews: readonly unknown[]) {
  const views = new Set(playerViews);
  const tally: CommitTally = {
    commits: 0,
    frameCommits: 0,
    playerOnlyCommits: 0,
    frameComponents: new Map(),
  };
  let counting = false;

  function visit(parent: Fiber, inPlayer: boolean, seen: { frame: boolean; player: boolean }) {
    if (parent.alternate && parent.child === parent.alternate.child) return;
    for (let fiber = parent.child; fiber; fiber = fiber.sibling) {
      const player = inPlayer || views.has(fiber.type);
      if (COMPONENT_TAGS.has(fiber.tag) && (fiber.flags & PERFORMED_WORK) !== 0) {
        if (player) seen.player = true;
        else {
          seen.frame = true;
          const name = nameOf(fiber.type);
          tally.frameComponents.set(name, (tally.frameComponents.get(name) ?? 0) + 1);
        }
      }
      visit(fiber, player, seen);
    }
  }

  function onCommit(root: { current: Fiber }) {
    if (!counting) return;
    const seen = { frame: false, player: false };
    visit(root.current, false, seen);
    tally.commits += 1;
    if (seen.frame) tally.frameCommits += 1;
    else if (seen.player) tally.playerOnlyCommits += 1;
  }

  return {
    onCommit,
    start() {
      tally.commits = 0;
      tally.frameCommits = 0;
      tally.playerOnlyCommits = 0;
      tally.frameComponents.clear();
      counting = true;
    },
    stop(): CommitTally {
      counting = false;
      return tally;
    },
  };
}
