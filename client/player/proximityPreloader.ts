import { useEffect, type RefObject } from 'react';
import { preloadMedia } from './preloadMedia';
import { isBlankText } from '../shared/text/visibleText';

export const DEFAULT_PROXIMITY_RADIUS = 88;
export const DEFAULT_PRELOAD_ATTRIBUTE = 'data-preload-url';

export interface Box {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

/** 0 inside the box, else the straight-line distance to its nearest point. */
export function distanceToBox(x: number, y: number, box: Box): number {
  const dx = x < box.left ? box.left - x : x > box.right ? x - box.right : 0;
  const dy = y < box.top ? box.top - y : y > box.bottom ? y - box.bottom : 0;
  return Math.hypot(dx, dy);
}

/** The nearest candidate within the radius; on equal distances the first in the given order. */
export function nearestWithin<T extends { box: Box }>(
  x: number,
  y: number,
  candidates: readonly T[],
  radius: number,
): T | null {
  let best: T | null = null;
  let bestDistance = Number.POSITIVE_INFINITY;
  for (const candidate of candidates) {
    const distance = distanceToBox(x, y, candidate.box);
    if (distance <= radius && distance < bestDistance) {
      best = candidate;
      bestDistance = distance;
    }
  }
  return best;
}

export interface ProximityOptions {
  radius?: number;
  attribute?: string;
  preload?: (url: string) => void;
  requestFrame?: (callback: () => void) => number;
  cancelFrame?: (handle: number) => void;
}

/**
 * Warms the media of the row nearest the mouse pointer inside a container, at most once per display
 * frame, and never the same URL twice in a row. Returns the teardown.
 */
export function attachProximityPreloader(container: HTMLElement, options: ProximityOptions = {}): () => void {
  const radius = options.radius ?? DEFAULT_PROXIMITY_RADIUS;
  const attribute = options.attribute ?? DEFAULT_PRELOAD_ATTRIBUTE;
  const preload = options.preload ?? preloadMedia;
  const requestFrame = options.requestFrame ?? ((cb: () => void) => window.requestAnimationFrame(cb));
  const cancelFrame = options.cancelFrame ?? ((handle: number) => window.cancelAnimationFrame(handle));
  const doc = container.ownerDocument;
  let scheduled: number | null = null;
  let lastUrl: string | null = null;

  const compute = (x: number, y: number) => {
    scheduled = null;
    const rows: Array<{ url: string; box: Box }> = [];
    for (const element of container.querySelectorAll<HTMLElement>(`[${attribute}]`)) {
      const url = element.getAttribute(attribute) ?? '';
      if (isBlankText(url)) continue;
      rows.push({ url, box: element.getBoundingClientRect() });
    }
    const winner = nearestWithin(x, y, rows, radius);
    if (!winner) {
      lastUrl = null;
      return;
    }
    if (winner.url !== lastUrl) {
      lastUrl = winner.url;
      preload(winner.url);
    }
  };

  const onMove = (event: MouseEvent) => {
    if (scheduled !== null) cancelFrame(scheduled);
    const { clientX, clientY } = event;
    scheduled = requestFrame(() => compute(clientX, clientY));
  };

  doc.addEventListener('mousemove', onMove, { passive: true });
  return () => {
    if (scheduled !== null) cancelFrame(scheduled);
    scheduled = null;
    doc.removeEventListener('mousemove', onMove);
  };
}

/** Attaches the proximity preloader to a container for as long as it is shown. */
export function useProximityPreloader(
  container: RefObject<HTMLElement | null>,
  options: { radius?: number; attribute?: string } = {},
): void {
  const { radius, attribute } = options;
  useEffect(() => {
    const element = container.current;
    if (!element) return undefined;
    return attachProximityPreloader(element, { radius, attribute });
  }, [container, radius, attribute]);
}
