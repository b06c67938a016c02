import { afterEach, describe, expect, it } from 'vitest';
import {
  contentRootOf,
  findScrollTarget,
  offsetInTarget,
  placementOf,
  scrollsVertically,
} from './scrollTarget';

afterEach(() => {
  document.body.innerHTML = '';
});

function rectAt(top: number): DOMRect {
  return { top, bottom: top, left: 0, right: 0, x: 0, y: top, width: 0, height: 0, toJSON: () => ({}) };
}

/** `<div id=outer style=overflow-y:{outer}><div id=page><div id=inner style=overflow-y:{inner}><ol>` */
function nest(outer: string, inner: string) {
  document.body.innerHTML = `<div id="outer" style="overflow-y:${outer}"><div id="page"><div id="inner" style="overflow-y:${inner}"><ol></ol></div></div></div>`;
  const byId = (id: string) => document.getElementById(id) as HTMLElement;
  return {
    outer: byId('outer'),
    page: byId('page'),
    inner: byId('inner'),
    list: document.querySelector('ol')!,
  };
}

describe('scrollsVertically', () => {
  it.each([
    ['auto', true],
    ['scroll', true],
    ['overlay', true],
    ['hidden', false],
    ['visible', false],
    ['clip', false],
  ])('%s -> %s', (overflow, scrolls) => {
    expect(scrollsVertically(overflow)).toBe(scrolls);
  });
});

describe('findScrollTarget', () => {
  it.each([
    { name: 'the nearest scrolling ancestor wins', outer: 'auto', inner: 'scroll', found: 'inner' },
    {
      name: 'an ancestor that clips without scrolling is passed over',
      outer: 'auto',
      inner: 'hidden',
      found: 'outer',
    },
    {
      name: 'without a scrolling ancestor the window scrolls',
      outer: 'visible',
      inner: 'hidden',
      found: 'window',
    },
  ])('$name', ({ outer, inner, found }) => {
    const boxes = nest(outer, inner);
    const target = findScrollTarget(boxes.list);
    if (found === 'window') expect(target).toEqual({ kind: 'window', window });
    else expect(target).toEqual({ kind: 'element', element: boxes[found as 'outer' | 'inner'] });
  });
});

describe('offsetInTarget, contentRootOf and placementOf', () => {
  it('an element target: the list top below the area top plus what is scrolled away', () => {
    const { outer, page, list } = nest('auto', 'visible');
    outer.getBoundingClientRect = () => rectAt(100);
    list.getBoundingClientRect = () => rectAt(-250);
    outer.scrollTop = 800;
    const target = { kind: 'element' as const, element: outer };
    expect(offsetInTarget(list, target)).toBe(450);
    expect(contentRootOf(list, target)).toBe(page);
    Object.defineProperty(outer, 'clientHeight', { value: 640 });
    expect(placementOf(list)).toEqual({ target, listOffset: 450, viewport: { width: 0, height: 640 } });
  });

  it('the window: the list top plus the page scroll', () => {
    const { list } = nest('visible', 'visible');
    list.getBoundingClientRect = () => rectAt(-40);
    Object.defineProperty(window, 'scrollY', { value: 300, configurable: true });
    try {
      const target = { kind: 'window' as const, window };
      expect(offsetInTarget(list, target)).toBe(260);
      expect(contentRootOf(list, target)).toBe(document.body);
    } finally {
      Object.defineProperty(window, 'scrollY', { value: 0, configurable: true });
    }
  });
});
