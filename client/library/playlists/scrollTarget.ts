// Finding what scrolls a list, and where the list sits in that scrolled content.

/** The element whose scrolling moves the list, or the window when the document itself scrolls. */
export type ScrollTarget = { kind: 'element'; element: HTMLElement } | { kind: 'window'; window: Window };

const SCROLLING_OVERFLOW: ReadonlySet<string> = new Set(['auto', 'scroll', 'overlay']);

/** Whether a computed `overflow-y` makes an element a vertical scroll container. */
export function scrollsVertically(overflowY: string): boolean {
  return SCROLLING_OVERFLOW.has(overflowY);
}

/**
 * The nearest ancestor of `start` that scrolls vertically (read from the computed styles, so the
 * answer follows the layout actually in force), else the window.
 */
export function findScrollTarget(start: Element): ScrollTarget {
  const doc = start.ownerDocument;
  const view = doc.defaultView ?? window;
  for (let node = start.parentElement; node; node = node.parentElement) {
    if (node === doc.body || node === doc.documentElement) break;
    if (scrollsVertically(view.getComputedStyle(node).overflowY)) return { kind: 'element', element: node };
  }
  return { kind: 'window', window: view };
}

/** How far the target is scrolled. */
export function scrollOffsetOf(target: ScrollTarget): number {
  return target.kind === 'element' ? target.element.scrollTop : target.window.scrollY;
}

/** The size of the visible part of the target. */
export function viewportOf(target: ScrollTarget): { width: number; height: number } {
  return target.kind === 'element'
    ? { width: target.element.clientWidth, height: target.element.clientHeight }
    : { width: target.window.innerWidth, height: target.window.innerHeight };
}

/** Distance from the start of the target's scrolled content to the top edge of `element`. */
export function offsetInTarget(element: Element, target: ScrollTarget): number {
  const top = element.getBoundingClientRect().top;
  if (target.kind === 'window') return top + target.window.scrollY;
  const frame = target.element;
  return top - frame.getBoundingClientRect().top - frame.clientTop + frame.scrollTop;
}

/**
 * The outermost box inside the target that holds `element`: content above the element that grows
 * or shrinks changes this box's size too, so watching it tells when the element may have moved.
 */
export function contentRootOf(element: Element, target: ScrollTarget): Element {
  if (target.kind === 'window') return target.window.document.body;
  let node = element;
  while (node.parentElement && node.parentElement !== target.element) node = node.parentElement;
  return node;
}

/** What scrolls a list, where the list starts in it and how much of it shows, read in one go. */
export interface ListPlacement {
  target: ScrollTarget;
  listOffset: number;
  viewport: { width: number; height: number };
}

export function placementOf(list: Element): ListPlacement {
  const target = findScrollTarget(list);
  return { target, listOffset: offsetInTarget(list, target), viewport: viewportOf(target) };
}
